#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtPlugin>

namespace panelory {

// What a wizard panel asks of each page placed in it. A page is a QWidget that either implements
// this interface (with Q_INTERFACES(panelory::IWizardPage)) or offers the same members by name:
// a writable property "Information", a readable property "IsValid", and the Q_INVOKABLE methods
// ClickBack(), ClickFinish() and QList<QObject*> WizardControls(). A placed widget that offers
// neither is hidden and resized like the others, is never valid, ignores Back and Finish and has
// no controls.
//
// The wizard also reads the page's objectName() (a step names its page exactly, letter case
// included) and the dynamic property "HelpContextID" (0 when absent). A page's controls are
// matched by objectName(), followed by "(" Index ")" when the control has a dynamic property
// "Index" (a member of a group of like controls, such as "optType(1)").
class IWizardPage {
 public:
  virtual ~IWizardPage() = default;

  // Called each time a step naming this page is shown, before the page is made visible.
  virtual void setInformation(const QString& Information) = 0;
  // Asked on Next and Finish; False keeps the step (the page shows its own reason).
  virtual bool IsValid() = 0;
  // Called on the visible page before the wizard moves back.
  virtual void ClickBack() = 0;
  // Called on the visible page before the wizard validates and finishes.
  virtual void ClickFinish() = 0;
  // The page's own controls that branch conditions may test.
  virtual QList<QObject*> WizardControls() = 0;
};

}  // namespace panelory

#define PaneloryIWizardPage_iid "org.vorlane.panelory.IWizardPage/1"
Q_DECLARE_INTERFACE(panelory::IWizardPage, PaneloryIWizardPage_iid)
