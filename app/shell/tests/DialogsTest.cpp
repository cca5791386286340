/*
 * Tests the shell's dialog windows: frmDialog's buttons, results and layout; ShellDialogs running
 * questions and notices modally and holding back repeated notices; frmMsg ignoring the user's
 * attempts to close it; and frmPopUp's texts and layout. ShowQuestion and ShowMessage return only
 * once their dialog is closed, so tests drive the dialogs from 10 ms timers that poll for the
 * active modal widget.
 */
#include "app/shell/frmDialog.h"
#include "app/shell/frmMsg.h"
#include "app/shell/frmPopUp.h"
#include "platform/widgets/JoinedButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorlane;

namespace {

// Acts on the next modal dialog once it is up (the action must close it).
void whenModal(std::function<void(frmDialog&)> action) {
  // The timer has no parent, so it outlives this function and keeps polling while the modal call
  // runs its own event loop. It deletes itself once it has found the dialog.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    // activeModalWidget is null until the dialog is up, so ticks before then do nothing.
    if (auto* dialog = qobject_cast<frmDialog*>(QApplication::activeModalWidget())) {
      // The timer is stopped before the action runs, so a tick during the action's nested event
      // processing cannot run the action twice.
      timer->stop();
      timer->deleteLater();
      action(*dialog);
    }
  });
  timer->start();
}

void userClose(QWidget& window) {
  QCloseEvent close;
  // A spontaneous close event looks like the user's close box rather than a call to close(), which
  // is the difference the frmMsg test checks.
  QSpontaneKeyEvent::setSpontaneous(&close);
  QCoreApplication::instance()->notify(&window, &close);  // sendEvent would clear the flag
}

}  // namespace

TEST(frmDialog, CancelShowsOnlyWhenTheBitOfTwoIsSet) {
  const struct {
    int value;
    bool cancel;
  } cases[] = {{0, false}, {1, false}, {4, false}, {2, true}, {3, true}, {6, true}};
  for (const auto& c : cases) {
    frmDialog dialog;
    dialog.setAdditionalButtons(c.value);
    dialog.show();
    EXPECT_EQ(dialog.cmdCancel()->isVisible(), c.cancel) << c.value;
    EXPECT_EQ(dialog.cmdCancel()->isEnabled(), c.cancel) << c.value;
    EXPECT_TRUE(dialog.cmdOk()->isVisible());
  }
  frmDialog dialog;  // no value hides Cancel again
  dialog.setAdditionalButtons(2);
  dialog.setAdditionalButtons(0);
  dialog.show();
  EXPECT_TRUE(dialog.cmdCancel()->isVisible());
}

TEST(frmDialog, ButtonsHideTheWindowAndTellWhichWasPressed) {
  const struct {
    const char* how;
    int result;
  } cases[] = {{"ok", 1}, {"cancel", 2}, {"escape", 5}, {"close box", 5}, {"return", 1}};
  for (const auto& c : cases) {
    frmDialog dialog;
    dialog.setAdditionalButtons(2);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.ButtonPressed(), 5);
    const QString how = c.how;
    if (how == "ok") QTest::mouseClick(dialog.cmdOk(), Qt::LeftButton);
    if (how == "cancel") QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
    if (how == "escape") QTest::keyClick(&dialog, Qt::Key_Escape);
    if (how == "close box") userClose(dialog);
    // Return is sent to the OK button itself, not to the dialog.
    if (how == "return") QTest::keyClick(dialog.cmdOk(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible()) << c.how;
    EXPECT_EQ(dialog.ButtonPressed(), c.result) << c.how;
  }
}

TEST(frmDialog, DesignLayoutWithCancelJoinedToOk) {
  frmDialog dialog;
  dialog.setAdditionalButtons(2);
  dialog.setMessage("Short.");
  dialog.show();
  // Width 323 is the label's 237 plus the picture's 86; OK ends at 234 + 89 = 323 across and 67 +
  // 30 = 97 down, the window's own size.
  EXPECT_EQ(dialog.size(), QSize(323, 97));
  EXPECT_EQ(dialog.cmdOk()->geometry(), QRect(234, 67, 89, 30));
  // Cancel touches OK with no gap: its right edge plus one is OK's x.
  EXPECT_EQ(dialog.cmdCancel()->geometry().right() + 1, dialog.cmdOk()->x());
  EXPECT_EQ(dialog.cmdCancel()->y(), dialog.cmdOk()->y());
  EXPECT_EQ(dialog.imgView()->geometry(), QRect(237, 0, 86, 60));
  EXPECT_EQ(dialog.lblInfo()->geometry(), QRect(0, 0, 237, 60));
}

