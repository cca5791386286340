/*
 * Helpers shared by the database tests. raw and rawExec open the database file with SQLite
 * directly, outside IOManager, so tests can check or plant rows. ScriptedDialogs stands in for the
 * shell's prompts: it records each prompt and answers questions from a queue. DatabaseTest builds
 * the context's process objects, installs the scripted dialogs, and only then creates the manager
 * over that context. tagRow and writeTagFile produce the tab-separated tag list that InitDataA
 * reads.
 */
#include "DatabaseTestSupport.h"

#include "platform/files/Files.h"
#include "platform/jet/Engine.h"

#include <sqlite3.h>

#include <QFile>

namespace dbtest {

namespace {

void bindAll(sqlite3_stmt* statement, const QVariantList& params) {
  for (int i = 0; i < params.size(); ++i) {
    // Int and LongLong bind as 64-bit integers; every other variant binds as its UTF-8 text, so a
    // double such as 1.5 is bound as "1.5". SQLite numbers parameters from 1. SQLITE_TRANSIENT
    // makes SQLite copy the bytes, because value is destroyed at the end of each pass.
    if (params[i].typeId() == QMetaType::Int || params[i].typeId() == QMetaType::LongLong) {
      sqlite3_bind_int64(statement, i + 1, params[i].toLongLong());
    } else {
      const QByteArray value = params[i].toString().toUtf8();
      sqlite3_bind_text(statement, i + 1, value.constData(), -1, SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

QStringList raw(const QString& file, const QString& sql, const QVariantList& params) {
  QStringList rows;
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Registers platform::jet's text comparison on this raw connection, so statements that depend on
  // it also run here.
  platform::jet::RegisterTextComparison(db);
  sqlite3_stmt* statement = nullptr;
  const QByteArray text = sql.toUtf8();
  // A statement that fails to prepare records a test failure and yields no rows. Finalizing a null
  // statement is harmless in SQLite.
  if (sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr) == SQLITE_OK) {
    bindAll(statement, params);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      QStringList columns;
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        // NULL reads as "~" so it stays distinct from an empty string. For example, a row holding
        // NULL and '' reads "~|".
        if (sqlite3_column_type(statement, c) == SQLITE_NULL)
          columns << QStringLiteral("~");
        else
          columns << QString::fromUtf8(
              reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
      }
      rows << columns.join(u'|');
    }
  } else {
    ADD_FAILURE() << sqlite3_errmsg(db);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

void rawExec(const QString& file, const QString& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  platform::jet::RegisterTextComparison(db);
  char* message = nullptr;
  // SQLite fills message only on error; sqlite3_free ignores a null pointer.
  if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
    ADD_FAILURE() << message;
  sqlite3_free(message);
  sqlite3_close(db);
}

int rowCount(const QString& file, const QString& table) {
  // The table name is quoted so names with spaces work. If the query fails, value(0) gives an
  // empty string and the count reads 0.
  return raw(file, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).value(0).toInt();
}

void ScriptedDialogs::ShowMessage(const QString& Caption, const QString& Message) {
  messages << qMakePair(Caption, Message);
}

int ScriptedDialogs::ShowQuestion(const QString& Caption, const QString& Message,
                                  int AdditionalButtons, const QString&, const QString&) {
  questions << qMakePair(Caption, Message);
  // Every question in these tests must offer exactly 2 as AdditionalButtons.
  EXPECT_EQ(AdditionalButtons, 2);
  return answers.isEmpty() ? 2 : answers.takeFirst();
}

DatabaseTest::DatabaseTest() {
  context.CreateProcessObjects();
  auto scripted = std::make_unique<ScriptedDialogs>();
  // Ownership passes to the context. The fixture keeps a plain pointer so tests can script answers
  // and read what was asked.
  dialogs = scripted.get();
  context.setDialogs(std::move(scripted));
  manager = std::make_unique<vorlane::IOManager>(context);
}

DatabaseTest::~DatabaseTest() {
  // The manager is released first, then the temporary control file in the application folder is
  // removed so the next test does not see it.
  manager.reset();
  QFile::remove(platform::files::applicationFolder() + QStringLiteral("Temp Control File.kor"));
}

void DatabaseTest::writeTagFile(const QStringList& rows, const QString& lineEnd) {
  const QString heading = QStringLiteral(
      "Code\tReference\tDefault Sequence\tSequence\tTag Name\tDefault Heading\tLevel\tUser "
      "Heading\tSearchable\tSearch Group\tVersion 2_1\tVersion 2_0\tVersion 1_1\tVersion "
      "1_0\tDataType\tVersion 3_0\tVersion CA2_0\tVersion CA3_0");
  QFile file(manager->TagFilePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The heading plus each row, with lineEnd after every line including the last.
  file.write((QStringList{heading} + rows).join(lineEnd).toUtf8() + lineEnd.toUtf8());
}

void DatabaseTest::createAndFill() {
  ASSERT_TRUE(manager->CheckDatabase(dbPath())) << manager->LastError().Description.toStdString();
  ASSERT_TRUE(manager->InitDataA());
}

QString tagRow(int code, const QString& tagName, const QString& heading, int defaultSequence,
               const QString& dataType) {
  // The 18 fields follow the heading's order. For example, tagRow(2, "//BillRet/Memo", "Memo", 3)
  // gives code 2, reference "Ref2", default sequence 3, sequence 0, level 2, an empty user heading
  // and data type STRTYPE. The last arg fills %3, %4 and %5 in one pass, so a % inside a tag name
  // is not substituted again.
  return QStringLiteral("%1\tRef%1\t%2\t0\t%3\t%4\t2\t\tTRUE\tGroup\tTRUE\tFALSE\tTRUE\tFALSE\t%5\t"
                        "TRUE\t0\t1")
      .arg(code)
      .arg(defaultSequence)
      .arg(tagName, heading, dataType);
}

}  // namespace dbtest
