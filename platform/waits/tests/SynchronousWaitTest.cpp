#include "platform/waits/SynchronousWait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <optional>

#include "testsupport/Eventually.h"
#include "testsupport/QueuedInput.h"

using platform::waits::RunModal;
using platform::waits::SynchronousWait;
using namespace vorlane::test;

namespace {

// A window with a button and a text box, shown, the box holding the focus.
struct Window {
  Window() {
    auto* layout = new QVBoxLayout(&widget);
    layout->addWidget(button = new QPushButton(QStringLiteral("Go"), &widget));
    layout->addWidget(box = new QLineEdit(&widget));
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.activateWindow();
    box->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([this] { return box->hasFocus(); }));
  }
  // Types into the box and clicks the button, as the window system hands input over.
  void useIt() {
    queueKey(box, Qt::Key_A, QStringLiteral("a"));
    queueClick(button);
  }
  QWidget widget;
  QPushButton* button;
  QLineEdit* box;
};

// Turns of the event loop that take the user's input, enough for any queued to be acted on.
void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Turns the wait until `done` holds or five seconds have passed.
bool turnUntil(SynchronousWait& wait, const std::function<bool()>& done) {
  const QDeadlineTimer deadline(5000);
  while (!done() && !deadline.hasExpired()) wait.Turn();
  return done();
}

// Nothing left registered as modal, in the widgets' view or the windows'.
bool noModalLeft() {
  return !QApplication::activeModalWidget() && !QGuiApplication::modalWindow();
}

}  // namespace

TEST(SynchronousWait, InputMadeDuringTheWaitIsDroppedAndTheWindowsGoOn) {
  Window window;
  QSignalSpy clicks(window.button, &QPushButton::clicked);
  int ticks = 0;
  {
    SynchronousWait wait;
    QTimer timer;
    timer.callOnTimeout([&] { ++ticks; });
    timer.start(0);
    window.useIt();
    queueCloseBox(&window.widget);
    for (int i = 0; i < 5; ++i) wait.Turn();
    EXPECT_GT(ticks, 0);
  }
  settle();
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(window.box->text(), "");
  EXPECT_TRUE(window.widget.isVisible());

  // Once the wait is over, input is taken again.
  window.useIt();
  settle();
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(window.box->text(), "a");
}

TEST(SynchronousWait, NestedWaitsDropInputUntilTheOutermostEndsAndTheProgramsOwnCloseGoesOn) {
  Window window;
  QSignalSpy clicks(window.button, &QPushButton::clicked);
  {
    SynchronousWait outer;
    { SynchronousWait inner; }
    window.useIt();
    outer.Turn();
    EXPECT_EQ(clicks.count(), 0);
    window.widget.close();
    EXPECT_FALSE(window.widget.isVisible());
  }
  window.widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.widget));
  window.useIt();
  settle();
  EXPECT_EQ(clicks.count(), 1);
}

// A message box that another event of the wait runs modally (a pop-up of another window) takes
// the user's input as always, while input to the window that was there when the wait began stays
// dropped: before the box, while it is up, in the moment its answer hides it (the same batch of
// input), and after it.
TEST(SynchronousWait, ADialogRunModallyDuringTheWaitTakesInputWhileOlderWindowsStayDeaf) {
  Window window;
  QSignalSpy clicks(window.button, &QPushButton::clicked);
  const std::function<void(QMessageBox&)> answers[] = {
      [](QMessageBox& box) { queueClick(box.button(QMessageBox::Ok)); },
      [](QMessageBox& box) { queueKey(&box, Qt::Key_Return); },
      [](QMessageBox& box) { queueKey(&box, Qt::Key_Escape); },
      [](QMessageBox& box) { queueCloseBox(&box); },
  };
  for (size_t answer = 0; answer < std::size(answers); ++answer) {
    SCOPED_TRACE(testing::Message() << "answer " << answer);
    SynchronousWait wait;
    int result = -1;
    QTimer::singleShot(0, [&] {
      QMessageBox box(QMessageBox::Warning, "Pop-up", "The company file is damaged.",
                      QMessageBox::Ok);
      // Answered once it is up, in one batch with input for the older window; closed by the test
      // when the answer does not reach it.
      QTimer::singleShot(0, &box, [&] {
        window.useIt();
        answers[answer](box);
        window.useIt();
      });
      QTimer::singleShot(3000, &box, [&] { box.done(QMessageBox::Cancel); });
      result = RunModal(box);
    });
    ASSERT_TRUE(turnUntil(wait, [&] { return result != -1; }));
    EXPECT_EQ(result, QMessageBox::Ok) << "the message box took no input";
    EXPECT_TRUE(noModalLeft());

    // The wait goes on, and drops input again.
    window.useIt();
    for (int i = 0; i < 5; ++i) wait.Turn();
  }
  settle();
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(window.box->text(), "");
}

