#pragma once

#include "panelory/KeyedList.h"

#include <QObject>
#include <QString>

namespace panelory {

class MessageLink;
class WizardContainer;
class WizardStep;

// One step sequence of a wizard: the root sequence, or the nested sequence of a branch condition.
// Each step names a panel placed in the wizard's container. The sequence decides what Next, Back,
// Finish, Cancel and Help do and reports through its signals (direct connections) to the object
// that drives it; it switches to another sequence, tests conditions and reports unknown panels
// through the wizard's MessageLink.
//
// A sequence owns its steps; ParentSteps, the link and the container are plain pointers. The
// wizard panel makes the root sequence with its link and itself as the container; conditions
// make the nested ones. A sequence made without them never finds a panel, so Add refuses every
// step.
//
// Members that need a current step (Current, Forward, Back, Finish, SetNavButtons, Help) do
// nothing, and Finish answers False, while StepIndex names no step. Clear and Remove leave
// StepIndex alone: after changing the steps of a running sequence, Start it again.
//
// The signal Help(PanelName) shares its name with the method Help(); connect to it with
// qOverload<const QString&>(&WizardSteps::Help).
class WizardSteps : public QObject {
  Q_OBJECT

 public:
  explicit WizardSteps(MessageLink* Link = nullptr, WizardContainer* Container = nullptr,
                       QObject* parent = nullptr);
  ~WizardSteps() override;

  // Whether Help is offered. The setter also becomes the starting value of every sequence this
  // wizard creates afterwards (the nested sequences of conditions added later).
  bool UseHelp() const { return mUseHelp; }
  void setUseHelp(bool value);

  // The sequence to return to; none for the root.
  WizardSteps* ParentSteps() const { return mParentSteps; }
  void setParentSteps(WizardSteps* value) { mParentSteps = value; }

  // Clears every condition's done mark below this sequence, then shows step 1 (nothing at all
  // without steps).
  void Start();
  // True at the root; in a branch, returns to the parent's current step and answers False.
  bool Cancel();
  // Shows the current step again; Start when none was shown yet.
  void Current();
  // Raises Help(PanelName) for the current step.
  void Help();
  // Next: validates, enters the first branch whose condition holds, else checks the step's
  // requirements (a message box when they fail), else moves on. Past the last step it wraps
  // with Repeat, or stays and runs Finish.
  void Forward();
  // Raises EnableNavButtons with the mask for the current step.
  void SetNavButtons();
  // One step back without validating; from the first step of a branch, back to the parent's
  // current step. At the root's first step nothing happens.
  void Back();
  // Validates; when valid raises Done, then answers True at the root, or returns to the parent's
  // current step and answers False in a branch.
  bool Finish();

  // Next on the last step wraps to the first.
  bool Repeat() const { return mRepeat; }
  void setRepeat(bool value) { mRepeat = value; }
  // 1-based position of the current step, 0 before the first Start. Setting it shows nothing.
  int StepIndex() const { return mStepIndex; }
  void setStepIndex(int value) { mStepIndex = value; }

  // Removes every step and restarts the running number.
  void Clear();
  // Adds a step for the placed panel of exactly this name, or for a name already here (without
  // regard to case) only replaces its Information. Answers none, after raising the link's
  // ControlNotFound, when no placed panel has that name.
  WizardStep* Add(const QString& Name, const QString& Information);
  // A 1-based position, or a panel name without regard to case; none when there is no such step.
  WizardStep* Item(int Position) const { return mSteps.Item(Position); }
  WizardStep* Item(const QString& Key) const { return mSteps.Item(Key); }
  int Count() const { return mSteps.Count(); }
  // A miss is ignored.
  void Remove(int Position);
  void Remove(const QString& Key);
  KeyedList<WizardStep>::const_iterator begin() const { return mSteps.begin(); }
  KeyedList<WizardStep>::const_iterator end() const { return mSteps.end(); }

  MessageLink* Link() const { return mLink; }
  WizardContainer* Container() const { return mContainer; }
  // Sets Done False on every condition of every step (and so on down the tree).
  void ResetAllConditions();

 signals:
  // Show the panel PanelName, handing it Information.
  void ShowStep(const QString& Information, const QString& PanelName);
  // Set IsValid (False when raised) to the panel's verdict.
  void Validate(const QString& PanelName, bool& IsValid);
  // Never raised.
  void AtEnd();
  // Enable exactly these buttons (a mask of NavigationButtonConstants).
  void EnableNavButtons(int& NavButtons);
  // The sequence finished with a valid last panel.
  void Done();
  void Help(const QString& PanelName);

 private:
  WizardStep* currentStep() const { return mSteps.Item(mStepIndex); }
  bool panelExists(const QString& Name) const;
  void show(const WizardStep* step);

  KeyedList<WizardStep> mSteps;
  int mStepIndex = 0;
  bool mRepeat = false;
  bool mUseHelp = false;
  WizardSteps* mParentSteps = nullptr;
  MessageLink* mLink = nullptr;
  WizardContainer* mContainer = nullptr;
};

}  // namespace panelory
