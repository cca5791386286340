/*
 * Exercises the shell's small windows: the error-log viewer, the about box, the trace setup window
 * and the save-file dialog with its filter text. The error-log fixture points the fake link
 * server's log path into a temporary folder and writes the tab-separated log there. The viewer
 * reads the log when it is made, again on F5, and again after events on its own handle. When the
 * file has grown, it takes in the appended lines with one model insert per event-loop turn. Model
 * spies check that rows already listed stay untouched across these reads.
 */
#include "app/shell/MsgInterface.h"
#include "app/shell/QtSaveFileDialog.h"
#include "app/shell/frmAbout.h"
#include "app/shell/frmDebug.h"
#include "app/shell/frmErrorLog.h"
#include "app/shell/testing/TestShell.h"
#include "app/shell/tests/MainWindowTestSupport.h"
#include "platform/settings/Settings.h"
#include "testsupport/Eventually.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// Twelve tab-separated headings ending in CR LF; the viewer makes one column for each heading.
const QByteArray Headings =
    "TimeStamp\tError Number\tError Description\tClass\tClass Member\tRequest Type\tDate "
    "Filter\tFrom Date\tTo Date\tMax Records Returned\tDone\tText\r\n";

// One refused row of a print batch as the link server logs it, the n-th of the day.
QByteArray entry(int n) {
  // The entry has twelve fields, the last one empty, so it fills every column. The time of day
  // comes from n seconds, each part padded to two digits: n = 3725 gives 01:02:05, since 3725/3600
  // = 1, 3725/60 % 60 = 2 and 3725 % 60 = 5. The edit-sequence number grows with n, so each
  // description in the third column is distinct.
  return QStringLiteral("2026-12-13 %1:%2:%3\t3200\tThe provided edit sequence \"%4\" is "
                        "out-of-date.\tfrmQBRP\tSetToPrint\tInvoices\tAll\t1899-12-30\t1899-12-30\t0"
                        "\tFalse\t\r\n")
      .arg(n / 3600, 2, 10, QLatin1Char('0'))
      .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
      .arg(n % 60, 2, 10, QLatin1Char('0'))
      .arg(1765617302 + n)
      .toUtf8();
}

