#include "panelory/WizardPanel.h"

#include "NavigationBar.h"
#include "Twips.h"

namespace panelory {

WizardPanel::WizardPanel(QWidget* parent)
    : WizardPanelBase(new NavigationBar, toPixels(285), parent) {}

}  // namespace panelory
