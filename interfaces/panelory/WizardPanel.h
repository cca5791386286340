#pragma once

#include "panelory/WizardPanelBase.h"

namespace panelory {

// A wizard panel with a bar of five plain command buttons, "&Help" at the left and "&Cancel",
// "< &Back", "&Next >", "&Finish" packed at the right.
class WizardPanel : public WizardPanelBase {
  Q_OBJECT

 public:
  explicit WizardPanel(QWidget* parent = nullptr);
};

}  // namespace panelory
