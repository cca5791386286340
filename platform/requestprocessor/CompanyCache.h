#pragma once

// The company file the stand-in keeps in memory between sessions, so that a session on a file
// that has not changed does not read it again.

#include <QMutex>
#include <QString>
#include <memory>

#include "platform/requestprocessor/CompanyFile.h"

namespace platform::requestprocessor {

// Holds at most one company file. open() hands out the held one while the file on disk is the
// one it holds (CompanyFile::diskIdentity: as read, or as its own last save left it), else reads
// the file again and holds that one instead. Sessions share what they are handed and change it
// only together with the file: a modification is saved at once, and undone when the save fails.
class CompanyCache {
 public:
  // The company file at path (as the session names it), or null with a message when it cannot be
  // read; nothing is held then.
  std::shared_ptr<CompanyFile> open(const QString& path, QString& error);
  // The one every request processor of this process shares.
  static CompanyCache& forProcess();

 private:
  QMutex mutex_;
  std::shared_ptr<CompanyFile> held_;
};

}  // namespace platform::requestprocessor
