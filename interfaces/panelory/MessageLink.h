#pragma once

#include "panelory/MessageBox.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace panelory {

class WizardSteps;

// The relay between the step objects of one wizard and the object that drives it (the wizard
// panel). Every sequence, step and condition of one wizard shares one link. It also holds what
// belongs to the wizard as a whole: the initial UseHelp of sequences created later, and the
// function that shows the library's message boxes.
//
// The events run on direct connections; a handler writes its answer into the by-reference
// argument.
class MessageLink : public QObject {
  Q_OBJECT

 public:
  explicit MessageLink(QObject* parent = nullptr);

  // Raises UseTheseSteps(Steps, FromStart).
  void NewSteps(WizardSteps* Steps, bool FromStart = false);
  // Raises CheckCondition with Indicator False and answers what the handler left in it.
  bool ConditionCheck(const QString& PanelName, const QString& ControlName,
                      const QVariant& ComparedTo, int Compare);
  // Raises ControlNotFound(ControlName).
  void ReportControlNotFound(const QString& ControlName);

  // The UseHelp a new sequence of this wizard starts with; any sequence's setUseHelp sets it.
  bool InitialUseHelp() const { return mInitialUseHelp; }
  void setInitialUseHelp(bool value) { mInitialUseHelp = value; }

  // An empty function restores DefaultMessageBox.
  void setMessageBox(MessageBoxFunction function) { mMessageBox = std::move(function); }
  void ShowMessage(const QString& Text, MessageIcon Icon) const;

 signals:
  void UseTheseSteps(panelory::WizardSteps* Steps, bool FromStart);
  void CheckCondition(const QString& PanelName, const QString& ControlName,
                      const QVariant& ComparedTo, int Compare, bool& Indicator);
  void ControlNotFound(const QString& ControlName);

 private:
  bool mInitialUseHelp = false;
  MessageBoxFunction mMessageBox;
};

// Shows through the link's function, or the default box when there is no link.
void ShowMessage(const MessageLink* link, const QString& Text, MessageIcon Icon);

}  // namespace panelory