class ErrorLogTest : public ::testing::Test {
 protected:
  // The constructor body runs after both members are made, so every viewer made in a test reads
  // this path.
  ErrorLogTest() { shell.linkServer.logFile = folder.filePath("korqbcomv.log"); }
  // The default mode truncates the log, while Append adds to its end.
  void writeLog(const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    QFile log(shell.linkServer.logFile);
    ASSERT_TRUE(log.open(mode));
    log.write(bytes);
  }
  static int rows(const frmErrorLog& viewer) { return viewer.lstView()->model()->rowCount(); }
  static int columns(const frmErrorLog& viewer) { return viewer.lstView()->model()->columnCount(); }
  // An index past the last row gives an empty list instead of reading outside the model.
  static QStringList row(const frmErrorLog& viewer, int index) {
    const QAbstractItemModel* model = viewer.lstView()->model();
    QStringList texts;
    for (int c = 0; index < model->rowCount() && c < model->columnCount(); ++c)
      texts << model->index(index, c).data().toString();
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
  // The notice label covers the whole client area while the list stays hidden.
  EXPECT_EQ(viewer.lblInfo()->geometry(), viewer.rect());
  // Its own handle: the next owner number, marked as the error log's.
  shelltest::FakeLinkClient* client = shell.linkServer.last();
  ASSERT_NE(client, nullptr);
  // The viewer takes an owner number when it is made, so the first viewer gets 1 and the counter
  // stands at 1 afterwards.
  EXPECT_EQ(client->OwnerID(), 1);
  EXPECT_TRUE(client->ForErrorLog());
  EXPECT_EQ(shell.context.app().OwnerCounter(), 1);
}

TEST_F(ErrorLogTest, TheListHasAColumnPerHeadingAndARowPerLine) {
  // A headings line alone gives twelve columns and no rows.
  writeLog(Headings);
  frmErrorLog viewer(shell.context);
  viewer.show();
  EXPECT_TRUE(viewer.lstView()->isVisible());
  EXPECT_FALSE(viewer.lblInfo()->isVisible());
  ASSERT_EQ(columns(viewer), 12);
  EXPECT_EQ(viewer.lstView()->model()->headerData(11, Qt::Horizontal).toString(), "Text");
  EXPECT_EQ(rows(viewer), 0);

  // Three pieces fill three columns; pieces beyond the headings are dropped; empty lines and
  // the continuation lines of a multi-line request text are rows as they stand.
  writeLog("2024-01-02 10:11:12\t-2147220472\tCould not start QuickBooks\r\n"
           "\r\n"
           "<?xml version=\"1.0\"?>\r\n" +
               QByteArray("a\t").repeated(14) + "\r\n",
           QIODevice::Append);
  // Modifiers do not stop F5 from reading the log again.
  QTest::keyClick(viewer.lstView(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
  // Four lines are appended and three rows come out: the empty line adds none, the XML line
  // becomes row 1, and the line of fifteen pieces is cut to twelve cells.
  ASSERT_EQ(rows(viewer), 3);
  // Only three pieces were given, so the fourth cell is empty.
  EXPECT_EQ(row(viewer, 0).mid(0, 4),
            QStringList({"2024-01-02 10:11:12", "-2147220472", "Could not start QuickBooks", ""}));
  EXPECT_EQ(row(viewer, 1)[0], "<?xml version=\"1.0\"?>");
  EXPECT_EQ(row(viewer, 2).size(), 12);
  EXPECT_EQ(columns(viewer), 12);
  EXPECT_EQ(viewer.lstView()->toolTip(), "Press F5 to refresh.");
}

// A line reads as UTF-8, or as Latin-1 where its bytes are not UTF-8, whatever is read with it:
// its row shows the same text when the whole log is read again (F5).
TEST_F(ErrorLogTest, EachLineIsUtf8OrLatin1OnItsOwn) {
  const QByteArray utf8 = "2024-01-02 10:11:12\t3200\tM\xC3\xBCller\r\n";
  // Latin-1 lines, one ending in a letter that starts a UTF-8 sequence.
  const QByteArray latin1 = "2024-01-02 10:11:13\t3200\tM\xFCller\r\n"
                            "2024-01-02 10:11:14\t3200\tCaf\xE9\r\n"
                            "2024-01-02 10:11:15\t3200\tZo\xEB\r\n"
                            "2024-01-02 10:11:16\t3200\tGar\xC7\r\n";
  // There is one entry for each line, in order, with the UTF-8 line first; the Latin-1 line ending
  // in \xC7 has nothing after that byte but CR LF, so a UTF-8 reading would find no continuation
  // byte.
  const QStringList listed{"Müller", "Müller", "Café", "Zoë", "GarÇ"};
  struct Case {
    const char* Name;
    QByteArray Opened;    // the log when the viewer opens
    QByteArray Appended;  // written while it is open
  };
  // The same five rows must appear whether the Latin-1 lines were read at opening or taken in
  // later among appended bytes.
  for (const Case& c : {Case{"both there when opened", Headings + utf8 + latin1, {}},
                        Case{"the Latin-1 one written while open", Headings + utf8, latin1}}) {
    SCOPED_TRACE(c.Name);
    writeLog(c.Opened);
    frmErrorLog viewer(shell.context);
    viewer.show();
    if (!c.Appended.isEmpty()) {
      writeLog(c.Appended, QIODevice::Append);
      // An event on the viewer's handle is what makes the viewer read the appended bytes.
      shell.linkServer.last()->emitResponse(-1, "The provided edit sequence is out-of-date.");
    }
    const auto descriptions = [&] {
      QStringList listed;
      for (int r = 0; r < rows(viewer); ++r) listed << row(viewer, r)[2];
      return listed;
    };
    // Appended lines are taken in on a later event-loop turn, so the test waits for the count.
    ASSERT_EVENTUALLY_EQ(rows(viewer), listed.size());
    EXPECT_EQ(descriptions(), listed);
    QTest::keyClick(viewer.lstView(), Qt::Key_F5);
    // A full re-read keeps each line's own decoding.
    EXPECT_EQ(descriptions(), listed);
  }
}

TEST_F(ErrorLogTest, AnEmptyFirstLineLeavesTheListEmptyAndShown) {
  // The first line holds the headings; when it is empty there are no columns, and the lines below
  // it are not listed.
  writeLog("\r\nsomething\tmore\r\n");
  frmErrorLog viewer(shell.context);
  viewer.show();
  // With a log file present, the list is shown instead of the notice, even with nothing in it.
  EXPECT_TRUE(viewer.lstView()->isVisible());
  EXPECT_EQ(columns(viewer), 0);
  EXPECT_EQ(rows(viewer), 0);
}

TEST_F(ErrorLogTest, ItsHandlesEventsReadTheLogAgainAndPopUpsGoToTheHub) {
  frmErrorLog viewer(shell.context);
  viewer.show();
  shelltest::FakeLinkClient* client = shell.linkServer.last();
  writeLog(Headings + "x\r\n");
  // The viewer opened without a log, so it reads the file on this response and lists the one line
  // under the headings.
  client->emitResponse(-1, "<QBXML/>");  // a newly logged request
  ASSERT_EVENTUALLY_EQ(rows(viewer), 1);
  writeLog("y\r\n", QIODevice::Append);
  // A message event also reads the log again, adding the appended line.
  client->emitMessage(2, "Logged");
  ASSERT_EVENTUALLY_EQ(rows(viewer), 2);

  QSignalSpy popUps(shell.context.msgInterface(), &MsgInterface::PopUp);
  // Pop-ups on the viewer's handle go to the hub with the number and text unchanged.
  client->emitPopUp(-2147220472, "Could not start QuickBooks");
  ASSERT_EQ(popUps.count(), 1);
  EXPECT_EQ(popUps[0][0].toInt(), -2147220472);
  EXPECT_EQ(popUps[0][1].toString(), "Could not start QuickBooks");

  // Closing releases the handle.
  QPointer<shelltest::FakeLinkClient> watch = client;
  viewer.close();
  EXPECT_FALSE(viewer.IsLoaded());
  // The handle is removed by a deferred delete, so posted deletions are run before the guarded
  // pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
}

// The link server logs errors while the viewer is open: each is written to the file, then its
// Response is raised (and a Message for a number of 0 or more), many in one event-loop turn.
TEST_F(ErrorLogTest, EntriesLoggedWhileOpenAreTakenInOnceATurnFromTheAppendedBytes) {
  writeLog(Headings + entry(0) + entry(1) + entry(2));
  frmErrorLog viewer(shell.context);
  viewer.show();
  shelltest::FakeLinkClient* client = shell.linkServer.last();
  const QAbstractItemModel* model = viewer.lstView()->model();
  ASSERT_EQ(model->rowCount(), 3);
  QSignalSpy resets(model, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
  // Each logged error appends one entry, then raises a response and a message.
  const auto logError = [&](int n) {
    writeLog(entry(n), QIODevice::Append);
    client->emitResponse(-1, "The provided edit sequence is out-of-date.");
    client->emitMessage(0, "The provided edit sequence is out-of-date.");
  };

  // Forty entries, numbered 3 to 42, each raise two events before the event loop runs.
  for (int n = 3; n < 43; ++n) logError(n);
  EXPECT_EQ(model->rowCount(), 3);  // taken in when the turn's events are all in
  ASSERT_EVENTUALLY_EQ(model->rowCount(), 43);
  // A single insert covers rows 3 to 42; the spy's first argument is the parent index, so mid(1)
  // leaves the first and last rows.
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0].mid(1), QVariantList({3, 42}));

  // A second turn's errors, one of them half written when the list takes in the turn's lines.
  for (int n = 43; n < 60; ++n) logError(n);
  const QByteArray last = entry(60);
  // The first 40 bytes stop inside the description: after the 19-character timestamp, the number
  // and two tabs, only fifteen of its characters are written.
  writeLog(last.left(40), QIODevice::Append);
  client->emitResponse(-1, "The provided edit sequence is out-of-date.");
  // The second turn takes in rows 43 to 60, with row 60 holding only the part written so far.
  ASSERT_EVENTUALLY(inserted.count() == 2);
  writeLog(last.mid(40), QIODevice::Append);
  client->emitResponse(-1, "The provided edit sequence is out-of-date.");
  // The rest of the line completes row 60 in place, through a data change instead of a new row.
  ASSERT_EVENTUALLY_EQ(model->index(60, 2).data().toString(),
                       QString::fromUtf8(last.split('\t')[2]));

  // Every entry once, in order; the rows listed before each turn untouched.
  ASSERT_EQ(model->rowCount(), 61);
  for (int n = 0; n < 61; ++n)
    EXPECT_EQ(model->index(n, 2).data().toString(), QString::fromUtf8(entry(n).split('\t')[2]));
  // There is neither a reset nor a removal, so the rows listed earlier are left as they were.
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(removed.count(), 0);
  for (const QList<QVariant>& change : changed)
    EXPECT_EQ(change[0].value<QModelIndex>().row(), 60);  // only the half-written one
  EXPECT_EQ(client->calls.count("LogFile()"), 1);  // the path asked once, at the load
}

// The log cleared and written again, or cut shorter, between two looks of the open viewer: the
// list is the new file's, not the old rows with the new file's end.
TEST_F(ErrorLogTest, ALogReplacedOrCutWhileOpenIsReadWhole) {
  struct Case {
    const char* Name;
    QList<int> Entries;
  };
  // Five, three and one entries replace the three listed ones. In the second case the new file has
  // exactly the old byte size, because the times and edit-sequence numbers have the same widths,
  // so only the content tells the two files apart.
  for (const Case& c : {Case{"cleared, then more errors than were listed", {10, 11, 12, 13, 14}},
                        Case{"cleared, then as many", {20, 21, 22}},
                        Case{"cut shorter", {30}}}) {
    SCOPED_TRACE(c.Name);
    writeLog(Headings + entry(0) + entry(1) + entry(2));
    // The viewer reads the log when it is made and need not be shown.
    frmErrorLog viewer(shell.context);
    ASSERT_EQ(rows(viewer), 3);
    QByteArray log = Headings;
    for (int n : c.Entries) log += entry(n);
    ASSERT_TRUE(QFile::remove(shell.linkServer.logFile));
    writeLog(log);
    // One response makes the viewer look at the file again.
    shell.linkServer.last()->emitResponse(-1, "The provided edit sequence is out-of-date.");
    QStringList times;
    for (int n : c.Entries) times << QString::fromUtf8(entry(n).split('\t')[0]);
    const auto listedTimes = [&] {
      QStringList listed;
      for (int r = 0; r < rows(viewer); ++r) listed << row(viewer, r)[0];
      return listed;
    };
    // The listed times must be exactly those of the new entries, in order, with none of the old
    // rows left.
    ASSERT_EVENTUALLY_EQ(listedTimes(), times);
  }
}

// The errors logged before the viewer opened wait for it: their Response events arrive in its
// first turns, while the link server logs a few more.
TEST_F(ErrorLogTest, OpeningWithAThousandErrorsWaitingShowsThemAllAndReadsTheLogOnce) {
  QByteArray log = Headings;
  for (int n = 0; n < 1000; ++n) log += entry(n);
  writeLog(log);
  QPointer<shelltest::FakeLinkClient> client;
  int delivered = 0;
  // Queued on the application, this runs on the first event-loop turn after the viewer is made and
  // raises the thousand responses for the errors already logged.
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        // The guarded pointer stops the loop if the handle is gone; it is set only after the
        // viewer exists.
        for (; client && delivered < 1000; ++delivered) {
          // Halfway through, ten more entries are appended, as if the server logged more errors in
          // the meantime.
          if (delivered == 500)
            for (int n = 1000; n < 1010; ++n) writeLog(entry(n), QIODevice::Append);
          client->emitResponse(-1, "The provided edit sequence is out-of-date.");
        }
      },
      Qt::QueuedConnection);

