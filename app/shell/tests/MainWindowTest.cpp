/*
 * Tests the main window (frmMain) against a TestShell with fake dialogs, a fake link server and
 * per-test settings. The checks cover its menus and toolbar, the arrangement of child windows, how
 * the hub's (MsgInterface) notifications switch commands on and off, the pop-up queue, the
 * error-log viewer, help and exit. The fixture clears the settings and calls
 * setExcelAvailable(true). open() builds, sizes and shows the window with a RecordingConsole, and
 * addResults adds FakeResults children whose recorded calls the tests read back. Modal dialogs are
 * answered by callbacks that AnswerNextModal queues before the command that opens them.
 */
#include "app/database/IOManager.h"
#include "app/database/frmInit.h"
#include "app/model/QBXMLTag.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmDialog.h"
#include "app/shell/frmErrorLog.h"
#include "app/shell/frmMain.h"
#include "app/shell/frmPopUp.h"
#include "app/shell/laBar.h"
#include "app/shell/testing/ScriptedSaveFileDialog.h"
#include "app/shell/testing/TestShell.h"
#include "app/shell/tests/MainWindowTestSupport.h"
#include "kordocs/EnumStrings.h"
#include "platform/help/HelpService.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/Twips.h"
#include "testsupport/Eventually.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace vorlane;
using vorlane::shelltest::AnswerNextModal;
using vorlane::shelltest::FakeResults;
using vorlane::shelltest::RecordingConsole;

namespace {

// A menu as text: each item's caption ("-" for a separator), "(off)" after a disabled one.
QStringList describe(const QMenu* menu) {
  QStringList items;
  for (const QAction* action : menu->actions()) {
    QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
    // Captions keep their "&" mnemonic marks, so the expected lists compare the raw text.
    if (!action->isEnabled()) text += QStringLiteral(" (off)");
    items << text;
  }
  return items;
}

QString title(int type) {
  kordocs::EnumStrings vocabulary;
  return vocabulary.RequestTitle(static_cast<kordocs::RequestTypes>(type));
}

// The twelve tab-separated column headings of a full log, ending in CR LF. Tests append entry
// lines to it to build a log.
const QByteArray ErrorLogHeadings =
    "TimeStamp\tError Number\tError Description\tClass\tClass Member\tRequest Type\tDate "
    "Filter\tFrom Date\tTo Date\tMax Records Returned\tDone\tText\r\n";

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest()
      : shell(std::make_unique<shelltest::TestShell>(baseName())) {
    // Clearing the settings means an option, arrangement or export path is present only if the
    // test itself stores it.
    settings().removeAll();
    shell->context.app().setExcelAvailable(true);
  }
  ~MainWindowTest() override {
    // The window goes first, then the deferred deletes its closed children posted are run, so none
    // of them outlives the shell.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QString baseName() {
    return QStringLiteral("mainwin_") +
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  platform::settings::Settings& settings() { return shell->context.settings(); }
  MsgInterface& hub() { return *shell->context.msgInterface(); }

  frmMain& open() {
    // The pointer is kept after the console is handed to the window, so tests can read the calls
    // the window made on it.
    console = new RecordingConsole;
    window = std::make_unique<frmMain>(shell->context, console);
    window->resize(1000, 680);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }
  FakeResults* addResults(int owner, const QString& caption = QStringLiteral("Search Results")) {
    // The caption becomes the child's title, which the Windows menu lists.
    auto* results = new FakeResults(owner, caption);
    window->AddChildWindow(results);
    return results;
  }
  // A child added to the MDI area sits inside a QMdiSubWindow frame. Null is returned if the
  // widget has some other parent.
  QMdiSubWindow* frameOf(QWidget* child) { return qobject_cast<QMdiSubWindow*>(child->parentWidget()); }
  ButtonRef* button(const char* name) { return window->toolbar()->Buttons().Item(QString::fromLatin1(name)); }
  QMenu* exportMenu() { return window->mnuFile(3)->menu(); }
  // The link server's error log, in a folder of the test's own, written anew or added to.
  void writeErrorLog(const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly) {
    // The path is set on each call. With Append, a second call adds lines to the same file instead
    // of replacing it.
    shell->linkServer.logFile = logFolder.filePath("korqbcomv.log");
    QFile log(shell->linkServer.logFile);
    ASSERT_TRUE(log.open(mode));
    log.write(bytes);
  }

  std::unique_ptr<shelltest::TestShell> shell;
  std::unique_ptr<frmMain> window;
  RecordingConsole* console = nullptr;
  QTemporaryDir logFolder;
};

}  // namespace

TEST_F(MainWindowTest, TheMenusAreExactlyAsDesigned) {
  open();
  EXPECT_EQ(window->windowTitle(), "Vorlane 2004");
  QStringList tops;
  for (const QAction* action : window->menuBar()->actions()) tops << action->text();
  EXPECT_EQ(tops, QStringList({"&File", "&Tools", "&Options", "&Windows", "&Help"}));

  // With no results window active, the export item starts disabled.
  EXPECT_EQ(describe(window->FileMenu()),
            QStringList({"&Advanced ...", "-", "&Export to SpreadSheet (off)", "-", "E&xit"}));
  EXPECT_EQ(describe(window->mnuFile(1)->menu()),
            QStringList({"&Open Error Log", "&Clear Error Log", "-", "&Log Errors", "-",
                         "&Update Vorlane", "&Reset Vorlane"}));
  EXPECT_EQ(describe(exportMenu()),
            QStringList({"Displayed Result Lists", "All Search Result Lists"}));
  EXPECT_EQ(describe(window->ToolsMenu()),
            QStringList({"Invoices (off)", "Purchase Orders (off)", "Sales Orders (off)",
                         "Credit Memos (off)"}));
  EXPECT_EQ(describe(window->mnuTools(1)->menu()),
            QStringList({"Set All Invoices Listed To Print", "Set All Invoices Listed To Not Print"}));
  EXPECT_EQ(describe(window->mnuTools(2)->menu()),
            QStringList({"Set All POs Listed to Print", "Set All POs Listed To Not Print"}));
  EXPECT_EQ(describe(window->mnuTools(3)->menu()),
            QStringList({"Set All Sales Orders Listed To Print",
                         "Set All Sales Orders Listed To Not Print"}));
  EXPECT_EQ(describe(window->mnuTools(4)->menu()),
            QStringList({"Set All Credit Memos Listed To Print",
                         "Set All Credit Memos Listed To Not Print"}));
  EXPECT_EQ(describe(window->OptionsMenu()), QStringList({"Double Check Edit Sequences (off)"}));
  EXPECT_EQ(describe(window->WindowsMenu()),
            QStringList({"&Cascade Windows", "Tile Windows &Vertically",
                         "Tile Windows &Horizontally", "-", "Close &All Windows"}));
  EXPECT_EQ(describe(window->HelpMenu()), QStringList({"About ...", "Documentation ..."}));
  EXPECT_TRUE(window->mnuAdvanced(4)->isCheckable());
  EXPECT_TRUE(window->mnuOptions(1)->isCheckable());
}

