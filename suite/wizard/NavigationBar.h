#pragma once

#include "NavigationBase.h"

class QPushButton;

namespace panelory {

// The bar of WizardPanel: five plain command buttons packed against the right edge, Help alone at
// the left. Its height is fixed at 285 twips.
class NavigationBar : public NavigationBase {
  Q_OBJECT

 public:
  explicit NavigationBar(QWidget* parent = nullptr);

  int barHeight(int placed) const override;
  QPushButton* button(int Bit) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPushButton* mHelp;
  QPushButton* mCancel;
  QPushButton* mBack;
  QPushButton* mNext;
  QPushButton* mFinish;
};

}  // namespace panelory