  frmErrorLog viewer(shell.context);
  client = shell.linkServer.last();
  viewer.show();
  const QAbstractItemModel* model = viewer.lstView()->model();
  // The thousand entries present at opening are read while the viewer is made, before any event
  // arrives.
  EXPECT_EQ(model->rowCount(), 1000);
  QSignalSpy resets(model, &QAbstractItemModel::modelReset);
  QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
  ASSERT_EVENTUALLY_EQ(model->rowCount(), 1010);
  EXPECT_EQ(delivered, 1000);
  EXPECT_EQ(resets.count(), 0);
  // All thousand responses and the ten new entries end in one insert, with no reset.
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(model->index(1009, 0).data().toString(), QString::fromUtf8(entry(1009).split('\t')[0]));
  EXPECT_EQ(client->calls.count("LogFile()"), 1);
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
  // The other window is made active first, so the notice counted next comes from the viewer
  // becoming active.
  area.setActiveSubWindow(area.subWindowList().first());
  notices.clear();
  area.setActiveSubWindow(area.subWindowList().last());
  ASSERT_EQ(notices.count(), 1);
  // These are the same values as the last signal of AllOff: type 0, off, an empty list and owner
  // 0.
  EXPECT_EQ(notices[0], QVariantList({0, false, QString(), 0}));
}

