#include "platform/waits/SynchronousWait.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "testsupport/QueuedInput.h"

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
