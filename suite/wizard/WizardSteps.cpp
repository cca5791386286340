/*
 * An ordered sequence of steps that drives the wizard. It keeps the current position, counted from
 * 1, where 0 or less means not started. It raises signals the panel answers synchronously, such as
 * ShowStep and Validate, whose bool the handler fills. Forward may hand over to a branch through
 * the link, and Back, Finish and Cancel in a branch hand back to the parent sequence. Add accepts
 * a step only when the container has a page of that name.
 */
#include "panelory/WizardSteps.h"

#include "panelory/ConditionalSteps.h"
#include "panelory/MessageLink.h"
#include "panelory/WizardContainer.h"
#include "panelory/WizardStep.h"

#include "korcom01/Enums.h"
#include "korcom01/ToolBox.h"

#include <QPointer>

namespace panelory {

using namespace korcom01;

namespace {
// Shown when Next is refused by the requirements and no condition gives a text (only the
// percentage failed).
const char* const kMoreOptionsNeeded =
    "You must complete more of the options on this step to continue.";
}  // namespace

// Help starts from the link's remembered setting, and setUseHelp writes it back, so a new branch
// follows the last choice.
WizardSteps::WizardSteps(MessageLink* Link, WizardContainer* Container, QObject* parent)
    : QObject(parent), mUseHelp(Link && Link->InitialUseHelp()), mLink(Link), mContainer(Container) {}

WizardSteps::~WizardSteps() {
  mParentSteps = nullptr;
  mSteps.Clear();
}

void WizardSteps::setUseHelp(bool value) {
  mUseHelp = value;
  if (mLink) mLink->setInitialUseHelp(value);
}

void WizardSteps::ResetAllConditions() {
  for (WizardStep* step : mSteps) step->ResetConditions();
}

void WizardSteps::show(const WizardStep* step) {
  // Copies: a handler may change the steps while the signal runs.
  const QString information = step->Information();
  const QString name = step->Name();
  // Tells whether a ShowStep handler destroyed this sequence; if so, SetNavButtons is skipped.
  const QPointer<WizardSteps> self(this);
  emit ShowStep(information, name);
  if (self) SetNavButtons();
}

// Clears the Done flags under every step first; an empty sequence stops there without moving.
void WizardSteps::Start() {
  ResetAllConditions();
  if (mSteps.Count() < 1) return;
  mStepIndex = 1;
  show(mSteps.Item(1));
}

void WizardSteps::Current() {
  if (mStepIndex <= 0) {
    Start();
    return;
  }
  if (const WizardStep* step = currentStep()) show(step);
}

void WizardSteps::Help() {
  if (const WizardStep* step = currentStep()) {
    const QString name = step->Name();
    emit Help(name);
  }
}

void WizardSteps::Forward() {
  WizardStep* step = currentStep();
  if (!step) return;
  const QPointer<WizardSteps> self(this);
  // valid starts false, so with no handler, or no page of that name, Next is refused.
  bool valid = false;
  const QString name = step->Name();
  emit Validate(name, valid);
  if (!self || !valid) return;
  // The handler may have changed the steps.
  step = currentStep();
  if (!step) return;

  // A condition that holds wins over requirements that are not met.
  if (WizardSteps* branch = step->SelectBranch()) {
    if (mLink) mLink->NewSteps(branch, true);
    return;
  }
  if (!step->SubSteps()->RequirementsMet()) {
    QString text = step->SubSteps()->RequireMentsMessage();
    if (text.isEmpty()) text = QString::fromLatin1(kMoreOptionsNeeded);
    ShowMessage(mLink, text, miInformation);
    return;
  }

  // With three steps, at step 3 this gives 4. Without repeat, the index goes back to 3 and Finish
  // runs; with repeat, it wraps to 1.
  ++mStepIndex;
  if (mStepIndex > mSteps.Count()) {
    if (!mRepeat) {
      mStepIndex = mSteps.Count();
      Finish();
      return;
    }
    mStepIndex = 1;
  }
  if (const WizardStep* next = currentStep()) show(next);
}

// Back is offered in a branch even on its first step, since Back there returns to the parent.
// Finish is offered only on the last step. Next is also offered on a step with branches, or when
// the sequence repeats.
void WizardSteps::SetNavButtons() {
  const WizardStep* step = currentStep();
  if (!step) return;
  ToolBox toolBox;
  int mask = nbCANCEL;
  if (mUseHelp) mask = toolBox.BitWiseAdd(mask, nbHELP);
  if (mParentSteps || mStepIndex > 1) mask = toolBox.BitWiseAdd(mask, nbBACK);
  if (mStepIndex < mSteps.Count()) mask = toolBox.BitWiseAdd(mask, nbNEXT);
  if (mStepIndex == mSteps.Count()) mask = toolBox.BitWiseAdd(mask, nbFINISH);
  if (step->SubSteps()->Count() > 0 || mRepeat) mask = toolBox.BitWiseAdd(mask, nbNEXT);
  emit EnableNavButtons(mask);
}

// Within a sequence Back only moves one step. Leaving a branch sets its index to 0, so showing it
// later through Current starts it over.
void WizardSteps::Back() {
  if (!currentStep()) return;
  if (mStepIndex > 1) {
    --mStepIndex;
    show(currentStep());
    return;
  }
  // The first step: a branch hands back to the step it came from; the root stays where it is.
  if (!mParentSteps) return;
  mStepIndex = 0;
  if (mLink) mLink->NewSteps(mParentSteps, false);
}

// Only the root returns true. A valid last step of a branch raises Done and then hands back to the
// parent.
bool WizardSteps::Finish() {
  const WizardStep* step = currentStep();
  if (!step) return false;
  const QPointer<WizardSteps> self(this);
  bool valid = false;
  const QString name = step->Name();
  emit Validate(name, valid);
  if (!self || !valid) return false;
  // Parent and link are read before Done, because a Done handler may destroy this sequence.
  WizardSteps* parent = mParentSteps;
  MessageLink* link = mLink;
  emit Done();
  if (!parent) return true;
  if (link) link->NewSteps(parent, false);
  return false;
}

// Returns true only in the root; a branch hands control back to its parent instead.
bool WizardSteps::Cancel() {
  if (!mParentSteps) return true;
  if (mLink) mLink->NewSteps(mParentSteps, false);
  return false;
}

void WizardSteps::Clear() { mSteps.Clear(); }

void WizardSteps::Remove(int Position) { mSteps.Remove(Position); }

void WizardSteps::Remove(const QString& Key) { mSteps.Remove(Key); }

// Page names are matched with case here.
bool WizardSteps::panelExists(const QString& Name) const {
  return mContainer && mContainer->PanelNames().contains(Name, Qt::CaseSensitive);
}

// An unknown page is reported through the link, and null is returned. A name already present only
// has its information replaced, keeping its index and branches.
WizardStep* WizardSteps::Add(const QString& Name, const QString& Information) {
  if (!panelExists(Name)) {
    if (mLink) mLink->ReportControlNotFound(Name);
    return nullptr;
  }
  if (WizardStep* step = mSteps.Item(Name)) {
    step->setInformation(Information);
    return step;
  }
  const int index = mSteps.NextIndex();
  return mSteps.Append(std::unique_ptr<WizardStep>(
                           new WizardStep(index, Name, Information, this, mLink, mContainer)),
                       Name);
}

}  // namespace panelory
