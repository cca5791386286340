// Pictures of the main window and the small windows for a person to look at; written to the
// build's screenshots folder, never compared.

#include "app/shell/MsgInterface.h"
#include "app/shell/ToolbarPictures.h"
#include "app/shell/frmAbout.h"
#include "app/shell/frmDebug.h"
#include "app/shell/frmErrorLog.h"
#include "app/shell/frmMain.h"
#include "app/shell/laBar.h"
#include "app/shell/testing/TestShell.h"
#include "app/shell/tests/MainWindowTestSupport.h"
#include "platform/settings/Settings.h"
#include "testsupport/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

using vorlane::test::screenshotFolder;
using vorlane::test::showAndSaveScreenshot;

// A console panel holding only a disabled, centred, word-wrapped note. Its InitControl and
// setIOManager do nothing, so the main window can load and be photographed without a real search
// console.
class PlainConsole : public ConsolePanel {
 public:
  PlainConsole() {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel("The search console is not available in this version of Vorlane.");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    note->setEnabled(false);
    layout->addWidget(note);
  }
  void InitControl() override {}
  void setIOManager(IOManager*) override {}
};

}  // namespace

// Fills a fresh shell with a one-entry error log, then saves pictures of the empty main window,
// the window with children, each menu and submenu, the toolbar, and a sheet of the toolbar's
// pictures.
TEST(Screenshots, MainWindowWithChildrenAndMenus) {
  QTemporaryDir logs;
  shelltest::TestShell shell("mainwin_screens");
  shell.context.settings().removeAll();
  // Set as the other main-window tests set it, so the commands shown match theirs.
  shell.context.app().setExcelAvailable(true);
  // The log goes into a temporary folder, so the pictures never read or change a log outside the
  // test.
  shell.linkServer.logFile = logs.filePath("korqbcomv.log");
  QFile log(shell.linkServer.logFile);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  // A heading row and one entry, tab-separated, each line ended by CR LF.
  log.write("TimeStamp\tError Number\tError Description\tClass\tClass Member\r\n"
            "2024-03-04 09:15:02\t-2147220472\tCould not start QuickBooks.\tInterface\tProcess\r\n");
  log.close();

  frmMain window(shell.context, new PlainConsole);
  window.resize(1100, 700);
  showAndSaveScreenshot(window, "frmMain-empty");

  // Two results windows (owners 1 and 2) and the error log. They are arranged, and the first is
  // made active before owner 1's notification, so the export menu and toolbar show that window's
  // lists.
  window.AddChildWindow(new shelltest::FakeResults(1, "Search Results: Invoices"));
  window.AddChildWindow(new shelltest::FakeResults(2, "Search Results: Customers"));
  window.OpenErrorLog();
  window.ArrangeChildWindows();
  window.mdiArea()->setActiveSubWindow(window.mdiArea()->subWindowList().first());
  shell.context.msgInterface()->SendRequestTypeNotification(9, true, "4,11", 1);
  // Turns the invoice print commands on, so the Tools menu in the pictures shows an enabled item.
  shell.context.msgInterface()->SetInvoiceMenu(true);
  showAndSaveScreenshot(window, "frmMain-children");

  // Each menu is popped up at a point relative to the window and saved. Each submenu is hidden
  // after its picture, so the next picture shows only its own menu.
  window.FileMenu()->popup(window.mapToGlobal(QPoint(0, 20)));
  showAndSaveScreenshot(*window.FileMenu(), "frmMain-filemenu");
  window.mnuFile(3)->menu()->popup(window.mapToGlobal(QPoint(200, 80)));
  showAndSaveScreenshot(*window.mnuFile(3)->menu(), "frmMain-exportmenu");
  window.mnuFile(3)->menu()->hide();
  window.mnuFile(1)->menu()->popup(window.mapToGlobal(QPoint(200, 40)));
  showAndSaveScreenshot(*window.mnuFile(1)->menu(), "frmMain-advancedmenu");
  window.mnuFile(1)->menu()->hide();
  window.FileMenu()->hide();
  // Emitted by hand first, so the Windows menu lists the child windows before it is popped up.
  emit window.WindowsMenu()->aboutToShow();
  window.WindowsMenu()->popup(window.mapToGlobal(QPoint(100, 20)));
  showAndSaveScreenshot(*window.WindowsMenu(), "frmMain-windowsmenu");
  window.WindowsMenu()->hide();

  // The toolbar and its pictures, twice their size.
  laBar bar;
  bar.resize(700, 33);
  showAndSaveScreenshot(bar, "laBar");
  // One 72-pixel cell for each of the 11 pictures below, in a single row 72 pixels high, on the
  // grey fill.
  QPixmap sheet(11 * 72, 72);
  sheet.fill(QColor(212, 208, 200));
  QPainter p(&sheet);
  int x = 4;
  for (const char* key : {"hide", "show", "cascade", "vertical", "horizontal", "export", "exportall",
                          "preferences", "excel", "research", "help"}) {
    // Each 32-pixel icon is scaled to 64 and drawn 4 pixels in from its cell's corner; x steps by
    // 72: 4, 76, 148 and so on.
    p.drawPixmap(x, 4, ToolbarIcon(key).pixmap(32, 32).scaled(64, 64));
    x += 72;
  }
  // The painter must be ended before the pixmap is saved.
  p.end();
  EXPECT_TRUE(sheet.save(screenshotFolder() + "/laBar-pictures.png"));
}