TEST_F(MainWindowTest, TheLoadStepInitialisesTheConsoleAndReadsTheOptions) {
  settings().setValue("frmMain", "dblchkedtseq", "True");
  settings().setValue("frmMain", "arrange", "2");
  open();
  // Without a database, the console is initialised and then given a null I/O manager, in that
  // order.
  EXPECT_EQ(console->calls, QStringList({"InitControl", "setIOManager(null)"}));
  EXPECT_TRUE(window->mnuOptions(1)->isChecked());
  // The stored "True" ticks the option, and a ticked option means the fast set-to-print path is
  // off.
  EXPECT_FALSE(shell->context.app().FastSetToPrint());
  // The stored "2" means vertical tiling; "1" is horizontal and "0" is cascade, as the arrangement
  // test shows.
  EXPECT_EQ(window->ArrangeMode(), amTILEVERTICAL);
  EXPECT_EQ(window->consoleDock()->widget(), console);
  // The console dock opens 428 pixels wide.
  EXPECT_EQ(window->consoleDock()->width(), 428);
  EXPECT_EQ(window->mdiArea()->background().color(), QColor(192, 192, 192));
}

TEST_F(MainWindowTest, WithNothingStoredChildrenTileHorizontallyAndTheOptionIsOff) {
  open();
  // With nothing stored, the window tiles horizontally, the option is unticked and the fast flag
  // is on.
  EXPECT_EQ(window->ArrangeMode(), amTILEHORIZONTAL);
  EXPECT_FALSE(window->mnuOptions(1)->isChecked());
  EXPECT_TRUE(shell->context.app().FastSetToPrint());
}

TEST_F(MainWindowTest, TheLoadStepFillsTheTagTableFromANewDatabase) {
  QTemporaryDir folder;
  IOManager& manager = shell->context.CreateIOManager();
  // A database checked into a temporary folder, so loading finds a new, empty one.
  ASSERT_TRUE(manager.CheckDatabase(folder.filePath("vorlane.vl3")));
  open();  // "Basics" is empty: the first fill runs behind its progress window
  ASSERT_NE(shell->context.app().tagTable(), nullptr);
  EXPECT_GT(shell->context.app().tagTable()->Count(), 0);
  // With a database, the console is given a real I/O manager, so the recorded call has no
  // "(null)".
  EXPECT_EQ(console->calls, QStringList({"InitControl", "setIOManager"}));
}

TEST_F(MainWindowTest, TheThreeArrangementsAndTheirSetting) {
  open();
  QList<FakeResults*> children{addResults(1, "A"), addResults(2, "B"), addResults(3, "C")};
  const QRect area = window->mdiArea()->viewport()->rect();

  // The Windows menu's items, counting from 1, are cascade, vertical, horizontal, then the
  // separator, then close all. Each stores its own arrange value.
  window->mnuWindows(3)->trigger();  // Tile Windows Horizontally
  EXPECT_EQ(settings().value("frmMain", "arrange"), "1");
  // TileHorizontally gives full-width bands, one per child, from the top down; the frames must
  // match it exactly.
  const QList<QRect> bands = TileHorizontally(area, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frameOf(children[i])->geometry(), bands[i]) << i;
  EXPECT_EQ(bands[0].width(), area.width());

  window->mnuWindows(2)->trigger();  // Tile Windows Vertically
  EXPECT_EQ(settings().value("frmMain", "arrange"), "2");
  const QList<QRect> columns = TileVertically(area, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frameOf(children[i])->geometry(), columns[i]) << i;
  EXPECT_EQ(columns[2].height(), area.height());

  // A minimised child is left alone by every arrangement.
  frameOf(children[1])->showMinimized();
  const QRect minimised = frameOf(children[1])->geometry();
  window->mnuWindows(1)->trigger();  // Cascade Windows
  EXPECT_EQ(settings().value("frmMain", "arrange"), "0");
  EXPECT_EQ(frameOf(children[1])->geometry(), minimised);
  const QRect first = frameOf(children[0])->geometry();
  const QRect last = frameOf(children[2])->geometry();
  EXPECT_EQ(first.size(), last.size());
  EXPECT_GT(last.x(), first.x());
  EXPECT_GT(last.y(), first.y());
  // Cascading starts at the area's top-left corner, and each later window steps right and down by
  // the same amount.
  EXPECT_EQ(first.topLeft(), area.topLeft());

  // The toolbar's buttons store the mode and arrange through the hub.
  QSignalSpy arranged(&hub(), &MsgInterface::ArrangeWindows);
  QTest::mouseClick(window->toolbar()->button("cmdHorizontal"), Qt::LeftButton);
  EXPECT_EQ(arranged.count(), 1);
  EXPECT_EQ(settings().value("frmMain", "arrange"), "1");
  // With child 1 still minimised, horizontal tiling counts only the two other children, so child 0
  // gets the first of 2 bands.
  EXPECT_EQ(frameOf(children[0])->geometry(), TileHorizontally(area, 2)[0]);
  QTest::mouseClick(window->toolbar()->button("cmdCascade"), Qt::LeftButton);
  EXPECT_EQ(settings().value("frmMain", "arrange"), "0");

  // The next start cascades.
  window.reset();
  shelltest::TestShell next(baseName());
  frmMain again(next.context, nullptr);
  EXPECT_EQ(again.ArrangeMode(), amCASCADE);
}

