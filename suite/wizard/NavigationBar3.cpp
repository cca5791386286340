/*
 * Builds five joined buttons in one strip and passes every appearance setting to all of them,
 * reading it back from Help. The constructor takes its starting colours and font from the parent's
 * palette, or from the application's without a parent. On resize, Help and Finish each take a
 * fifth of the width at the two ends. Cancel, Back and Next share the span between Help's join
 * position and Finish's edge offset, each starting at its left neighbour's join position. The bar
 * paints its own background in BackColor.
 */
#include "NavigationBar3.h"

#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include "korcom01/Enums.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>

namespace panelory {

using namespace korcom01;
using platform::widgets::JoinedButton;
using platform::widgets::toPixels;

NavigationBar3::NavigationBar3(QWidget* parent) : NavigationBase(parent) {
  auto make = [this](const char* name, const QString& caption, int bit, int shape) {
    auto* button = new JoinedButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setShape(shape);
    // Keeps the button's current width; resizeEvent sets the widths later.
    button->resize(button->width(), toPixels(450));
    addButton(bit, button);
    return button;
  };
  mHelp = make("cmdHelp", tr("Help"), nbHELP, JoinedButton::bsLEFTEND);
  mCancel = make("cmdCancel", tr("Cancel"), nbCANCEL, JoinedButton::bsMIDDLE);
  mBack = make("cmdBack", tr("Back"), nbBACK, JoinedButton::bsMIDDLE);
  mNext = make("cmdNext", tr("Next"), nbNEXT, JoinedButton::bsMIDDLE);
  mFinish = make("cmdFinish", tr("Finish"), nbFINISH, JoinedButton::bsRIGHTEND);

  const QPalette container = parent ? parent->palette() : QApplication::palette();
  const QColor back = container.color(QPalette::Window);
  const QColor text = container.color(QPalette::WindowText);
  setBackColor(back);
  setGradientColor(back);
  setHoverBackColor(back);
  setForeColor(text);
  setHoverForeColor(text);
  setFont(parent ? parent->font() : QApplication::font());
  // These numbers go to the buttons unchanged; the bar gives them no meaning of its own.
  setButtonStyle(7);
  setCaptionStyle(1);
  setGradientMode(4);
  setHoverColorLocks(0);
}

JoinedButton* NavigationBar3::button(int Bit) const { return static_cast<JoinedButton*>(buttonAt(Bit)); }

template <typename Set>
void NavigationBar3::setAll(Set set) {
  // Help is included, so reading a setting from Help returns what was last written to all five.
  for (JoinedButton* b : {mHelp, mBack, mNext, mCancel, mFinish}) set(b);
}

QColor NavigationBar3::BackColor() const { return mHelp->BackColor(); }
void NavigationBar3::setBackColor(const QColor& value) {
  setAll([&](JoinedButton* b) { b->setBackColor(value); });
  // The bar repaints because paintEvent fills it with this colour.
  update();
}
int NavigationBar3::ButtonStyle() const { return mHelp->ButtonStyle(); }
void NavigationBar3::setButtonStyle(int value) {
  setAll([&](JoinedButton* b) { b->setButtonStyle(value); });
}
int NavigationBar3::CaptionStyle() const { return mHelp->CaptionStyle(); }
void NavigationBar3::setCaptionStyle(int value) {
  setAll([&](JoinedButton* b) { b->setCaptionStyle(value); });
}
QFont NavigationBar3::Font() const { return mHelp->font(); }
void NavigationBar3::setFont(const QFont& value) {
  setAll([&](JoinedButton* b) { b->setFont(value); });
}
QColor NavigationBar3::ForeColor() const { return mHelp->ForeColor(); }
void NavigationBar3::setForeColor(const QColor& value) {
  setAll([&](JoinedButton* b) { b->setForeColor(value); });
}
QColor NavigationBar3::GradientColor() const { return mHelp->GradientColor(); }
void NavigationBar3::setGradientColor(const QColor& value) {
  setAll([&](JoinedButton* b) { b->setGradientColor(value); });
}
int NavigationBar3::GradientMode() const { return mHelp->GradientMode(); }
void NavigationBar3::setGradientMode(int value) {
  setAll([&](JoinedButton* b) { b->setGradientMode(value); });
}
QColor NavigationBar3::HoverBackColor() const { return mHelp->HoverBackColor(); }
void NavigationBar3::setHoverBackColor(const QColor& value) {
  setAll([&](JoinedButton* b) { b->setHoverBackColor(value); });
}
int NavigationBar3::HoverColorLocks() const { return mHelp->HoverColorLocks(); }
void NavigationBar3::setHoverColorLocks(int value) {
  setAll([&](JoinedButton* b) { b->setHoverColorLocks(value); });
}
QColor NavigationBar3::HoverForeColor() const { return mHelp->HoverForeColor(); }
void NavigationBar3::setHoverForeColor(const QColor& value) {
  setAll([&](JoinedButton* b) { b->setHoverForeColor(value); });
}

void NavigationBar3::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), BackColor());
}

void NavigationBar3::resizeEvent(QResizeEvent* event) {
  NavigationBase::resizeEvent(event);
  // A width the buttons cannot take (a bar too narrow) is skipped.
  auto setWidth = [](JoinedButton* b, int w) {
    if (w >= 0) b->resize(w, b->height());
  };
  const int inner = width();
  // Integer division drops the remainder; for a width of 503, each end button gets 100.
  const int fifth = inner / 5;
  setWidth(mHelp, fifth);
  setWidth(mFinish, fifth);
  mHelp->move(0, 0);
  mFinish->move(inner - mFinish->width(), 0);
  // The three middle pieces share what lies between Help and Finish; rounding up lets Next reach
  // under Finish instead of leaving a gap before it.
  const int from = mHelp->x() + mHelp->joinPosition();
  const int to = mFinish->x() - mFinish->edgeOffset();
  // Rounds the three-way split up. For a span of 301 the result is 101, so the pieces reach 303
  // and overlap Finish rather than leave a gap. A negative span gives a negative width, which
  // setWidth skips.
  const int common = (to - from + 2) / 3;
  JoinedButton* left = mHelp;
  for (JoinedButton* b : {mCancel, mBack, mNext}) {
    setWidth(b, common);
    // Placing each piece at its neighbour's join position makes the strip's pieces meet where the
    // left one's shape ends.
    b->move(left->x() + left->joinPosition(), 0);
    left = b;
  }
  // Raising Finish draws it above any part of Next that reaches under it.
  mFinish->raise();
}

}  // namespace panelory
