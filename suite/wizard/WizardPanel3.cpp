/*
 * Pairs WizardPanelBase with the joined-button bar and forwards every appearance setting to it, so
 * the bar holds the only copy. The constructor starts without help and takes its colours and font
 * from the parent's palette, or from the application's without a parent. It then sets a grey
 * gradient in mode 3, overriding the bar's own starting gradient. The panel paints its own
 * background in the bar's BackColor, so panel and buttons share one colour.
 */
#include "panelory/WizardPanel3.h"

#include "NavigationBar3.h"

#include "platform/widgets/Twips.h"

#include <QApplication>
#include <QPainter>

namespace panelory {

WizardPanel3::WizardPanel3(QWidget* parent)
    : WizardPanelBase(new NavigationBar3(parent), platform::widgets::toPixels(495), parent) {
  const QPalette container = parent ? parent->palette() : QApplication::palette();
  const QColor back = container.color(QPalette::Window);
  const QColor text = container.color(QPalette::WindowText);
  setUseHelp(false);
  setBackColor(back);
  setButtonStyle(7);
  setCaptionStyle(1);
  setFont(parent ? parent->font() : QApplication::font());
  setForeColor(text);
  // Grey 128,128,128 with mode 3 replaces the bar's starting gradient, which is the window colour
  // in mode 4.
  setGradientColor(QColor(128, 128, 128));
  setGradientMode(3);
  setHoverBackColor(back);
  setHoverColorLocks(0);
  setHoverForeColor(text);
}

// The cast holds only because the constructor always passes a NavigationBar3.
NavigationBar3* WizardPanel3::bar() const { return static_cast<NavigationBar3*>(navigationBar()); }

QColor WizardPanel3::BackColor() const { return bar()->BackColor(); }
void WizardPanel3::setBackColor(const QColor& value) {
  bar()->setBackColor(value);
  // The panel repaints as well, since its own background is filled with this colour.
  update();
}
int WizardPanel3::ButtonStyle() const { return bar()->ButtonStyle(); }
void WizardPanel3::setButtonStyle(int value) { bar()->setButtonStyle(value); }
int WizardPanel3::CaptionStyle() const { return bar()->CaptionStyle(); }
void WizardPanel3::setCaptionStyle(int value) { bar()->setCaptionStyle(value); }
QFont WizardPanel3::Font() const { return bar()->Font(); }
void WizardPanel3::setFont(const QFont& value) { bar()->setFont(value); }
QColor WizardPanel3::ForeColor() const { return bar()->ForeColor(); }
void WizardPanel3::setForeColor(const QColor& value) { bar()->setForeColor(value); }
QColor WizardPanel3::GradientColor() const { return bar()->GradientColor(); }
void WizardPanel3::setGradientColor(const QColor& value) { bar()->setGradientColor(value); }
int WizardPanel3::GradientMode() const { return bar()->GradientMode(); }
void WizardPanel3::setGradientMode(int value) { bar()->setGradientMode(value); }
QColor WizardPanel3::HoverBackColor() const { return bar()->HoverBackColor(); }
void WizardPanel3::setHoverBackColor(const QColor& value) { bar()->setHoverBackColor(value); }
int WizardPanel3::HoverColorLocks() const { return bar()->HoverColorLocks(); }
void WizardPanel3::setHoverColorLocks(int value) { bar()->setHoverColorLocks(value); }
QColor WizardPanel3::HoverForeColor() const { return bar()->HoverForeColor(); }
void WizardPanel3::setHoverForeColor(const QColor& value) { bar()->setHoverForeColor(value); }

void WizardPanel3::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), BackColor());
}

}  // namespace panelory