TEST_F(MainWindowTest, CascadeAndTilePlacesAreComputedWithinTheArea) {
  const QRect area(0, 0, 600, 400);
  // 400 high in 3 bands gives 133 with 1 left over; the first band takes the extra pixel: heights
  // 134, 133, 133 at y 0, 134 and 267.
  EXPECT_EQ(TileHorizontally(area, 3),
            QList<QRect>({QRect(0, 0, 600, 134), QRect(0, 134, 600, 133), QRect(0, 267, 600, 133)}));
  EXPECT_EQ(TileVertically(area, 2), QList<QRect>({QRect(0, 0, 300, 400), QRect(300, 0, 300, 400)}));
  // No windows means no places.
  EXPECT_TRUE(TileVertically(area, 0).isEmpty());
  // Many windows: the offsets start again once the next would leave the area.
  const QList<QRect> cascade = Cascade(area, 12, 30);
  for (const QRect& place : cascade) EXPECT_TRUE(area.contains(place)) << place.x();
  EXPECT_EQ(cascade[0].topLeft(), QPoint(0, 0));
  EXPECT_EQ(cascade[1].topLeft(), QPoint(30, 30));
  EXPECT_EQ(cascade[0].size(), QSize(300, 200));
}

TEST_F(MainWindowTest, TheWindowIsNeverNarrowerThan601PixelsAndMinimisedDoesNothing) {
  open();
  FakeResults* child = addResults(1);
  window->resize(400, 500);
  // A narrower resize is held at a frame width of 601 pixels, while the height is taken as asked.
  EXPECT_EQ(window->frameGeometry().width(), 601);
  EXPECT_EQ(window->height(), 500);
  // The resize arranged the child over the area (tiled horizontally).
  EXPECT_EQ(frameOf(child)->geometry(), window->mdiArea()->viewport()->rect());

  // The frame is moved by hand and the window minimised; a resize while minimised must not
  // rearrange the children.
  frameOf(child)->setGeometry(5, 5, 50, 50);
  window->showMinimized();
  window->resize(700, 500);
  EXPECT_EQ(frameOf(child)->geometry(), QRect(5, 5, 50, 50));
}

TEST_F(MainWindowTest, TheConsoleButtonHidesTheDockAndTheChildrenTakeTheWidth) {
  open();
  FakeResults* child = addResults(1);
  window->ArrangeChildWindows();
  const int before = frameOf(child)->width();
  // The cmdShow button hides the console dock. The children are rearranged over the widened area,
  // and they grow by more than 400 pixels since the dock was 428 wide.
  QTest::mouseClick(window->toolbar()->button("cmdShow"), Qt::LeftButton);
  EXPECT_FALSE(window->consoleDock()->isVisible());
  EXPECT_EQ(frameOf(child)->width(), window->mdiArea()->viewport()->width());
  EXPECT_GT(frameOf(child)->width(), before + 400);
  QTest::mouseClick(window->toolbar()->button("cmdShow"), Qt::LeftButton);
  EXPECT_TRUE(window->consoleDock()->isVisible());
  // Showing the dock again brings the child back to its earlier width.
  EXPECT_EQ(frameOf(child)->width(), before);
  // The dock cannot be closed, moved or floated, and has no title bar.
  EXPECT_EQ(window->consoleDock()->features(), QDockWidget::NoDockWidgetFeatures);
}

TEST_F(MainWindowTest, UpdateAndResetAskFirstAndOnlyYesRunsTheJob) {
  QTemporaryDir folder;
  ASSERT_TRUE(shell->context.CreateIOManager().CheckDatabase(folder.filePath("vorlane.vl3")));
  open();
  // Every progress window that comes up, by its text.
  QStringList jobs;
  // Progress windows open and close within the trigger. A timer polling every 5 ms inside the
  // window's event loop notes each visible frmInit's text once.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* progress = qobject_cast<frmInit*>(top);
      if (progress && progress->isVisible() && !jobs.contains(progress->lblInfo()->text()))
        jobs << progress->lblInfo()->text();
    }
  });
  watch.start(5);

  struct Case {
    int Item;
    int Answer;
    bool Runs;
  };
  // Item 6 is Update and item 7 is Reset. Answers 2 and 5 (No, and closing the question) run
  // nothing; only 1 (Yes) runs the job.
  for (const Case& c : {Case{6, 2, false}, Case{6, 5, false}, Case{7, 2, false}, Case{6, 1, true},
                        Case{7, 1, true}}) {
    jobs.clear();
    shell->dialogs->answers << c.Answer;
    window->mnuAdvanced(c.Item)->trigger();
    EXPECT_EQ(!jobs.isEmpty(), c.Runs) << c.Item << " " << c.Answer;
  }
  // One question per case, so index 0 is the first Update question and index 2 the first Reset
  // question.
  ASSERT_EQ(shell->dialogs->questions.size(), 5);
  const auto& update = shell->dialogs->questions[0];
  EXPECT_EQ(update.Caption, "Update Vorlane Database");
  EXPECT_EQ(update.Message,
            "You should only update your Vorlane database, if you have installed a newer "
            "version.\rDo you need to update Vorlane?");
  EXPECT_EQ(update.OkCaption, "Yes");
  EXPECT_EQ(update.CancelCaption, "No");
  const auto& reset = shell->dialogs->questions[2];
  EXPECT_EQ(reset.Caption, "Reset Vorlane Database");
  EXPECT_EQ(reset.Message,
            "Resetting your Vorlane database will remove all default, user-defined column "
            "headings.  The application defaults will be used instead.\rAre you sure you need to "
            "reset the Vorlane database?");
  EXPECT_EQ(reset.OkCaption, "Yes");
  EXPECT_EQ(reset.CancelCaption, "No");
}