TEST(AboutBox, TheVersionLine) {
  // The line is the title, four spaces, "Version: " and the three numbers joined by dots.
  EXPECT_EQ(frmAbout::VersionText("T", 2, 1, 37), "T    Version: 2.1.37");
  EXPECT_EQ(frmAbout::VersionText("Vorlane 2004", 1, 0, 0), "Vorlane 2004    Version: 1.0.0");
  EXPECT_TRUE(frmAbout::ProgramVersionText().startsWith("Vorlane 2004    Version: "));
  // Exactly two dots mean a three-part version.
  EXPECT_EQ(frmAbout::ProgramVersionText().count('.'), 2);
}

TEST(AboutBox, CharacterKeysAndClicksCloseItButNotF1OrArrows) {
  shelltest::TestShell shell;
  struct Case {
    Qt::Key Key;
    bool Closes;
  };
  // Character keys, including Return, Escape and Backspace, close the box; F1 and arrow keys leave
  // it open.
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
  // The box has a fixed size and label placement once shown.
  EXPECT_EQ(about.size(), QSize(598, 298));
  EXPECT_EQ(about.lblInfo()->geometry(), QRect(16, 256, 385, 35));
  EXPECT_EQ(about.lblInfo()->text(), frmAbout::ProgramVersionText());
  EXPECT_EQ(about.lblOpt()->text(), "Click Here for Purchase Info");
  // A click on the picture also closes the box.
  QTest::mouseClick(about.imgCustom(), Qt::LeftButton);
  EXPECT_TRUE(about.isHidden());
}

