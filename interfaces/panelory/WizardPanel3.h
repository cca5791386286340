#pragma once

#include "panelory/WizardPanelBase.h"

#include <QColor>
#include <QFont>

namespace panelory {

class NavigationBar3;

// The wizard panel of this program: its bar is one strip of five joined buttons ("Help",
// "Cancel", "Back", "Next", "Finish"), 495 twips high. The appearance settings are the bar's:
// each getter reads the bar, each setter writes all five buttons. They start with the parent's
// (or the application's) colours and font, ButtonStyle 7, CaptionStyle 1, GradientColor RGB
// 128,128,128, GradientMode 3 and HoverColorLocks 0. BackColor is also the panel's own
// background. The four enumerations are the button's and are passed on as they are.
class WizardPanel3 : public WizardPanelBase {
  Q_OBJECT

 public:
  explicit WizardPanel3(QWidget* parent = nullptr);

  QColor BackColor() const;
  void setBackColor(const QColor& value);
  int ButtonStyle() const;
  void setButtonStyle(int value);
  int CaptionStyle() const;
  void setCaptionStyle(int value);
  // The bar's caption font; the pages keep their own.
  QFont Font() const;
  void setFont(const QFont& value);
  QColor ForeColor() const;
  void setForeColor(const QColor& value);
  QColor GradientColor() const;
  void setGradientColor(const QColor& value);
  int GradientMode() const;
  void setGradientMode(int value);
  QColor HoverBackColor() const;
  void setHoverBackColor(const QColor& value);
  int HoverColorLocks() const;
  void setHoverColorLocks(int value);
  QColor HoverForeColor() const;
  void setHoverForeColor(const QColor& value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  NavigationBar3* bar() const;
};

}  // namespace panelory