// Whatever opens during the wait takes the user's input, however it is run: a box by RunModal or
// by its own exec(), one made before the wait and shown modally in it (as the main window shows
// its pop-up again and again), a menu by its own exec(). The older window takes none, in the same
// batches of input.
TEST(SynchronousWait, WhatOpensDuringTheWaitTakesInputHoweverItIsRun) {
  Window window;
  QSignalSpy clicks(window.button, &QPushButton::clicked);
  QMessageBox madeBefore(QMessageBox::Warning, "Pop-up", "Made before the wait.", QMessageBox::Ok);

  // Answers the box with a click on its OK once it is up; the test closes it after 3 s.
  const auto answerOk = [&](QMessageBox& box) {
    QTimer::singleShot(0, &box, [&] {
      queueClick(box.button(QMessageBox::Ok));
      window.useIt();
    });
    QTimer::singleShot(3000, &box, [&] { box.done(QMessageBox::Cancel); });
  };
  const std::function<bool()> runs[] = {
      [&] {
        QMessageBox box(QMessageBox::Warning, "Pop-up", "By RunModal.", QMessageBox::Ok);
        answerOk(box);
        return RunModal(box) == QMessageBox::Ok;
      },
      [&] {
        QMessageBox box(QMessageBox::Warning, "Pop-up", "By its own exec().", QMessageBox::Ok);
        answerOk(box);
        return box.exec() == QMessageBox::Ok;
      },
      [&] {
        answerOk(madeBefore);
        return RunModal(madeBefore) == QMessageBox::Ok;
      },
      [&] {
        QMenu menu;
        QAction* first = menu.addAction("First");
        menu.addAction("Second");
        QTimer::singleShot(0, &menu, [&] {
          queueKey(&menu, Qt::Key_Down);
          queueKey(&menu, Qt::Key_Return);
          window.useIt();
        });
        QTimer::singleShot(3000, &menu, [&] { menu.close(); });
        return menu.exec(window.widget.mapToGlobal(QPoint(10, 10))) == first;
      },
  };
  for (size_t run = 0; run < std::size(runs); ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run);
    SynchronousWait wait;
    std::optional<bool> answered;
    QTimer::singleShot(0, [&] { answered = runs[run](); });
    ASSERT_TRUE(turnUntil(wait, [&] { return answered.has_value(); }));
    EXPECT_TRUE(*answered) << "it took no input";
    EXPECT_TRUE(noModalLeft());
  }
  settle();
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(window.box->text(), "");
}

