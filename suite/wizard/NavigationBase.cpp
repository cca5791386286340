/*
 * Keeps the state the three bars share: a bit-to-button map, the last pressed bit, and the mask
 * operations that enable and disable buttons. Enable and Disable walk the five bits in a fixed
 * order and test each against the mask with the tool box. press runs under a wait-cursor guard and
 * records the bit before raising the matching event.
 */
#include "NavigationBase.h"

#include "korcom01/Enums.h"

#include <QAbstractButton>

namespace panelory {

using namespace korcom01;

namespace {
// The order in which the buttons are enabled and disabled.
constexpr int kButtons[] = {nbBACK, nbCANCEL, nbFINISH, nbHELP, nbNEXT};
}  // namespace

// Remembers whether a cursor was explicitly set on the widget, so the destructor can tell
// restoring apart from unsetting.
WaitCursorGuard::WaitCursorGuard(QWidget* widget)
    : mWidget(widget),
      mHadCursor(widget && widget->testAttribute(Qt::WA_SetCursor)),
      mCursor(widget ? widget->cursor() : QCursor()) {
  if (widget) widget->setCursor(Qt::WaitCursor);
}

WaitCursorGuard::~WaitCursorGuard() {
  // QPointer reads null once the widget is destroyed, so nothing is touched then.
  if (!mWidget) return;
  if (mHadCursor) {
    mWidget->setCursor(mCursor);
  } else {
    // Unsetting lets the widget inherit its parent's cursor again, as before the guard.
    mWidget->unsetCursor();
  }
}

NavigationBase::NavigationBase(QWidget* parent) : QWidget(parent) {}

void NavigationBase::SetNavButtons(int NavButtons) {
  // Disabling all five first makes the mask exact rather than additive.
  Enable(0);
  Enable(NavButtons);
}

void NavigationBase::Enable(int EnableButton) {
  for (const int bit : kButtons) {
    if (EnableButton == 0) {
      setButtonEnabled(bit, false);
    } else if (mToolBox.IsIn(EnableButton, bit) == 1) {
      setButtonEnabled(bit, true);
    }
  }
}

void NavigationBase::Disable(int DisableButton) {
  for (const int bit : kButtons) {
    if (DisableButton == 0) {
      setButtonEnabled(bit, true);
    } else if (mToolBox.IsIn(DisableButton, bit) == 1) {
      setButtonEnabled(bit, false);
    }
  }
}

void NavigationBase::addButton(int Bit, QAbstractButton* Button) {
  mButtons.insert(Bit, Button);
  connect(Button, &QAbstractButton::clicked, this, [this, Bit] { press(Bit); });
}

bool NavigationBase::isButtonEnabled(int Bit) const {
  const QAbstractButton* button = buttonAt(Bit);
  return button && button->isEnabled();
}

void NavigationBase::setButtonEnabled(int Bit, bool Enabled) {
  if (QAbstractButton* button = buttonAt(Bit)) button->setEnabled(Enabled);
}

void NavigationBase::press(int Bit) {
  // The guard is created before emitting, so every slot runs under the wait cursor.
  const WaitCursorGuard wait(this);
  // Recorded first, so slots can read ButtonPressed while handling the event.
  mButtonPressed = Bit;
  switch (Bit) {
    case nbBACK: emit ClickBack(); break;
    case nbCANCEL: emit ClickCancel(); break;
    case nbFINISH: emit ClickFinish(); break;
    case nbHELP: emit ClickHelp(); break;
    case nbNEXT: emit ClickNext(); break;
    default: break;
  }
}

}  // namespace panelory
