#pragma once

#include "platform/jet/Database.h"
#include "platform/jet/Error.h"

#include <QString>

#include <memory>

struct sqlite3;

namespace platform::jet {

// A free name beside target for a file under construction, to be renamed onto target when done.
QString WorkFileName(const QString& target);

// For code that opens an engine file with SQLite itself (tests, tools): makes the engine's
// comparison of text known to that connection. Without it SQLite refuses every statement that
// needs the order of a text column ("no such collation sequence"). Answers an SQLite result code.
int RegisterTextComparison(sqlite3* db);

// The entry to the engine: opens, creates and compacts database files. Holds nothing but the
// error of its last failed call.
class Engine {
 public:
  // Opens an existing database for reading and writing; never creates one. A missing file fails
  // with errFileNotFound, a file that is not a database with errUnrecognizedFormat or errCorrupt,
  // a file locked by another process with errOpenedExclusively.
  std::unique_ptr<Database> OpenDatabase(const QString& path);
  // Creates a new, empty database; fails with errDatabaseExists when the path is taken.
  std::unique_ptr<Database> CreateDatabase(const QString& path);
  // Writes a compacted copy of the database at source to the new file destination.
  bool CompactDatabase(const QString& source, const QString& destination);

  const Error& LastError() const { return m_lastError; }

 private:
  bool fail(Error error);
  Error m_lastError;
};

}  // namespace platform::jet
