#pragma once

#include <QString>

#include <memory>

namespace panelory {

class ConditionalSteps;
class MessageLink;
class WizardContainer;
class WizardSteps;

// One step of a sequence: the panel it shows, the text handed to that panel, and its branch
// conditions. Made only by WizardSteps::Add.
class WizardStep {
 public:
  ~WizardStep();
  WizardStep(const WizardStep&) = delete;
  WizardStep& operator=(const WizardStep&) = delete;

  // Passed straight on to SubSteps.
  void setParentSteps(WizardSteps* value);
  ConditionalSteps* SubSteps() const { return mSubSteps.get(); }
  QString Information() const { return mInformation; }
  void setInformation(const QString& value) { mInformation = value; }
  // The panel's name as given to Add. Renaming does not change the step's key in its sequence.
  QString Name() const { return mName; }
  void setName(const QString& value) { mName = value; }
  // The sequence's running number when the step was added; not its position.
  int Index() const { return mIndex; }

  // Clears the done mark of every condition.
  void ResetConditions();
  // The nested sequence of the first condition that holds, or none.
  WizardSteps* SelectBranch() const;

 private:
  friend class WizardSteps;
  WizardStep(int Index, const QString& Name, const QString& Information, WizardSteps* Parent,
             MessageLink* Link, WizardContainer* Container);

  int mIndex;
  QString mName;
  QString mInformation;
  MessageLink* mLink;
  std::unique_ptr<ConditionalSteps> mSubSteps;
};

}  // namespace panelory