TEST(AboutBox, TheLinkOpensHelpTopic10009EvenWhenReleasedElsewhere) {
  shelltest::TestShell shell;
  frmAbout about(shell.context);
  about.show();
  QSignalSpy help(shell.context.msgInterface(), &MsgInterface::ContextualHelp);
  QTest::mousePress(about.lblOpt(), Qt::LeftButton);
  // Pressing alone gives the link a boxed frame, and the box stays open until the button is
  // released.
  EXPECT_EQ(about.lblOpt()->frameStyle(), QFrame::Box | QFrame::Plain);  // pressed look
  EXPECT_FALSE(about.isHidden());
  // Released well outside the label, the click still counts: the box closes, the frame goes and
  // help context 10009 is requested once through the hub.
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
    // The answer is 5 before any button is pressed, and closing by the close box keeps it.
    EXPECT_EQ(debug.ButtonPressed(), 5);
    const QStringList captions = {"Function Start",  "Function End",    "Procedure Start",
                                  "Procedure End",   "Object Creation", "MDI Form Load",
                                  "MDI Form Unload", "MDI Form Terminate", "Log As Event",
                                  "Write To File"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(debug.lblHdr(i)->text(), captions[i]);
    debug.setFunctionStart(true);
    debug.setWriteToFile(true);
    debug.show();
    // A click ticks the box, and both setters and clicks read back through the getters.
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
    // OK answers 1 and Cancel answers 2, and each button hides the window.
    QTest::mouseClick(QString(button) == "ok" ? debug.cmdOK() : debug.cmdCancel(), Qt::LeftButton);
    EXPECT_EQ(debug.ButtonPressed(), answer);
    EXPECT_TRUE(debug.isHidden());
  }
  frmDebug debug(settings);
  debug.show();
  // Escape gives the Cancel answer.
  QTest::keyClick(&debug, Qt::Key_Escape);
  EXPECT_EQ(debug.ButtonPressed(), 2);
}

