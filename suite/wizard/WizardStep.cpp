/*
 * A step of a sequence: its index, page name, information text and the conditional branches that
 * may follow it. It owns its ConditionalSteps and passes it the parent sequence. SelectBranch asks
 * the link which branch's condition holds on this step's page.
 */
#include "panelory/WizardStep.h"

#include "panelory/ConditionalStep.h"
#include "panelory/ConditionalSteps.h"
#include "panelory/MessageLink.h"
#include "panelory/WizardSteps.h"

namespace panelory {

WizardStep::WizardStep(int Index, const QString& Name, const QString& Information,
                       WizardSteps* Parent, MessageLink* Link, WizardContainer* Container)
    : mIndex(Index),
      mName(Name),
      mInformation(Information),
      mLink(Link),
      mSubSteps(new ConditionalSteps(Link, Container)) {
  setParentSteps(Parent);
}

WizardStep::~WizardStep() = default;

void WizardStep::setParentSteps(WizardSteps* value) { mSubSteps->setParentSteps(value); }

void WizardStep::ResetConditions() {
  for (ConditionalStep* condition : *mSubSteps) condition->setDone(false);
}

// The first condition that holds wins, in the collection's order. No link or no match gives null,
// and Forward then stays in this sequence.
WizardSteps* WizardStep::SelectBranch() const {
  if (!mLink) return nullptr;
  for (const ConditionalStep* condition : *mSubSteps) {
    if (mLink->ConditionCheck(mName, condition->Name(), condition->ComparedTo(), condition->Compare()))
      return condition->Steps();
  }
  return nullptr;
}

}  // namespace panelory
