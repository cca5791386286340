/*
 * Tests JoinedButton in a shown window: which inputs raise clicked(), how two joined pieces are
 * placed side by side, what an out-of-range shape becomes, and that the hover back colour is
 * painted while the mouse is over the button.
 */
#include "platform/widgets/JoinedButton.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using platform::widgets::JoinedButton;

TEST(JoinedButton, MouseKeysAndAccessKeyClickIt) {
  QWidget window;
  auto* button = new JoinedButton(QStringLiteral("&Go"), &window);
  button->setGeometry(10, 10, 80, 30);
  window.show();
  window.activateWindow();
  // Key and access-key input reach the button only once the window is active, so the test waits
  // for that first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy clicked(button, &JoinedButton::clicked);

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 1);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(clicked.count(), 2);
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 3);
  QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);  // the access key clicks after a flash
  // The access-key click comes after keyClick has returned, so the count is polled for up to 10
  // seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 4; }, 10000));

  // A disabled button ignores the mouse, so the count stays at 4.
  button->setEnabled(false);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicked.count(), 4);
}

TEST(JoinedButton, JoinedPiecesMeetEdgeToEdge) {
  // The placement rule of a two-piece strip: left piece's left = right piece's left + edge
  // offset - left piece's width.
  QWidget window;
  JoinedButton ok(QStringLiteral("OK"), &window);
  JoinedButton cancel(QStringLiteral("Cancel"), &window);
  ok.setShape(JoinedButton::bsRIGHTEND);
  cancel.setShape(JoinedButton::bsLEFTEND);
  ok.setGeometry(200, 60, 89, 30);
  cancel.resize(89, 30);
  // With the right piece at x 200, an offset of 0 and a left piece 89 wide, the left piece goes to
  // 111, so its last column 199 touches the right piece's first column, 200.
  cancel.move(ok.x() + ok.edgeOffset() - cancel.width(), ok.y());
  EXPECT_EQ(cancel.geometry().right() + 1, ok.geometry().left());
  EXPECT_EQ(cancel.x() + cancel.joinPosition(), ok.x());
}

TEST(JoinedButton, ShapeOutOfRangeIsAButtonOnItsOwn) {
  JoinedButton button;
  for (int shape : {0, 1, 2, 3}) {
    button.setShape(shape);
    EXPECT_EQ(button.Shape(), shape);
  }
  // Any value outside 0 to 3, such as 7, reads back as bsSTANDALONE and is not kept.
  button.setShape(7);
  EXPECT_EQ(button.Shape(), JoinedButton::bsSTANDALONE);
}

TEST(JoinedButton, HoverColoursPaintUnderTheMouse) {
  QWidget window;
  window.resize(200, 100);
  auto* button = new JoinedButton(QStringLiteral("Hover"), &window);
  button->setGeometry(10, 10, 100, 40);
  button->setBackColor(Qt::white);
  button->setHoverBackColor(QColor(0xC0, 0xC0, 0xC0));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint probe(50, 5);  // above the caption, inside the face
  const QColor plain = button->grab().toImage().pixelColor(probe);
  // A synthetic enter event sets the hover state without moving the real mouse, and the grabbed
  // face then shows HoverBackColor.
  QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
  QCoreApplication::sendEvent(button, &enter);
  EXPECT_TRUE(button->isHovered());
  const QColor hovered = button->grab().toImage().pixelColor(probe);
  EXPECT_EQ(plain, QColor(Qt::white));
  EXPECT_EQ(hovered, QColor(0xC0, 0xC0, 0xC0));
  // A leave event clears the hover state again.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(button, &leave);
  EXPECT_FALSE(button->isHovered());
}
