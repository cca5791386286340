#pragma once

#include "panelory/MessageBox.h"
#include "panelory/MessageLink.h"
#include "panelory/WizardContainer.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

namespace panelory {

class NavigationBase;
class WizardSteps;

// A wizard: the pages placed in it, one shown per step, above a navigation bar that stays at the
// bottom edge across the full width. It owns the root step sequence and the wizard's MessageLink,
// shows the page of each step, routes the buttons to the sequence now driving, answers the step
// model's questions about pages (validity, help number, branch conditions) and reports the
// outcome through its signals. WizardPanel, WizardPanel2 and WizardPanel3 differ only in their
// bar.
//
// The host places its pages (see IWizardPage) with AddPanel, builds the steps through
// WizardSteps() (Add, conditions, Start) and handles the signals. Esc presses Cancel and F1 Help
// when those buttons are enabled.
class WizardPanelBase : public QWidget, public WizardContainer {
  Q_OBJECT

 public:
  ~WizardPanelBase() override;

  // Places a page: it becomes a child of the panel, after the pages placed before, and stays
  // hidden until a step shows it. A widget that is no page may be placed; nothing fails on it.
  void AddPanel(QWidget* Panel);

  // Whether the sequence now driving offers Help. Setting it also sets the starting value of the
  // sequences this wizard creates afterwards.
  bool UseHelp() const;
  void setUseHelp(bool value);
  // The placed pages in order (those still alive).
  QList<QWidget*> WizardPanels() const;
  // Their names, one Tab apart; empty when nothing is placed.
  QString ControlList() const;
  // Hides every placed page.
  void HideAll();
  // The sequence now driving: the root one until a branch runs.
  panelory::WizardSteps* WizardSteps();
  // Where the wizard's message boxes go; an empty function restores the default box.
  void setMessageBox(MessageBoxFunction Function);
  // The bar's value of the last button pressed.
  int ButtonPressed() const;
  NavigationBase* navigationBar() const { return mBar; }

  QStringList PanelNames() const override;

 signals:
  // Cancel pressed and accepted at the top level.
  void Cancel();
  // Finish pressed and the top-level sequence finished.
  void Finished();
  // Help asked on the step of PanelName; the page's "HelpContextID", or 0.
  void Help(const QString& PanelName, int HelpContextID);
  // A step was added for a name that matches no placed page.
  void ControlNotFound(const QString& ControlName);

 protected:
  // The panel takes the bar as its child; PlacedBarHeight is the bar's height as designed.
  WizardPanelBase(NavigationBase* Bar, int PlacedBarHeight, QWidget* parent);
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* findPanel(const QString& PanelName) const;
  QWidget* firstVisiblePanel() const;
  panelory::WizardSteps* current();
  void useSteps(panelory::WizardSteps* Steps);
  void placePanel(QWidget* Panel) const;
  int barHeight() const;

  // The step model's events.
  void showStep(const QString& Information, const QString& PanelName);
  void validate(const QString& PanelName, bool& IsValid) const;
  void stepHelp(const QString& PanelName);
  void checkPanelCondition(const QString& PanelName, const QString& ControlName,
                           const QVariant& ComparedTo, int Compare, bool& Indicator) const;
  // The bar's events.
  void clickBack();
  void clickNext();
  void clickFinish();
  void clickCancel();
  void clickHelp();

  MessageLink mLink;
  std::unique_ptr<panelory::WizardSteps> mRoot;
  QPointer<panelory::WizardSteps> mCurrent;
  QList<QPointer<QWidget>> mPanels;
  NavigationBase* mBar;
  int mPlacedBarHeight;
};

}  // namespace panelory
