#pragma once

#include "app/database/IOManager.h"
#include "app/model/AppContext.h"
#include "app/model/Dialogs.h"
#include "testsupport/FileBytes.h"
#include "testsupport/QtPrinters.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>


namespace dbtest {

// Runs SQL on the file with SQLite itself, apart from the engine; answers each row's columns
// joined by "|" (an empty column reads as "~" when it holds nothing at all).
QStringList raw(const QString& file, const QString& sql, const QVariantList& params = {});
// Runs a writing statement on the file apart from the engine.
void rawExec(const QString& file, const QString& sql);
int rowCount(const QString& file, const QString& table);
using vorlane::test::fileBytes;

// The notice and question of the shell, played from a script: every notice and question is
// recorded, and questions are answered from the queue (Cancel, 2, when it is empty).
class ScriptedDialogs : public vorlane::Dialogs {
 public:
  void ShowMessage(const QString& Caption, const QString& Message) override;
  int ShowQuestion(const QString& Caption, const QString& Message, int AdditionalButtons,
                   const QString& OkCaption, const QString& CancelCaption) override;
  using vorlane::Dialogs::ShowQuestion;

  QList<QPair<QString, QString>> messages;
  QList<QPair<QString, QString>> questions;
  QList<int> answers;
};

// A manager over a fresh database file in a temporary folder, with the process objects made.
class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest();
  ~DatabaseTest() override;

  QString dbPath() const { return m_dir.filePath(QStringLiteral("vorlane.vl3")); }
  // The tag file of the application folder with a heading line and these rows (removed again
  // when the test ends).
  void writeTagFile(const QStringList& rows, const QString& lineEnd = QStringLiteral("\r\n"));
  // Checks (creates) the database and fills it from the catalogue's control table.
  void createAndFill();

  QTemporaryDir m_dir;
  vorlane::AppContext context;
  ScriptedDialogs* dialogs;
  std::unique_ptr<vorlane::IOManager> manager;
};

// One tag-list row of 18 fields with the given request code, tag path, heading and default
// column position; the other fields are fixed.
QString tagRow(int code, const QString& tagName, const QString& heading, int defaultSequence,
               const QString& dataType = QStringLiteral("STRTYPE"));

}  // namespace dbtest