TEST(Screenshots, ErrorLogOpenedFromTheMainWindow) {
  QTemporaryDir logs;
  shelltest::TestShell shell("errorlog_screens");
  shell.context.settings().removeAll();
  // The log path is set, but no file is written yet, so the first opening shows the notice.
  shell.linkServer.logFile = logs.filePath("korqbcomv.log");
  frmMain window(shell.context, new PlainConsole);
  window.resize(1100, 700);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  window.OpenErrorLog();  // no log yet: the notice
  showAndSaveScreenshot(window, "frmMain-errorlog-empty");

  QFile log(shell.linkServer.logFile);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write("TimeStamp\tError Number\tError Description\tClass\tClass Member\r\n"
            "2024-03-04 09:15:02\t-2147220472\tCould not start QuickBooks.\tfrmQBRP\tOpenQB\r\n"
            "2024-03-04 09:16:40\t-2147220477\tThe company data file does not exist.\tfrmQBRP\tOpenQB\r\n");
  log.close();
  // Opening again rereads the file, which now has two entries, so the viewer switches from the
  // notice to the list.
  window.OpenErrorLog();  // read again
  showAndSaveScreenshot(window, "frmMain-errorlog-list");
}

TEST(Screenshots, ErrorLogWithLongEntries) {
  QTemporaryDir logs;
  shelltest::TestShell shell("errorlog_long_screens");
  shell.context.settings().removeAll();
  shell.linkServer.logFile = logs.filePath("korqbcomv.log");
  QFile log(shell.linkServer.logFile);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  // Twelve headings. The first entry fills them all, while the others stop early, so the viewer is
  // shown with ragged rows.
  log.write("TimeStamp\tError Number\tError Description\tClass\tClass Member\tRequest Type\tDate "
            "Filter\tFrom Date\tTo Date\tMax Records Returned\tDone\tText\r\n"
            "2026-12-13 09:15:02\t3200\tThe provided edit sequence \"1765617302\" is out-of-date.\t"
            "frmQBRP\tProcessRequest\tInvoices\t0\t\t\t0\tFalse\t<?xml version=\"1.0\"?>\r\n"
            "2026-12-13 09:15:40\t3120\tObject \"1A2B-1765617302\" specified in the request cannot "
            "be found.  QuickBooks error message: Invalid argument.  The specified record does not "
            "exist in the list.\tfrmQBRP\tProcessRequest\tBills\r\n"
            "2026-12-13 09:16:40\t-2147220472\tCould not start QuickBooks.\tfrmQBRP\tOpenQB\r\n");
  log.close();
  // Left at its default size, so the long description does not fit its column.
  frmMain window(shell.context, new PlainConsole);  // at its default size
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.OpenErrorLog();
  showAndSaveScreenshot(window, "frmMain-errorlog-long");

  // The tip over the second entry's description, drawn where it shows over the window.
  QTreeView* list = window.ErrorLog()->lstView();
  QWidget* viewport = list->viewport();
  // Row 1, column 2: the second entry's description, clipped to the visible part of the list. Its
  // centre is the hover point.
  const QRect cell = list->visualRect(list->model()->index(1, 2)).intersected(viewport->rect());
  QHelpEvent hover(QEvent::ToolTip, cell.center(), viewport->mapToGlobal(cell.center()));
  // Sending the help event directly shows the tooltip at once, without waiting for a real hover.
  QApplication::sendEvent(viewport, &hover);
  // grab() captures only the window. The tip is a separate top-level widget, so each visible tip
  // is grabbed on its own and painted where it sits, mapped into the window's coordinates.
  QPixmap picture = window.grab();
  for (QWidget* tip : QApplication::topLevelWidgets()) {
    if (!tip->isVisible() || !tip->inherits("QTipLabel")) continue;
    QPainter painter(&picture);
    painter.drawPixmap(window.mapFromGlobal(tip->mapToGlobal(QPoint(0, 0))), tip->grab());
  }
  EXPECT_TRUE(picture.save(screenshotFolder() + "/frmMain-errorlog-long-tip.png"));
  // The tip is hidden so it does not carry over into later tests.
  QToolTip::hideText();
}

TEST(Screenshots, SmallWindows) {
  QTemporaryDir logs;
  shelltest::TestShell shell("smallwin_screens");
  frmAbout about(shell.context);
  showAndSaveScreenshot(about, "frmAbout");

  // The debug window is given a settings object of its own, separate from the shell's.
  platform::settings::Settings settings("smallwin_screens");
  frmDebug debug(settings);
  debug.setFunctionStart(true);
  debug.setLogAsEvent(true);
  showAndSaveScreenshot(debug, "frmDebug");

  // The path is set before the first viewer is made, but no file exists yet, so that viewer shows
  // its notice. The second viewer is made after the log is written and shows the list.
  shell.linkServer.logFile = logs.filePath("korqbcomv.log");
  frmErrorLog empty(shell.context);
  showAndSaveScreenshot(empty, "frmErrorLog-notice");
  QFile log(shell.linkServer.logFile);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  log.write("TimeStamp\tError Number\tError Description\tClass\r\n"
            "2024-03-04 09:15:02\t-2147220472\tCould not start QuickBooks.\tInterface\r\n"
            "2024-03-04 09:16:40\t-2147220445\tThe company file is in use.\tInterface\r\n");
  log.close();
  frmErrorLog list(shell.context);
  list.resize(520, 200);
  showAndSaveScreenshot(list, "frmErrorLog-list");
}
