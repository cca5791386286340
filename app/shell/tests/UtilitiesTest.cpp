/*
 * Tests the free helpers of ShellUtilities and the counters of AppContext. Most helpers take an
 * AppContext: a TestShell's context supplies dialogs that record what they are shown and hand back
 * queued answers. A bare AppContext stands for one with no dialogs, where messages are dropped and
 * questions answer 5. DocumentsPath is checked by rewriting the user-dirs.dirs file under
 * XDG_CONFIG_HOME.
 */
#include "app/model/View.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/testing/TestShell.h"
#include "kordocs/EnumStrings.h"
#include "testsupport/TempHome.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace vorlane;

// Plain codes follow ASCII: 8 for backspace and 48 to 57 for the digits 0 to 9 are accepted, while
// the neighbours 47 and 58 and other codes, zero included, are refused. The QKeyEvent form takes
// Backspace and refuses Delete.
TEST(ShellUtilities, IsDigitKeyTakesBackspaceAndDigitsOnly) {
  const struct {
    int code;
    bool digit;
  } cases[] = {{8, true}, {48, true}, {53, true}, {57, true},  {47, false},
               {58, false}, {13, false}, {46, false}, {0, false}, {65, false}};
  for (const auto& c : cases) EXPECT_EQ(IsDigitKey(c.code), c.digit) << c.code;

  EXPECT_TRUE(IsDigitKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier)));
  EXPECT_TRUE(IsDigitKey(QKeyEvent(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7")));
  EXPECT_FALSE(IsDigitKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".")));
  EXPECT_FALSE(IsDigitKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier)));
}

// IndentLine first moves the caller's level by the step, then writes that many tabs, the text and
// CR LF. For example, level 0 with step 1 becomes level 1 and gives one tab. At a level below 1 no
// tabs are written, though the level keeps falling.
TEST(ShellUtilities, IndentLineMovesTheCallersLevelBeforeTheLine) {
  int level = 0;
  EXPECT_EQ(IndentLine("a", 1, level), "\ta\r\n");
  EXPECT_EQ(level, 1);
  EXPECT_EQ(IndentLine("b", -1, level), "b\r\n");
  EXPECT_EQ(level, 0);
  EXPECT_EQ(IndentLine("c", -1, level), "c\r\n");  // below 1: no tabs, the level goes on down
  EXPECT_EQ(level, -1);
  level = 2;
  EXPECT_EQ(IndentLine("d", 0, level), "\t\td\r\n");
}

// Quote only wraps the text in double quotes, even when it is empty or already holds one.
TEST(ShellUtilities, QuoteDoesNotDoubleInnerQuotes) {
  EXPECT_EQ(Quote("x"), "\"x\"");
  EXPECT_EQ(Quote(""), "\"\"");
  EXPECT_EQ(Quote("a\"b"), "\"a\"b\"");
}

// For rtINV a fixed count of characters is cut, the length of //InvoiceRet, which is 12. A BillRet
// path therefore also loses its first 12 and keeps ndorRef/ListID/, and a path of 12 or fewer
// characters leaves nothing.
TEST(ShellUtilities, StripRequestPrefixDropsTheRecordElementsLength) {
  const kordocs::EnumStrings vocabulary;
  EXPECT_EQ(StripRequestPrefix(vocabulary, kordocs::rtINV, "//InvoiceRet/CustomerRef/FullName"),
            "/CustomerRef/FullName");
  // The dropped characters are not compared.
  EXPECT_EQ(StripRequestPrefix(vocabulary, kordocs::rtINV, "//BillRet/VendorRef/ListID/"),
            "ndorRef/ListID/");
  // Shorter than the prefix, or just as long: nothing is left.
  EXPECT_EQ(StripRequestPrefix(vocabulary, kordocs::rtINV, "//Inv"), "");
  EXPECT_EQ(StripRequestPrefix(vocabulary, kordocs::rtINV, "//InvoiceRet"), "");
}

// &RequestTitle and &RequestName are matched in any case and every occurrence is replaced, with
// the plural and singular names of the layout's request type. With no layout, or a context without
// them, the result is empty.
TEST(ShellUtilities, ExpandRequestPlaceholdersInAnyCaseEveryTime) {
  shelltest::TestShell shell;
  View layout;
  layout.setRequestType(kordocs::rtINV);
  EXPECT_EQ(ExpandRequestPlaceholders(shell.context.app(), &layout,
                                      "&RequestTitle and &requesttitle; one &REQUESTNAME."),
            "Invoices and Invoices; one Invoice.");
  EXPECT_EQ(ExpandRequestPlaceholders(shell.context.app(), nullptr, "&requesttitle"), "");
  AppContext bare;
  EXPECT_EQ(ExpandRequestPlaceholders(bare, &layout, "&requesttitle"), "");
}

