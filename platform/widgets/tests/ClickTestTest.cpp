/*
 * Tests ClickTest, which stores the button, modifiers and place of a mouse press and then judges
 * whether a release counts as a click. The first test checks the matching rules on plain values,
 * the second the state before any press, and the third drives a widget with real Qt mouse events.
 */
#include "platform/widgets/ClickTest.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using platform::widgets::ClickTest;

TEST(ClickTest, ReleaseCountsOnlyWithTheSameButtonStateAndPlace) {
  const QPointF press(100, 50);
  // Places are compared in twips: 0.2 px on each axis is 3 twips and still counts, while 4 twips
  // on one axis does not. Other modifiers must match exactly, but the keypad modifier is ignored.
  const struct {
    const char* name;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QPointF pos;
    bool click;
  } cases[] = {
      {"same place", Qt::LeftButton, Qt::ShiftModifier, press, true},
      {"a fifth of a pixel is 3 twips", Qt::LeftButton, Qt::ShiftModifier, press + QPointF(0.2, -0.2), true},
      {"4 twips", Qt::LeftButton, Qt::ShiftModifier, press + QPointF(4.0 / 15, 0), false},
      {"one pixel down", Qt::LeftButton, Qt::ShiftModifier, press + QPointF(0, 1), false},
      {"other button", Qt::RightButton, Qt::ShiftModifier, press, false},
      {"Shift released", Qt::LeftButton, Qt::NoModifier, press, false},
      {"Ctrl added", Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, press, false},
      {"Alt added", Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier, press, false},
      {"keypad does not count", Qt::LeftButton, Qt::ShiftModifier | Qt::KeypadModifier, press, true},
  };
  ClickTest test;
  // Every case is checked against this one press; the last case expects a click after several
  // misses, so IsClick does not clear the stored state.
  test.StoreMouseState(Qt::LeftButton, Qt::ShiftModifier, press);
  for (const auto& c : cases) EXPECT_EQ(test.IsClick(c.button, c.modifiers, c.pos), c.click) << c.name;
}

TEST(ClickTest, NoClickBeforeAPress) {
  ClickTest test;
  // With no stored press, even a release with no button at the origin is refused.
  EXPECT_FALSE(test.IsClick(Qt::NoButton, Qt::NoModifier, QPointF()));
  EXPECT_FALSE(test.IsClick(Qt::LeftButton, Qt::NoModifier, QPointF()));
}

namespace {
class ClickWidget : public QWidget {
 public:
  ClickTest test;
  int clicks = 0;

 protected:
  // A press stores the event's state, and a release counts as a click only when IsClick accepts
  // it.
  void mousePressEvent(QMouseEvent* event) override { test.StoreMouseState(*event); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (test.IsClick(*event)) ++clicks;
  }
};
}  // namespace

TEST(ClickTest, WorksOnRealMouseEvents) {
  ClickWidget widget;
  widget.resize(100, 100);
  widget.show();
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(widget.clicks, 1);
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // One pixel off is 15 twips, well past the tolerance, so the count stays at 1.
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(11, 10));
  EXPECT_EQ(widget.clicks, 1);
  // The right button with Ctrl counts when press and release match.
  QTest::mousePress(&widget, Qt::RightButton, Qt::ControlModifier, QPoint(20, 20));
  QTest::mouseRelease(&widget, Qt::RightButton, Qt::ControlModifier, QPoint(20, 20));
  EXPECT_EQ(widget.clicks, 2);
}
