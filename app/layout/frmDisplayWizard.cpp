/*
 * Runs a DisplayWizard inside a modal, fixed-size dialog. The dialog restores its window placement
 * from the "frmDisplayWizard" settings section when made and saves it in done(). The wizard's
 * Finished and Cancel become accept and reject, with ButtonPressed set to 1 or 2. The constructor
 * defines and starts the steps; setDisplayColumns can follow to supply the columns and the
 * caption.
 */
#include "app/layout/frmDisplayWizard.h"

#include "app/layout/DisplayWizard.h"
#include "app/layout/WizardTexts.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/WindowPlacement.h"

#include "panelory/WizardSteps.h"

#include <QResizeEvent>

namespace vorlane {

namespace {
const QString Section = QStringLiteral("frmDisplayWizard");
}  // namespace

frmDisplayWizard::frmDisplayWizard(ShellContext& Context, QWidget* Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      mContext(Context),
      mWizView(new DisplayWizard(Context, this)) {
  setWindowIcon(AppIcon());
  setModal(true);
  setFixedSize(393, 218);
  mWizView->setObjectName(QStringLiteral("wizView"));
  mWizView->setGeometry(rect());
  RestoreWindowPlacement(*this, Context.settings(), Section, pvDIALOG);
  // A placement stored as minimised would open the modal dialog out of sight, so only the
  // minimised flag is dropped.
  if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);

  connect(mWizView, &DisplayWizard::Finished, this, [this] {
    // Set before accept, so ButtonPressed already holds 1 when exec() returns.
    mButtonPressed = 1;
    accept();
  });
  connect(mWizView, &DisplayWizard::Cancel, this, [this] {
    mButtonPressed = 2;
    reject();
  });
  Start();
}

frmDisplayWizard::~frmDisplayWizard() = default;

DisplayColumns* frmDisplayWizard::DisplayColumns() const { return mWizView->DisplayColumns(); }

void frmDisplayWizard::setDisplayColumns(vorlane::DisplayColumns* Columns) {
  mWizView->setDisplayColumns(Columns);
  if (Columns) setWindowTitle(mWizView->FormatText(QStringLiteral("&requesttitle Display Columns")));
}

void frmDisplayWizard::Start() {
  panelory::WizardSteps* steps = mWizView->Steps();
  // Clearing first lets Start be called again without doubling the steps.
  steps->Clear();
  steps->Add(QStringLiteral("ViewColumns"), wizardtexts::ChooseDisplayColumns());
  steps->Add(QStringLiteral("ViewPreview"), wizardtexts::OrderColumns());
  steps->Start();
}

void frmDisplayWizard::done(int result) {
  // done() is the common end of accept, reject and closing the window, so the placement is saved
  // however the dialog ends.
  SaveWindowPlacement(*this, mContext.settings(), Section, pvDIALOG);
  QDialog::done(result);
}

void frmDisplayWizard::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Skipped while minimised, so the wizard keeps the geometry of the normal window.
  if (!isMinimized()) mWizView->setGeometry(rect());
}

}  // namespace vorlane