TEST_F(MainWindowTest, APopUpForTheMissingProcessorClosesEveryChildThenTellsOfTheInstaller) {
  open();
  FakeResults* raising = addResults(1);
  FakeResults* other = addResults(2);
  // QPointer goes null when a frame is deleted, which is how the test sees the frames destroyed
  // later.
  QPointer<QMdiSubWindow> raisingFrame = frameOf(raising);
  QPointer<QMdiSubWindow> otherFrame = frameOf(other);
  // The raising window forwards its handle's pop-up, as every results window does.
  std::unique_ptr<LinkClient> client = shell->context.NewLinkClient();
  // The connection's context object is the raising window, so it ends when that window is deleted,
  // just as a results window's own forwarding would.
  QObject::connect(client.get(), &LinkClient::PopUp, raising,
                   [this](int number, const QString& text) { hub().ShowPopUp(number, text); });

  QString shownMessage, shownSolution;
  AnswerNextModal([&](QWidget* modal) {
    frmPopUp* popUp = window->PopUpWindow();
    ASSERT_EQ(modal, popUp);
    shownMessage = popUp->txtMessage()->toPlainText();
    shownSolution = popUp->txtSolution()->toPlainText();
    QTest::mouseClick(popUp->cmdOK(), Qt::LeftButton);
  });
  // The shell's link clients are fakes, so the test can raise the pop-up itself.
  static_cast<shelltest::FakeLinkClient*>(client.get())
      ->emitPopUp(kordocs::heMISSINGQBXML, "The library could not be loaded.");

  kordocs::EnumStrings vocabulary;
  EXPECT_EQ(shownMessage, vocabulary.ErrorText(kordocs::heMISSINGQBXML));
  const QString solution = PopUpSolution(&vocabulary, kordocs::heMISSINGQBXML);
  // The solution text uses CR LF line breaks only: every "\n" is part of a "\r\n". The pop-up
  // shows it after LineFeeds.
  EXPECT_TRUE(solution.contains("\r\n"));
  EXPECT_EQ(solution.count('\n'), solution.count("\r\n"));
  EXPECT_EQ(shownSolution, LineFeeds(solution));
  // Every child closed, the raising one included, and deleted once back in the event loop.
  EXPECT_FALSE(raisingFrame && raisingFrame->isVisible());
  EXPECT_FALSE(otherFrame && otherFrame->isVisible());
  // The children are only hidden while the pop-up runs, and deleted once the deferred deletes are
  // run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(raisingFrame.isNull());
  EXPECT_TRUE(otherFrame.isNull());
  // After the children close, one message about the installer follows, and the main window and its
  // console stay up.
  ASSERT_EQ(shell->dialogs->messages.size(), 1);
  EXPECT_EQ(shell->dialogs->messages[0].Caption, "Vorlane 2004");
  EXPECT_EQ(shell->dialogs->messages[0].Message,
            "The QuickBooks request processor installer (QBXMLRP2Installer) cannot be run on this "
            "system.");
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->consoleDock()->isVisible());
}

TEST_F(MainWindowTest, AnyOtherPopUpShowsItsMessageAndAPopUpDuringOneWaitsForIt) {
  open();
  addResults(1);
  QStringList shown;
  // The first pop-up's window raises a second error while it is up.
  AnswerNextModal([&](QWidget*) {
    shown << window->PopUpWindow()->txtMessage()->toPlainText();
    // Raised while the first pop-up is up, so it is queued and not shown inside the first.
    hub().ShowPopUp(kordocs::heNOSESSION, "Second error");
    EXPECT_EQ(shown.size(), 1);  // queued, not shown inside the first
    // The answer for the second pop-up is queued only now, so it cannot be used up by the first.
    AnswerNextModal([&](QWidget* again) {
      shown << window->PopUpWindow()->txtMessage()->toPlainText();
      again->hide();
    });
    window->PopUpWindow()->hide();
  });
  hub().ShowPopUp(kordocs::heACCESSDENIED, "First error");
  EXPECT_EQ(shown, QStringList({"First error", "Second error"}));
  // The pop-up closes the results child, so either none are listed or the first is hidden.
  EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty() ||
              !window->mdiArea()->subWindowList().first()->isVisible());
  EXPECT_TRUE(shell->dialogs->messages.isEmpty());  // no installer notice
}

TEST_F(MainWindowTest, APopUpUpOrJustShownIsNotShownAgain) {
  open();
  addResults(1);
  // Every pop-up is answered: its number (told by its solution) and message noted, then OK.
  kordocs::EnumStrings vocabulary;
  // Works out a pop-up's number from its solution text, since the window shows only the message
  // and the solution. It returns 0 for any other number.
  const auto number = [&](const QString& solution) {
    for (int n : {kordocs::heACCESSDENIED, kordocs::heNOSESSION})
      if (LineFeeds(PopUpSolution(&vocabulary, n)) == solution) return n;
    return 0;
  };
  QStringList shown;
  std::function<void()> whileFirstUp;
  QTimer answer;
  answer.setInterval(10);
  // Answers whichever pop-up is visible every 10 ms. The first one seen also runs whileFirstUp,
  // then OK is clicked.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    frmPopUp* popUp = window->PopUpWindow();
    if (!popUp || !popUp->isVisible()) return;
    shown << QString("%1 %2").arg(number(popUp->txtSolution()->toPlainText()))
                 .arg(popUp->txtMessage()->toPlainText());
    if (shown.size() == 1 && whileFirstUp) whileFirstUp();
    QTest::mouseClick(popUp->cmdOK(), Qt::LeftButton);
  });
  answer.start();
  const QString denied = QString::number(kordocs::heACCESSDENIED);
  const QString noSession = QString::number(kordocs::heNOSESSION);

  // While one is up, the same number and text come again (each request of a batch, say): not
  // shown; another number or another text waits its turn.
  whileFirstUp = [&] {
    hub().ShowPopUp(kordocs::heACCESSDENIED, "Access denied.");
    hub().ShowPopUp(kordocs::heNOSESSION, "Access denied.");
    hub().ShowPopUp(kordocs::heACCESSDENIED, "Access denied.");
    hub().ShowPopUp(kordocs::heACCESSDENIED, "No company file.");
    hub().ShowPopUp(kordocs::heNOSESSION, "Access denied.");
  };
  hub().ShowPopUp(kordocs::heACCESSDENIED, "Access denied.");
  // Of the five raised while the first is up, the two repeats of the shown pair are dropped, and
  // so is the repeat of the queued (noSession, "Access denied.") pair. What remains is two queued
  // pop-ups, three shown in all.
  EXPECT_EQ(shown, QStringList({denied + " Access denied.", noSession + " Access denied.",
                                denied + " No company file."}));

  // Just shown, and the user has done nothing since: none of them again.
  hub().ShowPopUp(kordocs::heACCESSDENIED, "Access denied.");
  hub().ShowPopUp(kordocs::heACCESSDENIED, "No company file.");
  // Just after those, the same number and text are not shown again, even when the text is
  // different, as long as the user has done nothing.
  EXPECT_EQ(shown.size(), 3);

  // Once the user has clicked somewhere, the same error is a new one.
  QTest::mouseClick(window->mdiArea()->viewport(), Qt::LeftButton);
  hub().ShowPopUp(kordocs::heACCESSDENIED, "Access denied.");
  EXPECT_EQ(shown.size(), 4);
  EXPECT_EQ(shown.last(), denied + " Access denied.");
}