TEST(frmDialog, ALongMessageMakesTheWindowTallerAndBreaksAtCr) {
  frmDialog dialog;
  const QString message =
      "Resetting your Vorlane database will remove all default, user-defined column headings.  "
      "The application defaults will be used instead.\rAre you sure you need to reset the "
      "Vorlane database?";
  dialog.setMessage(message);
  dialog.show();
  // The \r in the text becomes a single \n in Message().
  EXPECT_EQ(dialog.Message().count('\n'), 1);
  EXPECT_EQ(dialog.Message().count('\r'), 0);
  EXPECT_GT(dialog.height(), 97);
  const QLabel* label = dialog.lblInfo();
  // The label is at least as tall as its text needs at its width, and it ends above the OK button.
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  EXPECT_LE(label->geometry().bottom(), dialog.cmdOk()->y());
}

TEST(ShellDialogs, QuestionAndNoticeRunModallyAndReturnTheButton) {
  ShellDialogs dialogs;
  whenModal([](frmDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Update Vorlane Database");
    EXPECT_EQ(dialog.cmdOk()->Caption(), "Yes");
    EXPECT_EQ(dialog.cmdCancel()->Caption(), "No");
    QTest::mouseClick(dialog.cmdCancel(), Qt::LeftButton);
  });
  EXPECT_EQ(dialogs.ShowQuestion("Update Vorlane Database", "Update?", 2, "Yes", "No"), 2);

  whenModal([](frmDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
  // Escape answers a question with 5, as it does on a bare frmDialog.
  EXPECT_EQ(dialogs.ShowQuestion("c", "m", 2), 5);

  bool shown = false;
  whenModal([&shown](frmDialog& dialog) {
    shown = true;
    EXPECT_FALSE(dialog.cmdCancel()->isVisible());
    EXPECT_EQ(dialog.Message(), "Nothing to export.");
    QTest::mouseClick(dialog.cmdOk(), Qt::LeftButton);
  });
  dialogs.ShowMessage("Export", "Nothing to export.");
  // ShowMessage returned only after the scripted OK click, which proves the notice ran modally.
  EXPECT_TRUE(shown);
}

TEST(ShellDialogs, ANoticeUpOrJustShownIsNotShownAgain) {
  ShellDialogs dialogs;
  // Every notice is answered: noted, then OK; while the first is up, whileFirstUp runs.
  QStringList shown;
  std::function<void()> whileFirstUp;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* notice = qobject_cast<frmDialog*>(QApplication::activeModalWidget());
    // The "answered" property keeps the 10 ms timer from queuing a second click on a notice whose
    // click is still pending.
    if (!notice || notice->property("answered").toBool()) return;
    notice->setProperty("answered", true);
    shown << notice->windowTitle() + ": " + notice->Message();
    QPointer<frmDialog> up(notice);
    // The click runs after this tick. It is dropped if the notice is gone, either through the
    // context object or through `up`. `first` is fixed when queued, so only the first notice runs
    // whileFirstUp.
    QTimer::singleShot(0, notice, [&, up, first = shown.size() == 1] {
      if (first && whileFirstUp) whileFirstUp();
      if (up) QTest::mouseClick(up->cmdOk(), Qt::LeftButton);
    });
  });
  answer.start();

  // While a notice is up, the same one again (a timer's, say) is not stacked on it.
  whileFirstUp = [&] {
    // Both calls happen inside the first notice's event loop; neither adds to `shown`.
    dialogs.ShowMessage("Export", "The disk is full.");
    dialogs.ShowMessage("Export", "The disk is full.");
  };
  dialogs.ShowMessage("Export", "The disk is full.");
  EXPECT_EQ(shown, QStringList({"Export: The disk is full."}));

  // Just shown, and the user has done nothing since: not again. Another caption or text is
  // another notice.
  dialogs.ShowMessage("Export", "The disk is full.");
  dialogs.ShowMessage("Export", "The folder is gone.");
  dialogs.ShowMessage("Save", "The disk is full.");
  EXPECT_EQ(shown, QStringList({"Export: The disk is full.", "Export: The folder is gone.",
                                "Save: The disk is full."}));

  // Once the user has pressed a key, the same notice is shown again.
  QWidget somewhere;
  somewhere.show();
  // A key press in any window counts as the user doing something, which lets the same notice
  // through again.
  QTest::keyClick(&somewhere, Qt::Key_A);
  dialogs.ShowMessage("Export", "The disk is full.");
  // Four: the three earlier notices plus this repeat.
  EXPECT_EQ(shown.size(), 4);
}

