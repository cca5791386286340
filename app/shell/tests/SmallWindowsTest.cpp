#include "app/shell/MsgInterface.h"
#include "app/shell/QtSaveFileDialog.h"
#include "app/shell/frmAbout.h"
#include "app/shell/frmDebug.h"
#include "app/shell/frmErrorLog.h"
#include "app/shell/testing/TestShell.h"
#include "app/shell/tests/MainWindowTestSupport.h"
#include "platform/settings/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

const QByteArray Headings =
    "TimeStamp\tError Number\tError Description\tClass\tClass Member\tRequest Type\tDate "
    "Filter\tFrom Date\tTo Date\tMax Records Returned\tDone\tText\r\n";

class ErrorLogTest : public ::testing::Test {
 protected:
  ErrorLogTest() { shell.linkServer.logFile = folder.filePath("korqbcomv.log"); }
  void writeLog(const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile log(shell.linkServer.logFile);
    ASSERT_TRUE(log.open(mode));
    log.write(bytes);
  }
  QStringList row(const frmErrorLog& viewer, int index) {
    QStringList texts;
    const QTreeWidgetItem* item = viewer.lstView()->topLevelItem(index);
    for (int c = 0; item && c < viewer.lstView()->columnCount(); ++c) texts << item->text(c);
    return texts;
  }

  QTemporaryDir folder;
  shelltest::TestShell shell;
};

}  // namespace

TEST_F(ErrorLogTest, WithoutALogTheNoticeFillsTheWindow) {
  frmErrorLog viewer(shell.context);
  viewer.show();
  EXPECT_EQ(viewer.windowTitle(), "Error Log");
  EXPECT_TRUE(viewer.lblInfo()->isVisible());
  EXPECT_FALSE(viewer.lstView()->isVisible());
  EXPECT_EQ(viewer.lblInfo()->text(), "There are no errors to display.");
  EXPECT_EQ(viewer.lblInfo()->toolTip(), "Press F5 to refresh.");
  EXPECT_EQ(viewer.lblInfo()->geometry(), viewer.rect());
  // Its own handle: the next owner number, marked as the error log's.
  shelltest::FakeLinkClient* client = shell.linkServer.last();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->OwnerID(), 1);
  EXPECT_TRUE(client->ForErrorLog());
  EXPECT_EQ(shell.context.app().OwnerCounter(), 1);
}

