#pragma once

#include "NavigationBase.h"

#include <QColor>
#include <QFont>

namespace platform::widgets {
class JoinedButton;
}

namespace panelory {

// The bar of WizardPanel3: five joined command buttons "Help", "Cancel", "Back", "Next" and
// "Finish" in one strip across the bar's width, each 450 twips high; Help and Finish take a fifth
// of the width at the ends, the three others share the rest. Its appearance settings are written
// to all five buttons and read from Help; the four enumerations (ButtonStyle, CaptionStyle,
// GradientMode, HoverColorLocks) are passed to the buttons as they are.
class NavigationBar3 : public NavigationBase {
  Q_OBJECT

 public:
  // Starts with the colours and font of the parent (or of the application without one),
  // ButtonStyle 7, CaptionStyle 1, GradientMode 4 and HoverColorLocks 0.
  explicit NavigationBar3(QWidget* parent = nullptr);

  platform::widgets::JoinedButton* button(int Bit) const;

  // The coordinate unit of the bar's inner area; stored only (1, twips, at creation).
  int ScaleMode() const { return mScaleMode; }
  void setScaleMode(int value) { mScaleMode = value; }
  // The buttons' background, also the bar's own.
  QColor BackColor() const;
  void setBackColor(const QColor& value);
  int ButtonStyle() const;
  void setButtonStyle(int value);
  int CaptionStyle() const;
  void setCaptionStyle(int value);
  // The buttons' caption font (not the bar's own widget font).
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
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Applies a setter to all five buttons.
  template <typename Set>
  void setAll(Set set);

  platform::widgets::JoinedButton* mHelp;
  platform::widgets::JoinedButton* mCancel;
  platform::widgets::JoinedButton* mBack;
  platform::widgets::JoinedButton* mNext;
  platform::widgets::JoinedButton* mFinish;
  int mScaleMode = 1;
};

}  // namespace panelory
