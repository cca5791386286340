/*
 * Runs the preferences Wizard inside a modal dialog. defineSteps builds the step tree and starts
 * it. The wizard's Finished and Cancel end the dialog, and every way of rejecting it restores the
 * tag-table layout. The dialog is centred on the owner's screen, or on the primary screen when
 * there is no owner.
 */
#include "app/layout/frmWizard.h"

#include "app/layout/Wizard.h"
#include "app/layout/WizardTexts.h"
#include "app/shell/Pictures.h"

#include "panelory/ConditionalStep.h"
#include "panelory/ConditionalSteps.h"
#include "panelory/WizardStep.h"
#include "panelory/WizardSteps.h"

#include "korcom01/Enums.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

namespace vorlane {

namespace {

void defineSteps(panelory::WizardSteps& steps) {
  // The branch conditions name the ViewOptions buttons by their "optType" name and "Index"
  // property and test them for equality with true.
  steps.Clear();
  steps.Add(QStringLiteral("ViewSelect"), wizardtexts::ChooseType());
  panelory::WizardStep* task = steps.Add(QStringLiteral("ViewOptions"), wizardtexts::ChooseTask());
  // When Add returns no step, the branches are not built and the steps are never started.
  if (!task) return;
  panelory::ConditionalSteps* branches = task->SubSteps();
  panelory::WizardSteps* addRemove =
      branches->Add(QStringLiteral("opttype(0)"), korcom01::ccEQUAL, true, false)->Steps();
  addRemove->Add(QStringLiteral("ViewColumns"), wizardtexts::ChooseColumns());
  addRemove->Add(QStringLiteral("ViewPreview"), wizardtexts::OrderColumns());
  branches->Add(QStringLiteral("opttype(1)"), korcom01::ccEQUAL, true, false)
      ->Steps()
      ->Add(QStringLiteral("ViewPreview"), wizardtexts::OrderColumns());
  steps.Start();
}

}  // namespace

frmWizard::frmWizard(ShellContext& Context, QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      mWizView(new Wizard(Context, this)) {
  setWindowTitle(QStringLiteral("Search Results Preferences"));
  setWindowIcon(AppIcon());
  setModal(true);
  setFixedSize(530, 297);
  mWizView->setObjectName(QStringLiteral("wizView"));
  mWizView->setGeometry(rect());

  const QScreen* screen = Owner && Owner->screen() ? Owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    // With a 1920 x 1040 area at 0,0, the 530 x 297 dialog's corner lands at 960 - 265 = 695, 520
    // - 148 = 372.
    move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
  }

  connect(mWizView, &Wizard::Finished, this, &QDialog::accept);
  connect(mWizView, &Wizard::Cancel, this, &QDialog::reject);
  defineSteps(*mWizView->Steps());
}

frmWizard::~frmWizard() = default;

void frmWizard::reject() {
  // Esc and the close button reach reject without the wizard's Cancel, so the layout is restored
  // here too; after Cancel, this second call only writes the same recorded values again.
  mWizView->RestoreLayout();
  QDialog::reject();
}

void frmWizard::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!isMinimized()) mWizView->setGeometry(rect());
}

}  // namespace vorlane