TEST_F(ErrorLogTest, TheListHasAColumnPerHeadingAndARowPerLine) {
  writeLog(Headings);
  frmErrorLog viewer(shell.context);
  viewer.show();
  EXPECT_TRUE(viewer.lstView()->isVisible());
  EXPECT_FALSE(viewer.lblInfo()->isVisible());
  ASSERT_EQ(viewer.lstView()->columnCount(), 12);
  EXPECT_EQ(viewer.lstView()->headerItem()->text(11), "Text");
  EXPECT_EQ(viewer.lstView()->topLevelItemCount(), 0);

  // Three pieces fill three columns; pieces beyond the headings are dropped; empty lines and
  // the continuation lines of a multi-line request text are rows as they stand.
  writeLog("2024-01-02 10:11:12\t-2147220472\tCould not start QuickBooks\r\n"
           "\r\n"
           "<?xml version=\"1.0\"?>\r\n" +
               QByteArray("a\t").repeated(14) + "\r\n",
           QIODevice::Append);
  QTest::keyClick(viewer.lstView(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_EQ(viewer.lstView()->topLevelItemCount(), 3);
  EXPECT_EQ(row(viewer, 0).mid(0, 4),
            QStringList({"2024-01-02 10:11:12", "-2147220472", "Could not start QuickBooks", ""}));
  EXPECT_EQ(row(viewer, 1)[0], "<?xml version=\"1.0\"?>");
  EXPECT_EQ(row(viewer, 2).size(), 12);
  EXPECT_EQ(viewer.lstView()->columnCount(), 12);
  EXPECT_EQ(viewer.lstView()->toolTip(), "Press F5 to refresh.");
}

TEST_F(ErrorLogTest, AnEmptyFirstLineLeavesTheListEmptyAndShown) {
  writeLog("\r\nsomething\tmore\r\n");
  frmErrorLog viewer(shell.context);
  viewer.show();
  EXPECT_TRUE(viewer.lstView()->isVisible());
  EXPECT_EQ(viewer.lstView()->columnCount(), 0);
  EXPECT_EQ(viewer.lstView()->topLevelItemCount(), 0);
}

TEST_F(ErrorLogTest, ItsHandlesEventsReadTheLogAgainAndPopUpsGoToTheHub) {
  frmErrorLog viewer(shell.context);
  viewer.show();
  shelltest::FakeLinkClient* client = shell.linkServer.last();
  writeLog(Headings + "x\r\n");
  client->emitResponse(-1, "<QBXML/>");  // a newly logged request
  EXPECT_EQ(viewer.lstView()->topLevelItemCount(), 1);
  writeLog("y\r\n", QIODevice::Append);
  client->emitMessage(2, "Logged");
  EXPECT_EQ(viewer.lstView()->topLevelItemCount(), 2);

  QSignalSpy popUps(shell.context.msgInterface(), &MsgInterface::PopUp);
  client->emitPopUp(-2147220472, "Could not start QuickBooks");
  ASSERT_EQ(popUps.count(), 1);
  EXPECT_EQ(popUps[0][0].toInt(), -2147220472);
  EXPECT_EQ(popUps[0][1].toString(), "Could not start QuickBooks");

  // Closing releases the handle.
  QPointer<shelltest::FakeLinkClient> watch = client;
  viewer.close();
  EXPECT_FALSE(viewer.IsLoaded());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
}

TEST_F(ErrorLogTest, BecomingTheActiveChildSwitchesTheResultsCommandsOff) {
  QMdiArea area;
  area.resize(600, 400);
  area.show();
  auto* other = new QWidget;
  area.addSubWindow(other)->show();
  QSignalSpy notices(shell.context.msgInterface(), &MsgInterface::RequestTypeNotification);
  auto* viewer = new frmErrorLog(shell.context);
  area.addSubWindow(viewer)->show();
  area.setActiveSubWindow(area.subWindowList().first());
  notices.clear();
  area.setActiveSubWindow(area.subWindowList().last());
  ASSERT_EQ(notices.count(), 1);
  EXPECT_EQ(notices[0], QVariantList({0, false, QString(), 0}));
}

TEST(AboutBox, TheVersionLine) {
  EXPECT_EQ(frmAbout::VersionText("T", 2, 1, 37), "T    Version: 2.1.37");
  EXPECT_EQ(frmAbout::VersionText("Vorlane 2004", 1, 0, 0), "Vorlane 2004    Version: 1.0.0");
  EXPECT_TRUE(frmAbout::ProgramVersionText().startsWith("Vorlane 2004    Version: "));
  EXPECT_EQ(frmAbout::ProgramVersionText().count('.'), 2);
}

TEST(AboutBox, CharacterKeysAndClicksCloseItButNotF1OrArrows) {
  shelltest::TestShell shell;
  struct Case {
    Qt::Key Key;
    bool Closes;
  };
  for (const Case c : {Case{Qt::Key_A, true}, Case{Qt::Key_Return, true}, Case{Qt::Key_Escape, true},
                       Case{Qt::Key_Backspace, true}, Case{Qt::Key_F1, false},
                       Case{Qt::Key_Left, false}}) {
    frmAbout about(shell.context);
    about.show();
    QTest::keyClick(&about, c.Key);
    EXPECT_EQ(about.isHidden(), c.Closes) << c.Key;
  }
  frmAbout about(shell.context);
  about.show();
  EXPECT_EQ(about.size(), QSize(598, 298));
  EXPECT_EQ(about.lblInfo()->geometry(), QRect(16, 256, 385, 35));
  EXPECT_EQ(about.lblInfo()->text(), frmAbout::ProgramVersionText());
  EXPECT_EQ(about.lblOpt()->text(), "Click Here for Purchase Info");
  QTest::mouseClick(about.imgCustom(), Qt::LeftButton);
  EXPECT_TRUE(about.isHidden());
}

TEST(AboutBox, TheLinkOpensHelpTopic10009EvenWhenReleasedElsewhere) {
  shelltest::TestShell shell;
  frmAbout about(shell.context);
  about.show();
  QSignalSpy help(shell.context.msgInterface(), &MsgInterface::ContextualHelp);
  QTest::mousePress(about.lblOpt(), Qt::LeftButton);
  EXPECT_EQ(about.lblOpt()->frameStyle(), QFrame::Box | QFrame::Plain);  // pressed look
  EXPECT_FALSE(about.isHidden());
  QTest::mouseRelease(about.lblOpt(), Qt::LeftButton, {}, QPoint(-200, -40));
  EXPECT_TRUE(about.isHidden());
  EXPECT_EQ(about.lblOpt()->frameStyle(), int(QFrame::NoFrame));
  ASSERT_EQ(help.count(), 1);
  EXPECT_EQ(help[0][0].toInt(), 10009);
}

TEST(TraceSetup, TheButtonsAndTheCloseBoxReportTheirAnswer) {
  platform::settings::Settings settings(QStringLiteral("tracesetup"));
  {
    frmDebug debug(settings);
    EXPECT_EQ(debug.windowTitle(), "Debug/Trace Setup");
    EXPECT_EQ(debug.ButtonPressed(), 5);
    const QStringList captions = {"Function Start",  "Function End",    "Procedure Start",
                                  "Procedure End",   "Object Creation", "MDI Form Load",
                                  "MDI Form Unload", "MDI Form Terminate", "Log As Event",
                                  "Write To File"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(debug.lblHdr(i)->text(), captions[i]);
    debug.setFunctionStart(true);
    debug.setWriteToFile(true);
    debug.show();
    QTest::mouseClick(debug.chkD(frmDebug::dbLOGASEVENT), Qt::LeftButton);
    debug.chkD(frmDebug::dbOBJECTCREATION)->setTristate(true);
    debug.chkD(frmDebug::dbOBJECTCREATION)->setCheckState(Qt::PartiallyChecked);
    debug.close();  // the close box
    EXPECT_EQ(debug.ButtonPressed(), 5);
    EXPECT_TRUE(debug.FunctionStart());
    EXPECT_TRUE(debug.WriteToFile());
    EXPECT_TRUE(debug.LogAsEvent());
    EXPECT_FALSE(debug.ObjectCreation());  // greyed reads false
    EXPECT_FALSE(debug.FunctionEnd());
  }
  for (const auto& [button, answer] : {std::pair{"ok", 1}, std::pair{"cancel", 2}}) {
    frmDebug debug(settings);
    debug.show();
    QTest::mouseClick(QString(button) == "ok" ? debug.cmdOK() : debug.cmdCancel(), Qt::LeftButton);
    EXPECT_EQ(debug.ButtonPressed(), answer);
    EXPECT_TRUE(debug.isHidden());
  }
  frmDebug debug(settings);
  debug.show();
  QTest::keyClick(&debug, Qt::Key_Escape);
  EXPECT_EQ(debug.ButtonPressed(), 2);
}

TEST(TraceSetup, TheLayoutFollowsTheWindowAndThePlacementIsKept) {
  platform::settings::Settings settings(QStringLiteral("tracelayout"));
  settings.removeAll();
  {
    frmDebug debug(settings);
    debug.show();
    debug.resize(300, 250);
    ASSERT_TRUE(QTest::qWaitFor([&] { return debug.width() == 300; }, 5000));
    EXPECT_EQ(debug.lblHdr(0)->geometry(), QRect(0, 0, 285, 19));
    EXPECT_EQ(debug.lblHdr(9)->geometry(), QRect(0, 171, 285, 19));
    EXPECT_EQ(debug.chkD(9)->pos(), QPoint(285, 171));
    EXPECT_EQ(debug.cmdOK()->geometry(), QRect(233, 231, 67, 19));
    EXPECT_EQ(debug.cmdCancel()->pos(), QPoint(233 - 67 - 5, 231));

    // Lower than ten rows: the rows stay where they are, under the buttons.
    debug.resize(300, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return debug.height() == 120; }, 5000));
    EXPECT_EQ(debug.lblHdr(9)->y(), 171);
    EXPECT_EQ(debug.cmdOK()->y(), 101);
    // Narrower than a check box: labels 0 wide, boxes at the left edge.
    debug.resize(10, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return debug.width() == 10; }, 5000));
    EXPECT_EQ(debug.lblHdr(0)->width(), 0);
    EXPECT_EQ(debug.chkD(0)->x(), 0);
    debug.resize(320, 260);
    ASSERT_TRUE(QTest::qWaitFor([&] { return debug.width() == 320; }, 5000));
  }
  // Deleting saved the size; the next window opens with it.
  frmDebug again(settings);
  EXPECT_EQ(again.size(), QSize(320, 260));
}

