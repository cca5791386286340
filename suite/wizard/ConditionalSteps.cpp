/*
 * Holds a wizard's conditional branches: each ConditionalStep pairs a named condition with a
 * WizardSteps branch of its own, and ConditionalSteps keeps them in a name-keyed collection and
 * judges whether enough of them are done. A condition becomes done through setDone or when its
 * branch emits Done, and clearing it resets every condition inside its branch. RequirementsMet and
 * RequireMentsMessage read the same required flags and clipped minimum count, so the message lists
 * the open required conditions and that count.
 */
#include "panelory/ConditionalSteps.h"

#include "panelory/ConditionalStep.h"
#include "panelory/MessageLink.h"
#include "panelory/WizardSteps.h"

namespace panelory {

namespace {
// True when the text holds something besides spaces.
bool hasText(const QString& text) {
  for (const QChar c : text) {
    if (c != QLatin1Char(' ')) return true;
  }
  return false;
}
}  // namespace

// ---- ConditionalStep

ConditionalStep::ConditionalStep(int Index, const QString& Name, int Compare,
                                 const QVariant& ComparedTo, bool Required, WizardSteps* Parent,
                                 MessageLink* Link, WizardContainer* Container)
    : mIndex(Index),
      mName(Name),
      mCompare(Compare),
      mComparedTo(ComparedTo),
      mRequired(Required),
      mLink(Link),
      mSteps(new WizardSteps(Link, Container)) {
  // The branch points back to the steps that own this condition, as given at construction;
  // setParentSteps can repoint it later.
  mSteps->setParentSteps(Parent);
  // A finished branch marks its condition done without opening the branch again.
  QObject::connect(mSteps.get(), &WizardSteps::Done, mSteps.get(), [this] { mDone = true; },
                   Qt::DirectConnection);
}

ConditionalStep::~ConditionalStep() = default;

void ConditionalStep::ShowRequiredMessage() const {
  ShowMessage(mLink, mRequiredMessage, miExclamation);
}

void ConditionalStep::setParentSteps(WizardSteps* value) { mSteps->setParentSteps(value); }

// Clearing the flag resets every condition in the branch so that it has to be answered again.
// Setting it passes the branch to the link as the new steps; with no link, setting only records
// the flag.
void ConditionalStep::setDone(bool value) {
  mDone = value;
  if (!value) {
    mSteps->ResetAllConditions();
  } else if (mLink) {
    mLink->NewSteps(mSteps.get(), true);
  }
}

// ---- ConditionalSteps

ConditionalSteps::ConditionalSteps(MessageLink* Link, WizardContainer* Container)
    : mLink(Link), mContainer(Container) {}

ConditionalSteps::~ConditionalSteps() { mConditions.Clear(); }

void ConditionalSteps::Clear() { mConditions.Clear(); }

void ConditionalSteps::Remove(int Position) { mConditions.Remove(Position); }

void ConditionalSteps::Remove(const QString& Key) { mConditions.Remove(Key); }

ConditionalStep* ConditionalSteps::Add(const QString& Name, int Compare, const QVariant& ComparedTo,
                                       bool Required) {
  // Adding a name that already exists updates its compare, value and required flag in place and
  // returns the same object, so names stay unique and the branch and its done state are kept.
  if (ConditionalStep* condition = mConditions.Item(Name)) {
    condition->mCompare = Compare;
    condition->mComparedTo = ComparedTo;
    condition->mRequired = Required;
    return condition;
  }
  // A new condition takes the collection's next index and the parent steps and container held at
  // this moment.
  const int index = mConditions.NextIndex();
  return mConditions.Append(
      std::unique_ptr<ConditionalStep>(new ConditionalStep(
          index, Name, Compare, ComparedTo, Required, mParentSteps, mLink, mContainer)),
      Name);
}

// Any required condition left open fails the check at once. Otherwise the done count must reach
// mNumberRequired, clipped to the number of conditions, and the done share must reach
// mPercentRequired. With 4 conditions and 1 done, a minimum of 2 fails, while a 25 percent
// requirement passes. With no conditions the share is 0, so only a percent requirement of 0 or
// less lets the check pass.
bool ConditionalSteps::RequirementsMet() const {
  const int count = Count();
  const int needed = mNumberRequired <= count ? mNumberRequired : count;
  bool met = true;
  int done = 0;
  for (const ConditionalStep* condition : mConditions) {
    if (condition->Done()) ++done;
    if (condition->Required() && !condition->Done()) met = false;
  }
  if (met) {
    if (done < needed) met = false;
    const double percent = count > 0 ? double(done) / double(count) * 100.0 : 0.0;
    if (percent < mPercentRequired) met = false;
  }
  return met;
}

// Joins the messages of open required conditions with carriage returns, then, when a minimum count
// is set, adds the clipped count after a blank line. hasText keeps separators off the front when
// nothing came before.
QString ConditionalSteps::RequireMentsMessage() const {
  QString text;
  for (const ConditionalStep* condition : mConditions) {
    if (!condition->Required() || condition->Done()) continue;
    if (hasText(text)) text += QLatin1Char('\r');
    text += condition->RequiredMessage();
  }
  if (mNumberRequired > 0) {
    const int needed = mNumberRequired <= Count() ? mNumberRequired : Count();
    if (hasText(text)) text += QStringLiteral("\r\r");
    text += QStringLiteral("You must select at least %1 option(s) to continue.").arg(needed);
  }
  return text;
}

}  // namespace panelory
