#pragma once

#include "platform/jet/Database.h"
#include "platform/jet/Engine.h"
#include "testsupport/FileBytes.h"

#include <sqlite3.h>

#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

namespace jettest {

using namespace platform::jet;

// Runs SQL on the file with SQLite itself, apart from the engine; answers the first column of
// each row as text. Used to look at what the engine wrote.
QStringList raw(const QString& file, const QString& sql, const QVariantList& params = {});
// Holds an exclusive lock on the file while it lives.
class ExclusiveLock {
 public:
  explicit ExclusiveLock(const QString& file);
  ~ExclusiveLock();

 private:
  sqlite3* m_db = nullptr;
};
using vorlane::test::fileBytes;
using vorlane::test::writeFileBytes;

FieldDef field(const QString& name, int type, int size = 0, bool allowZeroLength = false, int attributes = 0);
FieldDef counter(const QString& name = QStringLiteral("id"));
IndexDef index(const QString& name, const QStringList& fields, bool unique = false, bool primary = false);

class JetTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return m_dir.filePath(name); }
  // A new database file, failing the test when it cannot be made.
  std::unique_ptr<Database> create(const QString& name = QStringLiteral("test.db"));

  QTemporaryDir m_dir;
  Engine m_engine;
};

}  // namespace jettest