TEST_F(MainWindowTest, NotificationsRebuildTheExportMenuAndTheButtons) {
  open();
  addResults(7);
  struct Case {
    int Type;
    bool On;
    const char* Others;
    QStringList Menu;
    bool Parent, Export, ExportAll, Research;
  };
  const QString t9 = title(9) + " List", t4 = title(4) + " List", t11 = title(11) + " List";
  const Case cases[] = {
      {9, true, "4,11", {t9, "All Search Result Lists", "-", t4, t11}, true, true, true, true},
      {9, true, "4,9", {t9, "All Search Result Lists", "-", t4}, true, true, true, true},
      {9, true, "", {t9, "All Search Result Lists (off)"}, true, true, false, true},
      {9, false, "4,11", {t9 + " (off)", "All Search Result Lists", "-", t4, t11}, true, false,
       true, false},
      {0, false, "", {t9 + " (off)", "All Search Result Lists (off)"}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Type) + " " + c.Others);
    hub().SendRequestTypeNotification(c.Type, c.On, QString::fromLatin1(c.Others), 7);
    EXPECT_EQ(describe(exportMenu()), c.Menu);
    EXPECT_EQ(window->mnuFile(3)->isEnabled(), c.Parent);
    EXPECT_EQ(button("cmdexport")->Enabled(), c.Export);
    EXPECT_EQ(button("cmdexportall")->Enabled(), c.ExportAll);
    EXPECT_EQ(button("cmdexcel")->Enabled(), c.Research);
    EXPECT_EQ(button("cmdresearch")->Enabled(), c.Research);
  }
  hub().SendRequestTypeNotification(9, true, "4,11", 7);
  EXPECT_EQ(button("cmdexport")->ToolTipText(), "Export " + t9);
  // The entries' data hold the type numbers. Counting from 1, they are the displayed list, all
  // lists, the separator, then the others, so entry 5 is type 11.
  EXPECT_EQ(window->mnuExport(1)->data().toString(), "9");
  EXPECT_EQ(window->mnuExport(5)->data().toString(), "11");
  EXPECT_EQ(window->ExportListTypes(), QList<int>({9, 4, 11}));

  // Another results window's news changes nothing while this one is in front.
  addResults(8);
  window->mdiArea()->setActiveSubWindow(window->mdiArea()->subWindowList().first());
  // Owner 8 is not the active window, so its notification changes nothing.
  hub().SendRequestTypeNotification(0, false, "", 8);
  EXPECT_EQ(describe(exportMenu()), QStringList({t9, "All Search Result Lists", "-", t4, t11}));
  EXPECT_TRUE(button("cmdexport")->Enabled());

  // The error log in front: its activation switches everything off (AllOff, owner 0).
  window->OpenErrorLog();
  EXPECT_EQ(describe(exportMenu()),
            QStringList({t9 + " (off)", "All Search Result Lists (off)"}));
  EXPECT_FALSE(window->mnuFile(3)->isEnabled());
  EXPECT_FALSE(button("cmdexport")->Enabled());
  EXPECT_EQ(button("cmdexport")->ToolTipText(), button("cmdexport")->DefaultToolTipText());
  EXPECT_FALSE(button("cmdresearch")->Enabled());
}

TEST_F(MainWindowTest, AWindowWithoutWorkbookOrSearchAgainLeavesThoseCommandsOff) {
  open();
  FakeResults* results = addResults(4);
  // A results window that offers no further searching keeps the workbook and research commands
  // off, while export stays on.
  results->offersMore = false;
  hub().SendRequestTypeNotification(11, true, "", 4);
  EXPECT_TRUE(button("cmdexport")->Enabled());
  EXPECT_FALSE(button("cmdexcel")->Enabled());
  EXPECT_FALSE(button("cmdresearch")->Enabled());
}

TEST_F(MainWindowTest, TheHubsMenuEventsSwitchThePrintFlagCommands) {
  open();
  hub().SetInvoiceMenu(true);
  EXPECT_TRUE(window->mnuTools(1)->isEnabled());
  EXPECT_TRUE(window->mnuOptions(1)->isEnabled());
  hub().SetSOMenu(true);
  hub().SetPOMenu(true);
  hub().SetCreditMemoMenu(true);
  hub().SetPOMenu(false);
  EXPECT_FALSE(window->mnuTools(2)->isEnabled());
  // The option follows whichever of the four events came last; here SetPOMenu(false) turns it off
  // although the others were on.
  EXPECT_FALSE(window->mnuOptions(1)->isEnabled());  // the last event decides
  EXPECT_TRUE(window->mnuTools(3)->isEnabled());
  hub().SetPrinterIcon(true);  // nothing listens
  // SetToPrintOff turns off all four print-flag submenus and the option together.
  hub().SetToPrintOff();
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(window->mnuTools(i)->isEnabled()) << i;
  EXPECT_FALSE(window->mnuOptions(1)->isEnabled());
}

TEST_F(MainWindowTest, TheDoubleCheckOptionIsStoredAndSetsTheFastFlag) {
  open();
  hub().SetInvoiceMenu(true);
  // Each trigger flips the check, stores "True" or "False", and sets the fast flag to the opposite
  // of the check.
  window->mnuOptions(1)->trigger();
  EXPECT_TRUE(window->mnuOptions(1)->isChecked());
  EXPECT_EQ(settings().value("frmMain", "dblchkedtseq"), "True");
  EXPECT_FALSE(shell->context.app().FastSetToPrint());
  window->mnuOptions(1)->trigger();
  EXPECT_EQ(settings().value("frmMain", "dblchkedtseq"), "False");
  EXPECT_TRUE(shell->context.app().FastSetToPrint());
}

