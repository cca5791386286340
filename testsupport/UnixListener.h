#pragma once

// A listening Unix socket at a path, for tests that play a server of their own.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QString>

#include <cstring>

namespace vorlane::test {

// The address of the Unix socket at `path` (cut to the longest path an address holds).
inline sockaddr_un unixAddress(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
  return address;
}

// A socket bound to `path`, listening with room for `backlog` waiting connections; -1 when it
// cannot be made.
inline int listenAt(const QString& path, int backlog) {
  const sockaddr_un address = unixAddress(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, backlog) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace vorlane::test