TEST(SaveFileDialog, NameFiltersOfAFilterText) {
  EXPECT_EQ(NameFilters("Comma Separated Files (*.csv)|*.csv|Tab Delimited Text Files (*.txt)|*.txt"),
            QStringList({"Comma Separated Files (*.csv)", "Tab Delimited Text Files (*.txt)"}));
  EXPECT_EQ(NameFilters("Lists|*.csv"), QStringList({"Lists (*.csv)"}));
  EXPECT_EQ(NameFilters("Texts|*.txt;*.log|Everything"),
            QStringList({"Texts (*.txt *.log)", "Everything (*)"}));
  EXPECT_TRUE(NameFilters("").isEmpty());
}

TEST(SaveFileDialog, TheChosenFileAndFilterComeBackAndACancelKeepsThem) {
  QTemporaryDir folder;
  QtSaveFileDialog dialog;
  dialog.setDialogTitle("Export List As ...");
  dialog.setFilter("Comma Separated Files (*.csv)|*.csv|Tab Delimited Text Files (*.txt)|*.txt");
  dialog.setFilterIndex(1);
  dialog.setFileName(folder.filePath("Invoices List.csv"));

  QString title, proposedFolder;
  shelltest::AnswerNextModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    title = files->windowTitle();
    proposedFolder = files->directory().absolutePath();
    EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
    files->selectNameFilter("Tab Delimited Text Files (*.txt)");
    // Typed, as a user does: selectFile leaves the name box alone while it has the focus, which
    // depends on when the dialog was activated.
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(folder.filePath("chosen.txt"));
    static_cast<QDialog*>(files)->accept();
  });
  ASSERT_TRUE(dialog.ShowSave());
  EXPECT_EQ(title, "Export List As ...");
  EXPECT_EQ(proposedFolder, QDir(folder.path()).absolutePath());
  EXPECT_EQ(dialog.FileName(), folder.filePath("chosen.txt"));
  EXPECT_EQ(dialog.FilterIndex(), 2);

  shelltest::AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(dialog.ShowSave());
  EXPECT_EQ(dialog.FileName(), folder.filePath("chosen.txt"));
  EXPECT_EQ(dialog.FilterIndex(), 2);
}