TEST_F(MainWindowTest, CommandsWithoutAResultsWindowShowTheirNotices) {
  open();
  window->Export(1);
  window->Export(2);
  window->OpenResultsInExcel();
  window->SearchResultsAgain();
  // Needs a results window, yet shows no notice without one, so only the other four commands add
  // messages.
  window->SetToPrint({window->mnuInvoices(1), window->mnuInvoices(2)}, 1);  // does nothing
  const QString activate =
      "Activate the Search Results window, by clicking on it, so Vorlane can tell which window ";
  ASSERT_EQ(shell->dialogs->messages.size(), 4);
  EXPECT_EQ(shell->dialogs->messages[0].Caption, "Export Search Results");
  EXPECT_EQ(shell->dialogs->messages[0].Message, activate + "to use for the Export.");
  EXPECT_EQ(shell->dialogs->messages[1].Caption, "Export Search Results");
  EXPECT_EQ(shell->dialogs->messages[2].Caption, "Open Results in Excel");
  EXPECT_EQ(shell->dialogs->messages[2].Message, activate + "to use for Excel.");
  EXPECT_EQ(shell->dialogs->messages[3].Caption, "Search Results Again");
  EXPECT_EQ(shell->dialogs->messages[3].Message, activate + "to search over again.");

  // Another kind of child in front counts as none.
  window->OpenErrorLog();
  // An active error log does not count as a results window, so the command shows its notice again.
  window->OpenResultsInExcel();
  EXPECT_EQ(shell->dialogs->messages.size(), 5);
}

TEST_F(MainWindowTest, CommandsActOnTheActiveResultsWindow) {
  open();
  auto scripted = std::make_unique<shelltest::ScriptedSaveFileDialog>();
  shelltest::ScriptedSaveFileDialog* dialog = scripted.get();
  window->setSaveFileDialog(std::move(scripted));
  FakeResults* results = addResults(7);
  hub().SendRequestTypeNotification(9, true, "4", 7);

  // The displayed list: the chosen folder is kept for the next export.
  dialog->Choose("/data/exports/Invoices List.csv", 1);
  QTest::mouseClick(window->toolbar()->button("cmdExport"), Qt::LeftButton);
  ASSERT_EQ(results->calls.size(), 1);
  EXPECT_EQ(results->calls[0],
            QString("Export(9, %1, %2, 1, dialog)").arg(title(9) + " List", DocumentsPath()));
  EXPECT_EQ(settings().value("frmMain", "exportpath"), "/data/exports/");

  // A run-time entry, cancelled: the folder stays.
  dialog->Cancel();
  window->mnuExport(4)->trigger();
  EXPECT_EQ(results->calls[1],
            QString("Export(4, %1, /data/exports/, 1, dialog)").arg(title(4) + " List"));
  EXPECT_EQ(settings().value("frmMain", "exportpath"), "/data/exports/");

  QTest::mouseClick(window->toolbar()->button("cmdExcel"), Qt::LeftButton);
  QTest::mouseClick(window->toolbar()->button("cmdResearch"), Qt::LeftButton);
  window->mnuCreditMemos(2)->trigger();
  window->mnuInvoices(1)->trigger();
  const QString wait =
      "Please wait, while Vorlane processes your request.  This may take a few minutes.";
  // The print submenus give each call a flag: item 2 clears (false) and item 1 sets (true),
  // together with the item's caption and the wait text.
  EXPECT_EQ(results->calls.mid(2),
            QStringList({"Excel", "ReSearch",
                         "SetToPrint(false, Set All Credit Memos Listed To Not Print, " + wait + ")",
                         "SetToPrint(true, Set All Invoices Listed To Print, " + wait + ")"}));

  // The export of all lists opens its dialog (ExportAllTest follows it further).
  QString caption;
  AnswerNextModal([&caption](QWidget* modal) {
    caption = modal->windowTitle();
    // Closing the export-all dialog exports nothing, so the call count stays at six.
    modal->close();
  });
  window->mnuExport(2)->trigger();
  EXPECT_EQ(caption, "Export All Lists");
  EXPECT_EQ(results->calls.size(), 6);
}

TEST_F(MainWindowTest, TheErrorLogCommandsUseShortLivedHandles) {
  QTemporaryDir folder;
  shell->linkServer.logFile = folder.filePath("korqbcomv.log");
  open();
  // Clearing with the viewer never opened only clears the log.
  window->mnuAdvanced(2)->trigger();
  // Clearing goes straight to the link server and creates no viewer.
  EXPECT_EQ(shell->linkServer.clearLogCalls, 1);
  EXPECT_EQ(window->ErrorLog(), nullptr);

  // Opening the submenu shows the server's logging state; the item switches it.
  shell->linkServer.useErrorLog = true;
  // Opening the Advanced submenu reads the server's logging state into the item's check;
  // triggering the item switches that state.
  emit window->mnuFile(1)->menu()->aboutToShow();
  EXPECT_TRUE(window->mnuAdvanced(4)->isChecked());
  window->mnuAdvanced(4)->trigger();
  EXPECT_FALSE(shell->linkServer.useErrorLog);
  emit window->mnuFile(1)->menu()->aboutToShow();
  EXPECT_FALSE(window->mnuAdvanced(4)->isChecked());
  // Every client made for these commands has already been destroyed by this point.
  for (const auto& client : shell->linkServer.clients) EXPECT_TRUE(client.isNull());

  // Opening the log twice shows the same viewer, read again.
  QFile log(shell->linkServer.logFile);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  // A heading row alone gives a list with no rows.
  log.write("TimeStamp\tError Number\r\n");
  log.close();
  window->mnuAdvanced(1)->trigger();
  QPointer<frmErrorLog> viewer = window->ErrorLog();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->lstView()->model()->rowCount(), 0);
  EXPECT_EQ(window->mdiArea()->currentSubWindow(), frameOf(viewer));
  ASSERT_TRUE(log.open(QIODevice::Append));
  log.write("2024-01-02 10:11:12\t-2147220472\r\n");
  log.close();
  // Opening again rereads the file into the same viewer, which is made the current subwindow.
  window->mnuAdvanced(1)->trigger();
  EXPECT_EQ(window->ErrorLog(), viewer);
  EXPECT_EQ(viewer->lstView()->model()->rowCount(), 1);

  // Clearing with the viewer open shows the notice.
  QFile::remove(shell->linkServer.logFile);
  window->mnuAdvanced(2)->trigger();
  EXPECT_TRUE(viewer->lblInfo()->isVisible());
  EXPECT_FALSE(viewer->lstView()->isVisible());
}