TEST(frmMsg, RefusesTheUsersCloseButNotTheProgramsOwn) {
  frmMsg notice;
  notice.setWindowTitle("Set All Invoices Listed To Print");
  notice.setMessage("Please wait, while Vorlane processes your request.");
  notice.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&notice));
  // The close box, Escape and Alt+F4 all leave the notice up.
  userClose(notice);
  EXPECT_TRUE(notice.isVisible());
  QTest::keyClick(&notice, Qt::Key_Escape);
  EXPECT_TRUE(notice.isVisible());
  QTest::keyClick(&notice, Qt::Key_F4, Qt::AltModifier);
  EXPECT_TRUE(notice.isVisible());
  EXPECT_EQ(notice.lblInfo()->geometry(), notice.rect());
  // close() from the program returns true and hides it.
  EXPECT_TRUE(notice.close());
  EXPECT_FALSE(notice.isVisible());
}

TEST(frmPopUp, ShowsMessageAndSolutionWithTheTitle) {
  // The title passed to the constructor wins over the later setWindowTitle.
  frmPopUp popUp("Vorlane 2004");
  popUp.setWindowTitle("something else");
  popUp.setMessage("Could not start QuickBooks.");
  popUp.setSolution("Start QuickBooks.\r\nThen try again.");
  popUp.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&popUp));
  EXPECT_EQ(popUp.windowTitle(), "Vorlane 2004");
  EXPECT_EQ(popUp.txtMessage()->toPlainText(), "Could not start QuickBooks.");
  // \r\n in the solution becomes \n.
  EXPECT_EQ(popUp.txtSolution()->toPlainText(), "Start QuickBooks.\nThen try again.");
  EXPECT_TRUE(popUp.txtMessage()->isReadOnly());
  // Layout: two boxes share what the button leaves; the button is centred at the bottom.
  const int w = popUp.width();
  const int h = popUp.height();
  // The button takes a 33-pixel strip at the bottom, and the message box takes half of what is
  // left: a height of 233 gives a 100-high box. w / 2 − 44 centres the 89-wide button.
  EXPECT_EQ(popUp.txtMessage()->geometry(), QRect(0, 0, w, (h - 33) / 2));
  EXPECT_EQ(popUp.txtSolution()->geometry().bottom() + 1, h - 33);
  EXPECT_EQ(popUp.cmdOK()->geometry(), QRect(w / 2 - 44, h - 33, 89, 33));
  QTest::mouseClick(popUp.cmdOK(), Qt::LeftButton);
  EXPECT_FALSE(popUp.isVisible());
}

TEST(frmPopUp, EmptySolutionAndALongMessageThatScrolls) {
  frmPopUp popUp("Vorlane 2004");
  QString message;
  // Forty lines overflow the message box, so its scroll bar gets a positive maximum.
  for (int i = 0; i < 40; ++i) message += QString("Line %1 of the error.\r\n").arg(i);
  popUp.setMessage(message);
  popUp.setSolution("");
  popUp.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&popUp));
  EXPECT_EQ(popUp.txtSolution()->toPlainText(), "");
  EXPECT_GT(popUp.txtMessage()->verticalScrollBar()->maximum(), 0);
  // Escape closes the pop-up.
  QTest::keyClick(&popUp, Qt::Key_Escape);
  EXPECT_FALSE(popUp.isVisible());
}
