#pragma once

#include "panelory/KeyedList.h"

#include <QString>
#include <QVariant>

namespace panelory {

class ConditionalStep;
class MessageLink;
class WizardContainer;
class WizardSteps;

// The branch conditions of one step (its SubSteps), tested in the order added when the user
// presses Next, and the requirements checked when none of them holds.
class ConditionalSteps {
 public:
  ~ConditionalSteps();
  ConditionalSteps(const ConditionalSteps&) = delete;
  ConditionalSteps& operator=(const ConditionalSteps&) = delete;

  // How many conditions must be done (at most Count counts).
  int NumberRequired() const { return mNumberRequired; }
  void setNumberRequired(int value) { mNumberRequired = value; }
  // The share of the conditions, in percent, that must be done.
  double PercentRequired() const { return mPercentRequired; }
  void setPercentRequired(double value) { mPercentRequired = value; }
  // Every required condition done, at least min(NumberRequired, Count) done, and at least
  // PercentRequired of them done (never met above 0 without conditions).
  bool RequirementsMet() const;
  // The RequiredMessage of each required condition not done, one CR apart; then, when
  // NumberRequired > 0, two CRs and "You must select at least n option(s) to continue.".
  QString RequireMentsMessage() const;
  // Handed to the conditions added afterwards.
  void setParentSteps(WizardSteps* value) { mParentSteps = value; }
  WizardSteps* ParentSteps() const { return mParentSteps; }
  // Stored for the caller; the library does not use it.
  bool Done() const { return mDone; }
  void setDone(bool value) { mDone = value; }

  // Removes every condition and restarts the running number.
  void Clear();
  // Adds a condition on the control identifier Name, or for an identifier already here (without
  // regard to case) replaces its Compare, ComparedTo and Required only. No check is made that
  // such a control exists.
  ConditionalStep* Add(const QString& Name, int Compare, const QVariant& ComparedTo,
                       bool Required = false);
  ConditionalStep* Item(int Position) const { return mConditions.Item(Position); }
  ConditionalStep* Item(const QString& Key) const { return mConditions.Item(Key); }
  int Count() const { return mConditions.Count(); }
  // A miss is ignored.
  void Remove(int Position);
  void Remove(const QString& Key);
  KeyedList<ConditionalStep>::const_iterator begin() const { return mConditions.begin(); }
  KeyedList<ConditionalStep>::const_iterator end() const { return mConditions.end(); }

 private:
  friend class WizardStep;
  ConditionalSteps(MessageLink* Link, WizardContainer* Container);

  KeyedList<ConditionalStep> mConditions;
  int mNumberRequired = 0;
  double mPercentRequired = 0;
  bool mDone = false;
  WizardSteps* mParentSteps = nullptr;
  MessageLink* mLink;
  WizardContainer* mContainer;
};

}  // namespace panelory
