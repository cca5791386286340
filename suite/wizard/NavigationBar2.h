#pragma once

#include "NavigationBase.h"

class QAction;
class QToolBar;

namespace panelory {

// The bar of WizardPanel2: one toolbar whose buttons carry the keys "Help", "Cancel", "Back",
// "Next" and "Finish" (caption and tooltip the same word) with 32 x 32 images. Its height is the
// toolbar's.
class NavigationBar2 : public NavigationBase {
  Q_OBJECT

 public:
  explicit NavigationBar2(QWidget* parent = nullptr);

  bool isButtonEnabled(int Bit) const override;
  int barHeight(int placed) const override;
  QToolBar* toolBar() const { return mToolBar; }
  // The toolbar button with that key; none for another key.
  QAction* action(const QString& Key) const;

 protected:
  void setButtonEnabled(int Bit, bool Enabled) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // ButtonPressed goes to 0 first; a key of none of the five raises nothing.
  void pressKey(const QString& Key);

  QToolBar* mToolBar;
};

}  // namespace panelory
