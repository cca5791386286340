/*
 * Pairs WizardPanelBase with the toolbar bar, placed 600 twips high in pixels.
 */
#include "panelory/WizardPanel2.h"

#include "NavigationBar2.h"
#include "platform/widgets/Twips.h"

namespace panelory {

using platform::widgets::toPixels;

WizardPanel2::WizardPanel2(QWidget* parent)
    : WizardPanelBase(new NavigationBar2, toPixels(600), parent) {}

}  // namespace panelory
