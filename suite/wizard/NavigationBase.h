#pragma once

#include "korcom01/ToolBox.h"

#include <QCursor>
#include <QHash>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace panelory {

// Shows the wait cursor over a widget for as long as it lives, then gives back the cursor the
// widget had, however the guarded code ends (and nothing when the widget is gone by then).
class WaitCursorGuard {
 public:
  explicit WaitCursorGuard(QWidget* widget);
  ~WaitCursorGuard();
  WaitCursorGuard(const WaitCursorGuard&) = delete;
  WaitCursorGuard& operator=(const WaitCursorGuard&) = delete;

 private:
  QPointer<QWidget> mWidget;
  bool mHadCursor;
  QCursor mCursor;
};

// What the three navigation bars share: enabling the five buttons from a mask of
// NavigationButtonConstants and reporting clicks. Each click runs under the wait cursor, with
// ButtonPressed set to the button's bit before its event is raised.
class NavigationBase : public QWidget {
  Q_OBJECT

 public:
  // Exactly the buttons of the mask enabled, the others disabled; bits beyond the five are
  // ignored.
  void SetNavButtons(int NavButtons);
  // Enables the buttons of the mask and leaves the others; 0 disables all five.
  void Enable(int EnableButton);
  // Disables the buttons of the mask and leaves the others; 0 enables all five.
  void Disable(int DisableButton);
  // The bit of the last button pressed; 0 before any.
  int ButtonPressed() const { return mButtonPressed; }

  // Whether the button with that bit is enabled (False for an unknown bit).
  virtual bool isButtonEnabled(int Bit) const;
  // The height the bar takes when the panel places it at the given height.
  virtual int barHeight(int placed) const { return placed; }

 signals:
  void ClickBack();
  void ClickCancel();
  void ClickFinish();
  void ClickHelp();
  void ClickNext();

 protected:
  explicit NavigationBase(QWidget* parent);
  virtual void setButtonEnabled(int Bit, bool Enabled);
  // A click of the button with that bit (0 or an unknown bit raises nothing).
  void press(int Bit);
  // Makes Button the one with that bit: enabled by the masks, its clicks pressing the bit.
  void addButton(int Bit, QAbstractButton* Button);
  QAbstractButton* buttonAt(int Bit) const { return mButtons.value(Bit); }

  korcom01::ToolBox mToolBox;

 private:
  int mButtonPressed = 0;
  QHash<int, QAbstractButton*> mButtons;
};

}  // namespace panelory
