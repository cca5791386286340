/*
 * Pairs WizardPanelBase with the classic NavigationBar, placed 285 twips high in pixels.
 */
#include "panelory/WizardPanel.h"

#include "NavigationBar.h"
#include "platform/widgets/Twips.h"

namespace panelory {

using platform::widgets::toPixels;

WizardPanel::WizardPanel(QWidget* parent)
    : WizardPanelBase(new NavigationBar, toPixels(285), parent) {}

}  // namespace panelory