// What an event of a wait or of a modal dialog closes (a pop-up's OK closes every window) is not
// deleted under the code that waits: a window that was there when it began, and its widgets,
// stay until that code has returned to its event loop. A window opened since goes at once, as
// does an object that is no widget (a link handle).
TEST(SynchronousWait, OlderWindowsGoOnlyOnceTheCodeThatWaitedHasReturned) {
  struct Case {
    const char* name;
    std::function<void(const std::function<void()>&)> waitWhile;
  };
  const Case cases[] = {
      {"a wait", [](const std::function<void()>& during) {
         SynchronousWait wait;
         QTimer::singleShot(0, during);
         for (int i = 0; i < 5; ++i) wait.Turn();
       }},
      {"a modal dialog", [](const std::function<void()>& during) {
         QDialog dialog;
         QTimer::singleShot(0, &dialog, [&] {
           during();
           QTimer::singleShot(0, &dialog, &QDialog::accept);
         });
         RunModal(dialog);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* older = new QWidget;
    older->setAttribute(Qt::WA_DeleteOnClose);
    auto* child = new QWidget(older);
    older->show();
    const QPointer<QWidget> olderAlive(older);
    const QPointer<QWidget> childAlive(child);
    const QPointer<QObject> handle(new QObject);
    QPointer<QWidget> opened;
    bool returned = false;
    // A command of the older window: it waits, and meanwhile everything is closed.
    QTimer::singleShot(0, [&] {
      c.waitWhile([&] {
        opened = new QWidget;
        opened->deleteLater();
        handle->deleteLater();
        older->close();
      });
      EXPECT_FALSE(opened) << "a window opened meanwhile waited for the end";
      EXPECT_FALSE(handle) << "an object that is no widget waited for the end";
      ASSERT_TRUE(olderAlive && childAlive) << "the window went under the code that waited";
      EXPECT_FALSE(older->isVisible());
      returned = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return returned; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !olderAlive; })) << "the window never went";
  }
}

// Waits nest: an older window closed during an inner wait, or a frame of a multiple-document area
// closed by the area during it, waits for the outer wait too, and is deleted once the code of the
// outer wait has returned; nothing is deleted twice, nothing is kept for ever.
TEST(SynchronousWait, AWindowClosedInANestedWaitGoesOnceTheOutermostCommandHasReturned) {
  QMainWindow main;
  auto* area = new QMdiArea(&main);
  main.setCentralWidget(area);
  QMdiSubWindow* frame = area->addSubWindow(new QLabel(QStringLiteral("Results")));
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->widget()->setAttribute(Qt::WA_DeleteOnClose);
  main.show();
  auto* older = new QWidget;
  older->setAttribute(Qt::WA_DeleteOnClose);
  older->show();
  const QPointer<QWidget> olderAlive(older);
  const QPointer<QWidget> frameAlive(frame);
  const QPointer<QWidget> contentAlive(frame->widget());
  const auto allThere = [&] { return olderAlive && frameAlive && contentAlive; };
  bool returned = false;
  QTimer::singleShot(0, [&] {
    SynchronousWait outer;
    bool innerReturned = false;
    QTimer::singleShot(0, [&] {
      {
        SynchronousWait inner;
        QTimer::singleShot(0, [&] {
          older->close();
          area->closeAllSubWindows();
        });
        for (int i = 0; i < 5; ++i) inner.Turn();
      }
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      EXPECT_TRUE(allThere()) << "gone under the code of the inner wait";
      innerReturned = true;
    });
    ASSERT_TRUE(turnUntil(outer, [&] { return innerReturned; }));
    for (int i = 0; i < 5; ++i) outer.Turn();
    EXPECT_TRUE(allThere()) << "gone under the code of the outer wait";
    EXPECT_FALSE(older->isVisible());
    EXPECT_FALSE(frame->isVisible());
    returned = true;
  });
  ASSERT_EVENTUALLY(returned);
  ASSERT_EVENTUALLY(!olderAlive && !frameAlive && !contentAlive);
}

// A modal dialog that was up when the wait began stays deaf when the window system hides and
// shows it again (minimized and restored): only a window that opens since takes input.
TEST(SynchronousWait, AModalDialogRestoredDuringTheWaitStaysDeaf) {
  QDialog dialog;
  auto* button = new QPushButton(QStringLiteral("Go"), &dialog);
  (new QVBoxLayout(&dialog))->addWidget(button);
  QSignalSpy clicks(button, &QPushButton::clicked);
  QTimer::singleShot(0, &dialog, [&] {
    // A command of the dialog: it waits, and meanwhile the dialog is minimized and restored.
    {
      SynchronousWait wait;
      dialog.showMinimized();
      EXPECT_TRUE(dialog.isMinimized());
      dialog.showNormal();
      queueClick(button);
      for (int i = 0; i < 5; ++i) wait.Turn();
    }
    settle();
    dialog.accept();
  });
  QTimer::singleShot(5000, &dialog, &QDialog::reject);
  EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
  EXPECT_EQ(clicks.count(), 0) << "the restored dialog took a click made during the wait";
}

// A dialog that refuses a Cancel, with a message box over it.
class Stubborn : public QDialog {
 public:
  void reject() override {}
};

// The program ending: the waits under way return at once, the modal dialogs close innermost first
// as on Cancel (one that refuses is hidden), leaving no modal state behind, and no dialog is shown
// or waited in afterwards. Once the ending is reset, a new run waits and shows as before.
TEST(SynchronousWait, EndingInterruptsTheWaitsAndClosesTheModalDialogsAsOnCancel) {
  const auto reset = qScopeGuard([] { platform::waits::ResetEnding(); });
  Window window;
  SynchronousWait wait;
  int outerResult = -1;
  int innerResult = -1;
  bool turnAfterEnding = true;
  QTimer::singleShot(0, [&] {
    Stubborn outer;
    QTimer::singleShot(0, &outer, [&] {
      QMessageBox inner(QMessageBox::Question, "Question", "Go on?",
                        QMessageBox::Ok | QMessageBox::Cancel, &outer);
      QTimer::singleShot(0, &inner, [&] {
        platform::waits::BeginEnding();
        EXPECT_FALSE(inner.isVisible());
        EXPECT_FALSE(outer.isVisible());
        EXPECT_TRUE(noModalLeft());
      });
      innerResult = RunModal(inner);
      SynchronousWait nested;
      turnAfterEnding = nested.Turn();
    });
    outerResult = RunModal(outer);
  });
  ASSERT_TRUE(turnUntil(wait, [&] { return outerResult != -1 || platform::waits::Ending(); }));
  EXPECT_FALSE(wait.Turn());
  EXPECT_EQ(innerResult, QDialog::Rejected);
  EXPECT_EQ(outerResult, QDialog::Rejected);
  EXPECT_FALSE(turnAfterEnding);
  EXPECT_TRUE(noModalLeft());

  // Nothing more is shown, nor turned.
  QDialog late;
  EXPECT_EQ(RunModal(late), QDialog::Rejected);
  EXPECT_FALSE(late.isVisible());
  int ticks = 0;
  QTimer::singleShot(0, [&] { ++ticks; });
  EXPECT_FALSE(wait.Turn());
  EXPECT_EQ(ticks, 0);

  platform::waits::ResetEnding();
  EXPECT_TRUE(wait.Turn());
  EXPECT_EQ(ticks, 1);
  QTimer::singleShot(0, &late, [&] { late.accept(); });
  EXPECT_EQ(RunModal(late), QDialog::Accepted);
}
