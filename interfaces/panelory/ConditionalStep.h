#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace panelory {

class MessageLink;
class WizardContainer;
class WizardSteps;

// One branch condition: a control on the step's panel (Name), a comparison (a CompareConstants
// code) and a value, and the nested sequence run when it holds. Made only by
// ConditionalSteps::Add.
class ConditionalStep {
 public:
  ~ConditionalStep();
  ConditionalStep(const ConditionalStep&) = delete;
  ConditionalStep& operator=(const ConditionalStep&) = delete;

  // Next may not move on while a required condition is not done.
  bool Required() const { return mRequired; }
  void setRequired(bool value) { mRequired = value; }
  QString RequiredMessage() const { return mRequiredMessage; }
  void setRequiredMessage(const QString& value) { mRequiredMessage = value; }
  // RequiredMessage in the wizard's message box, with an exclamation icon.
  void ShowRequiredMessage() const;
  // Passed straight on as the nested sequence's ParentSteps.
  void setParentSteps(WizardSteps* value);
  // True once the nested sequence finished. Setting True opens the branch (the driver starts
  // the nested sequence); setting False clears the done marks of the whole tree below.
  bool Done() const { return mDone; }
  void setDone(bool value);
  int Index() const { return mIndex; }
  // The control identifier: a control's name, or name "(" index ")" for a control array member.
  QString Name() const { return mName; }
  WizardSteps* Steps() const { return mSteps.get(); }
  int Compare() const { return mCompare; }
  QVariant ComparedTo() const { return mComparedTo; }

 private:
  friend class ConditionalSteps;
  ConditionalStep(int Index, const QString& Name, int Compare, const QVariant& ComparedTo,
                  bool Required, WizardSteps* Parent, MessageLink* Link,
                  WizardContainer* Container);

  int mIndex;
  QString mName;
  int mCompare;
  QVariant mComparedTo;
  bool mRequired;
  QString mRequiredMessage;
  bool mDone = false;
  MessageLink* mLink;
  std::unique_ptr<WizardSteps> mSteps;
};

}  // namespace panelory
