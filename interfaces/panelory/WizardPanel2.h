#pragma once

#include "panelory/WizardPanelBase.h"

namespace panelory {

// A wizard panel with a toolbar of five buttons with images as its bar.
class WizardPanel2 : public WizardPanelBase {
  Q_OBJECT

 public:
  explicit WizardPanel2(QWidget* parent = nullptr);
};

}  // namespace panelory
