/*
 * Connects a wizard to its host through signals and shows its messages. NewSteps and
 * ReportControlNotFound re-emit their arguments. ConditionCheck collects a yes/no answer from
 * whoever is connected. ShowMessage uses the installed message-box callback, or a modal default
 * box when none is installed.
 */
#include "panelory/MessageLink.h"

#include "platform/waits/SynchronousWait.h"

#include <QApplication>
#include <QMessageBox>

namespace panelory {

void DefaultMessageBox(const QString& Text, MessageIcon Icon) {
  // miExclamation gets the warning icon; every other icon gets the information icon.
  QMessageBox box(Icon == miExclamation ? QMessageBox::Warning : QMessageBox::Information,
                  QString::fromLatin1(kLibraryTitle), Text, QMessageBox::Ok,
                  QApplication::activeWindow());
  platform::waits::RunModal(box);
}

MessageLink::MessageLink(QObject* parent) : QObject(parent) {}

void MessageLink::NewSteps(WizardSteps* Steps, bool FromStart) { emit UseTheseSteps(Steps, FromStart); }

bool MessageLink::ConditionCheck(const QString& PanelName, const QString& ControlName,
                                 const QVariant& ComparedTo, int Compare) {
  bool indicator = false;
  // Slots receive indicator by reference and may set it; with no slot connected the answer stays
  // False.
  emit CheckCondition(PanelName, ControlName, ComparedTo, Compare, indicator);
  return indicator;
}

void MessageLink::ReportControlNotFound(const QString& ControlName) { emit ControlNotFound(ControlName); }

void MessageLink::ShowMessage(const QString& Text, MessageIcon Icon) const {
  if (mMessageBox) {
    mMessageBox(Text, Icon);
  } else {
    DefaultMessageBox(Text, Icon);
  }
}

// A null link still shows the default box, so callers need no link to report a message.
void ShowMessage(const MessageLink* link, const QString& Text, MessageIcon Icon) {
  if (link) {
    link->ShowMessage(Text, Icon);
  } else {
    DefaultMessageBox(Text, Icon);
  }
}

}  // namespace panelory