// The name is AppPath, then the type's query name, then .xml; the context's enumStrings vocabulary
// is made first when it has none.
TEST(ShellUtilities, XmlFileNameMakesTheVocabularyWhenMissing) {
  AppContext context;
  context.setAppPath("/data/vorlane/");
  EXPECT_EQ(XmlFileName(context, kordocs::rtINV), "/data/vorlane/InvoiceQueryRq.xml");
  EXPECT_NE(context.enumStrings(), nullptr);
}

// Types the catalogue does not know give an empty query name, leaving only .xml after the path;
// rtTXNDISPLAY shows that a name need not end in QueryRq.
TEST(ShellUtilities, XmlFileNameOfATypeTheCatalogueDoesNotKnowHasNoQueryName) {
  AppContext context;
  context.setAppPath("/data/vorlane/");
  for (int type : {0, 36, 199, 203, -1})
    EXPECT_EQ(XmlFileName(context, type), "/data/vorlane/.xml") << type;
  EXPECT_EQ(XmlFileName(context, kordocs::rtTXNDISPLAY), "/data/vorlane/TxnDisplayModRq.xml");
}

TEST(ShellUtilities, DocumentsPathIsTheDocumentsFolderElseHome) {
  // The test main names a documents folder in the user's folder list (user-dirs.dirs).
  const QString documents = vorlane::test::tempRoot() + "/documents";
  EXPECT_EQ(DocumentsPath(), documents + "/");
  QFile dirs(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs");
  ASSERT_TRUE(dirs.open(QIODevice::ReadOnly));
  const QByteArray named = dirs.readAll();
  dirs.close();
  // Rewrites user-dirs.dirs. Pointing the documents entry at a folder that does not exist makes
  // DocumentsPath fall back to the home folder, and writing the saved content back restores the
  // first answer.
  const auto name = [&dirs](const QByteArray& line) {
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dirs.write(line);
    dirs.close();
  };
  name("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "/gone\"\n");
  EXPECT_EQ(DocumentsPath(), QDir::homePath() + "/");
  name(named);
  EXPECT_EQ(DocumentsPath(), documents + "/");
}

TEST(ShellUtilities, AskQuestionPutsTheFirstCaptionOnOk) {
  shelltest::TestShell shell;
  // The answers 1, 2 and 5 are handed back in order, one per question.
  shell.dialogs->answers << 1 << 2 << 5;
  AppContext& app = shell.context.app();
  // The last argument becomes the OK caption and the one before it the Cancel caption, and each
  // question is asked with AdditionalButtons 2.
  EXPECT_EQ(AskQuestion(app, "Reset Vorlane Database", "Sure?", "No", "Yes"), 1);
  EXPECT_EQ(AskQuestion(app, "c", "m", "No", "Yes"), 2);
  EXPECT_EQ(AskQuestion(app, "c", "m", "No", "Yes"), 5);
  ASSERT_EQ(shell.dialogs->questions.size(), 3);
  const auto& asked = shell.dialogs->questions.first();
  EXPECT_EQ(asked.Caption, "Reset Vorlane Database");
  EXPECT_EQ(asked.AdditionalButtons, 2);
  EXPECT_EQ(asked.OkCaption, "Yes");
  EXPECT_EQ(asked.CancelCaption, "No");

  ShowMessage(app, "Export", "(53)\rFile not found");
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages.first().Caption, "Export");

  AppContext bare;  // no dialogs: nothing shown, the question counts as closed
  ShowMessage(bare, "c", "m");
  EXPECT_EQ(AskQuestion(bare, "c", "m", "No", "Yes"), 5);
}

// NextOwnerID and NextExcelBookNumber count up from 0, so the first call returns 1, and
// ReportCounter shows the single NextReportNumber call. A new context starts without
// ExcelAvailable, which only CheckExcel sets.
TEST(ShellUtilities, CountersAndFlagsOfTheContext) {
  AppContext context;
  EXPECT_EQ(context.OwnerCounter(), 0);
  EXPECT_EQ(context.NextOwnerID(), 1);
  EXPECT_EQ(context.NextOwnerID(), 2);
  EXPECT_EQ(context.OwnerCounter(), 2);
  EXPECT_EQ(context.NextReportNumber(), 1);
  EXPECT_EQ(context.NextExcelBookNumber(), 1);
  EXPECT_EQ(context.NextExcelBookNumber(), 2);
  EXPECT_EQ(context.ReportCounter(), 1);
  EXPECT_FALSE(context.ExcelAvailable());
  CheckExcel(context);
  EXPECT_TRUE(context.ExcelAvailable());
}