TEST_F(MainWindowTest, CloseAllWindowsLeavesTheMainWindowAndAReopenedViewerShowsTheListAtOnce) {
  QTemporaryDir folder;
  shell->linkServer.logFile = folder.filePath("korqbcomv.log");
  QFile log(shell->linkServer.logFile);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write("TimeStamp\tError Number\r\n2024-01-02 10:11:12\t-1\r\n");
  log.close();
  open();
  addResults(1);
  window->OpenErrorLog();
  QPointer<frmErrorLog> first = window->ErrorLog();
  // The setting is removed first, so its reappearance shows that Close All Windows writes the
  // current horizontal mode again.
  settings().remove("frmMain", "arrange");

  window->mnuWindows(5)->trigger();  // Close All Windows
  EXPECT_EQ(settings().value("frmMain", "arrange"), "1");  // written again, unchanged
  for (QMdiSubWindow* frame : window->mdiArea()->subWindowList()) EXPECT_FALSE(frame->isVisible());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->consoleDock()->isVisible());
  EXPECT_TRUE(window->toolbar()->isVisible());

  // Asked for again before the closed one is gone: a new viewer, loaded, showing the list.
  window->OpenErrorLog();
  ASSERT_TRUE(window->ErrorLog());
  EXPECT_NE(window->ErrorLog(), first);
  EXPECT_TRUE(window->ErrorLog()->lstView()->isVisible());
  EXPECT_EQ(window->ErrorLog()->lstView()->model()->rowCount(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  // Once the deferred deletes run, only the new viewer's frame is left.
  EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
}

TEST_F(MainWindowTest, AChildWindowOpensAtTheSizeItWasGivenWithinTheArea) {
  open();
  auto* given = new QWidget;  // no layout, so no size hint of its own
  given->resize(300, 200);
  QMdiSubWindow* frame = window->AddChildWindow(given);
  ASSERT_TRUE(frame);
  EXPECT_EQ(given->size(), QSize(300, 200));
  // The child keeps the size it was given, and the frame grows around it by the frame's margins.
  EXPECT_EQ(frame->size(), QSize(300, 200).grownBy(frame->contentsMargins()));

  auto* huge = new QWidget;
  huge->resize(5000, 4000);
  frame = window->AddChildWindow(huge);
  const QRect area = window->mdiArea()->viewport()->rect();
  // A child larger than the area is cut down so its frame fills the area exactly, and no larger.
  EXPECT_EQ(frame->size(), area.size());
  EXPECT_TRUE(area.contains(frame->geometry()));
}

TEST_F(MainWindowTest, TheErrorLogOpensAtItsDesignSizeEveryTime) {
  QTemporaryDir folder;
  shell->linkServer.logFile = folder.filePath("korqbcomv.log");
  open();
  // The viewer at its design size inside its frame, the notice or the list over the whole of it.
  const auto expectShown = [&](bool listShown) {
    frmErrorLog* viewer = window->ErrorLog();
    ASSERT_TRUE(viewer);
    QMdiSubWindow* frame = frameOf(viewer);
    ASSERT_TRUE(frame && frame->isVisible());
    EXPECT_FALSE(frame->isMaximized());
    // The viewer's design size, converted from twips to pixels, is restored on every opening.
    EXPECT_EQ(viewer->size(), platform::widgets::toPixels(4005, 3345));
    // The notice and the list share the viewer's whole area; only one of them is visible.
    QWidget* part = listShown ? static_cast<QWidget*>(viewer->lstView()) : viewer->lblInfo();
    EXPECT_TRUE(part->isVisible());
    EXPECT_EQ(part->geometry(), viewer->rect());
    if (listShown) {
      const QModelIndex row = viewer->lstView()->model()->index(0, 0);
      ASSERT_TRUE(row.isValid());
      EXPECT_TRUE(viewer->lstView()->viewport()->rect().contains(
          viewer->lstView()->visualRect(row)));
    }
  };

  {
    SCOPED_TRACE("no log");
    window->OpenErrorLog();
    expectShown(false);
  }
  {
    SCOPED_TRACE("a log with one entry, the viewer opened again");
    QFile log(shell->linkServer.logFile);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("TimeStamp\tError Number\r\n2024-01-02 10:11:12\t-2147220472\r\n");
    log.close();
    window->OpenErrorLog();
    expectShown(true);
  }
  {
    SCOPED_TRACE("cleared");
    QFile::remove(shell->linkServer.logFile);
    // The file is removed before clearing, so the viewer shows the notice when it is opened again.
    window->mnuAdvanced(2)->trigger();
    window->OpenErrorLog();
    expectShown(false);
  }
  {
    SCOPED_TRACE("closed, then opened anew");
    frameOf(window->ErrorLog())->close();
    // Running the deferred deletes removes the closed viewer, so the next opening builds a new one
    // at its design size.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window->OpenErrorLog();
    expectShown(false);
  }
}

TEST_F(MainWindowTest, TheErrorLogOpensShowingTheTimeTheNumberAndTheDescriptionWhole) {
  writeErrorLog(ErrorLogHeadings +
                "2026-12-13 09:15:02\t3200\tThe provided edit sequence \"1765617302\" is "
                "out-of-date.\tfrmQBRP\tProcessRequest\tInvoices\t0\t\t\t0\tFalse\t<?xml "
                "version=\"1.0\"?>\r\n"
                "2026-12-13 09:16:40\t-2147220472\tCould not start QuickBooks.\tfrmQBRP\tOpenQB\r\n");
  open();
  // Wide enough that the first three columns fit beside the console dock.
  window->resize(1280, 720);  // beside the console, room for them
  window->OpenErrorLog();
  frmErrorLog* viewer = window->ErrorLog();
  ASSERT_TRUE(viewer);
  QTreeView* list = viewer->lstView();
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->model()->columnCount(), 12);
  const QHeaderView* header = list->header();
  for (int column = 0; column < 3; ++column) {
    SCOPED_TRACE(list->model()->headerData(column, Qt::Horizontal).toString().toStdString());
    // Whole: as wide as its heading and its texts, and within the list's view.
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
    EXPECT_GE(header->sectionSize(column),
              static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column));
    EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column),
              list->viewport()->width());
  }
}

