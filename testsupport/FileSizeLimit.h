#pragma once

// Makes writes fail half-way, for tests of what a failed write leaves behind: while one of these
// lives, no file of the process may grow past Bytes (the limit holds for root too, and for every
// thread), and a write past it fails instead of ending the process.

#include <csignal>
#include <sys/resource.h>

namespace vorlane::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = Bytes;
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // False when the limit could not be set (the test then proves nothing).
  bool isSet() const { return m_set; }

 private:
  rlimit m_saved{};
  void (*m_handler)(int) = SIG_DFL;
  bool m_set = false;
};

}  // namespace vorlane::test