TEST(TraceSetup, TheLayoutFollowsTheWindowAndThePlacementIsKept) {
  platform::settings::Settings settings(QStringLiteral("tracelayout"));
  // Saved placement from earlier runs is cleared so the window starts from its defaults.
  settings.removeAll();
  {
    frmDebug debug(settings);
    debug.show();
    debug.resize(300, 250);
    // Resizing a shown window takes effect through the window system, so the test waits for the
    // new width.
    ASSERT_TRUE(QTest::qWaitFor([&] { return debug.width() == 300; }, 5000));
    // At 300 wide, each label is 285 wide and leaves 15 for its check box at x 285; rows are 19
    // high, so row 9 starts at 9 × 19 = 171.
    EXPECT_EQ(debug.lblHdr(0)->geometry(), QRect(0, 0, 285, 19));
    EXPECT_EQ(debug.lblHdr(9)->geometry(), QRect(0, 171, 285, 19));
    EXPECT_EQ(debug.chkD(9)->pos(), QPoint(285, 171));
    // The buttons sit in the bottom-right corner: OK is at x = 300 − 67 = 233 and y = 250 − 19 =
    // 231, and Cancel is 67 wide with a 5-pixel gap to its left.
    EXPECT_EQ(debug.cmdOK()->geometry(), QRect(233, 231, 67, 19));
    EXPECT_EQ(debug.cmdCancel()->pos(), QPoint(233 - 67 - 5, 231));

    // Lower than ten rows: the rows stay where they are, under the buttons.
    debug.resize(300, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return debug.height() == 120; }, 5000));
    EXPECT_EQ(debug.lblHdr(9)->y(), 171);
    // OK follows the bottom edge: 120 − 19 = 101.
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
  // The size saved on deletion is read back when the window is made, before it is shown.
  EXPECT_EQ(again.size(), QSize(320, 260));
}

TEST(SaveFileDialog, NameFiltersOfAFilterText) {
  // A filter text alternates descriptions and patterns separated by bars, and each pair becomes
  // one name filter; a description that already carries its pattern in brackets stays as written.
  EXPECT_EQ(NameFilters("Comma Separated Files (*.csv)|*.csv|Tab Delimited Text Files (*.txt)|*.txt"),
            QStringList({"Comma Separated Files (*.csv)", "Tab Delimited Text Files (*.txt)"}));
  // Otherwise the pattern is added in brackets with semicolons turned into spaces, and a
  // description with no pattern gets (*).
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
  // Filter indexes count from 1: the first filter is set here, and the second one chosen below
  // reads back as 2.
  dialog.setFilterIndex(1);
  dialog.setFileName(folder.filePath("Invoices List.csv"));

  QString title, proposedFolder;
  // The handler runs on the modal file dialog when it opens, reads what the dialog was given, then
  // answers for the user.
  shelltest::AnswerNextModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    title = files->windowTitle();
    proposedFolder = files->directory().absolutePath();
    // The Qt dialog is used instead of the native one, so its widgets can be reached.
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
  // The proposed folder is the folder of the preset file name.
  EXPECT_EQ(proposedFolder, QDir(folder.path()).absolutePath());
  EXPECT_EQ(dialog.FileName(), folder.filePath("chosen.txt"));
  EXPECT_EQ(dialog.FilterIndex(), 2);

  // A rejected dialog returns false and keeps the last chosen file and filter.
  shelltest::AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(dialog.ShowSave());
  EXPECT_EQ(dialog.FileName(), folder.filePath("chosen.txt"));
  EXPECT_EQ(dialog.FilterIndex(), 2);
}