TEST_F(MainWindowTest, ADescriptionLoggedWhileTheLogIsOpenIsWholeInItsCellsTipAtTheDefaultSize) {
  writeErrorLog(ErrorLogHeadings +
                "2026-12-13 09:16:40\t-2147220472\tCould not start QuickBooks.\tfrmQBRP\tOpenQB\r\n");
  open();  // at the main window's default size
  window->OpenErrorLog();
  frmErrorLog* viewer = window->ErrorLog();
  ASSERT_TRUE(viewer);
  shelltest::FakeLinkClient* client = nullptr;
  for (const auto& made : shell->linkServer.clients)
    if (made && made->ForErrorLog()) client = made;
  ASSERT_TRUE(client);

  const QString description =
      "Object \"1A2B-1765617302\" specified in the request cannot be found.  QuickBooks error "
      "message: Invalid argument.  The specified record does not exist in the list.";
  // The entry is appended first, and the client's response then tells the open viewer to reread
  // the file.
  writeErrorLog("2026-12-13 09:17:02\t3120\t" + description.toUtf8() +
                    "\tfrmQBRP\tSetToPrint\tInvoices\tAll\t1899-12-30\t1899-12-30\t0\tFalse\t\r\n",
                QIODevice::Append);
  client->emitResponse(-1, description);
  const QAbstractItemModel* model = viewer->lstView()->model();
  ASSERT_EVENTUALLY_EQ(model->rowCount(), 2);

  // The tip over a cell: the whole text, in lines, where the cell shows only part of it; else the
  // list's.
  QWidget* viewport = viewer->lstView()->viewport();
  // Hovers at the visible centre of a cell. It returns the tooltip as plain text with line breaks
  // turned into spaces, so a tip wrapped over lines compares equal to the one-line text, or an
  // empty string if no tip appears.
  const auto tipOver = [&](int row, int column) {
    const QRect shown =
        viewer->lstView()->visualRect(model->index(row, column)).intersected(viewport->rect());
    EXPECT_FALSE(shown.isEmpty());
    QHelpEvent hover(QEvent::ToolTip, shown.center(), viewport->mapToGlobal(shown.center()));
    QApplication::sendEvent(viewport, &hover);
    return QToolTip::isVisible()
               ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().replace('\n', ' ')
               : QString();
  };
  const QRect cell = viewer->lstView()->visualRect(model->index(1, 2)).intersected(viewport->rect());
  // The description must be wider than its cell; otherwise the test would not show that the tip
  // gives the whole text.
  ASSERT_LT(cell.width(), viewer->lstView()->fontMetrics().horizontalAdvance(description));
  EXPECT_EQ(tipOver(1, 2), description);
  // A cell whose text fits shows the list's own tip instead.
  EXPECT_EQ(tipOver(1, 0), "Press F5 to refresh.");
  QToolTip::hideText();
}

TEST_F(MainWindowTest, TheWindowsMenuListsTheChildWindows) {
  open();
  addResults(1, "Invoices & Bills");
  addResults(2, "Customers");
  emit window->WindowsMenu()->aboutToShow();
  QStringList items = describe(window->WindowsMenu()).mid(5);
  // Five fixed items come first, then a separator and one numbered entry per child. The "&" in a
  // title is doubled so it shows literally.
  EXPECT_EQ(items, QStringList({"-", "&1 Invoices && Bills", "&2 Customers"}));
  QList<QAction*> actions = window->WindowsMenu()->actions();
  EXPECT_FALSE(actions[6]->isChecked());
  // The last child added is the active one, and its entry is checked.
  EXPECT_TRUE(actions[7]->isChecked());  // the active one
  actions[6]->trigger();
  EXPECT_EQ(window->mdiArea()->currentSubWindow()->windowTitle(), "Invoices & Bills");
  // Rebuilt each time the menu opens.
  emit window->WindowsMenu()->aboutToShow();
  // Opening the menu again rebuilds the child entries, so there are still 8 items, not 10.
  EXPECT_EQ(describe(window->WindowsMenu()).size(), 8);
}

TEST_F(MainWindowTest, AboutPreferencesAndHelp) {
  open();
  QString shown;
  AnswerNextModal([&](QWidget* modal) {
    shown = modal->objectName();
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  window->mnuHelp(1)->trigger();
  EXPECT_EQ(shown, "frmAbout");

  // Without a factory the command does nothing.
  QTest::mouseClick(window->toolbar()->button("cmdPreferences"), Qt::LeftButton);
  // With no factory set, the Preferences button shows nothing.
  EXPECT_TRUE(shell->dialogs->messages.isEmpty());

  // The wizard from the factory: shown modally over the main window, then deleted.
  QPointer<QDialog> wizard;
  QWidget* owner = nullptr;
  window->setPreferencesFactory([&](QWidget* Owner) {
    owner = Owner;
    auto made = std::make_unique<QDialog>(Owner);
    wizard = made.get();
    return made;
  });
  AnswerNextModal([&](QWidget* modal) {
    EXPECT_EQ(modal, wizard.data());
    modal->hide();
  });
  window->ShowPreferences();
  EXPECT_EQ(owner, window.get());
  // The wizard is shown with the main window as its owner and is deleted once its modal run ends.
  EXPECT_TRUE(wizard.isNull());

  // F1, the toolbar's help button and a context number open help.
  QTest::keyClick(window.get(), Qt::Key_F1);
  ASSERT_NE(shell->context.help().window(), nullptr);
  EXPECT_TRUE(shell->context.help().window()->isVisible());
  shell->context.help().CloseAll();
  hub().ShowContextHelp(10009);
  EXPECT_TRUE(shell->context.help().window()->isVisible());
  // A context number opens help at the page PageOf gives for it.
  EXPECT_EQ(shell->context.help().browser()->source(), shell->context.help().PageOf(10009));
}

TEST_F(MainWindowTest, ExitShutsDownOnceAndSavesThePlacement) {
  open();
  QSignalSpy unloaded(window.get(), &frmMain::Unloaded);
  addResults(1);
  window->mnuFile(5)->trigger();  // E&xit
  // Exit emits Unloaded, stores the placement, and clears the context's hub and tool box.
  EXPECT_GE(unloaded.count(), 1);
  EXPECT_FALSE(settings().value("frmMain", "width").isEmpty());
  EXPECT_EQ(shell->context.msgInterface(), nullptr);
  EXPECT_EQ(shell->context.app().toolBox(), nullptr);
  // Its destruction does not shut down again.
  settings().remove("frmMain", "width");
  window.reset();
  EXPECT_TRUE(settings().value("frmMain", "width").isEmpty());
}

