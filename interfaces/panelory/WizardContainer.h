#pragma once

#include <QStringList>

namespace panelory {

// What the step model asks of the control that holds the wizard's panels: the names of the
// placed panels, in the container's order. The wizard panels implement it; a test driver may.
class WizardContainer {
 public:
  virtual QStringList PanelNames() const = 0;

 protected:
  ~WizardContainer() = default;
};

}  // namespace panelory
