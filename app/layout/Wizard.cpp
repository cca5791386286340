/*
 * Hosts the four column panels over a shared View and, when made, records each tag-table row's
 * Sequence and stored heading. The panels change rows through that View; finish writes only the
 * rows that differ from the record, grouped by request type, through the IOManager. Cancel, a
 * failed write and destruction all call RestoreLayout, which puts the record back unless mStored
 * shows the layout was saved.
 */
#include "app/layout/Wizard.h"

#include "app/database/IOManager.h"
#include "app/layout/LayoutWizardSupport.h"
#include "app/layout/ViewColumns.h"
#include "app/layout/ViewOptions.h"
#include "app/layout/ViewPreview.h"
#include "app/layout/ViewSelect.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"

#include "panelory/WizardPanel3.h"

#include <QMap>
#include <QResizeEvent>

#include <memory>

namespace vorlane {

Wizard::Wizard(ShellContext& Context, QWidget* parent)
    : QWidget(parent), mContext(Context), mWizView(new panelory::WizardPanel3(this)) {
  mWizView->setObjectName(QStringLiteral("wizView"));
  AppContext& app = Context.app();
  if (const QBXMLTags* table = app.tagTable()) {
    for (const QBXMLTagPtr& row : *table)
      mOpening.append({row, row->Sequence(), row->StoredUserHeading()});
  }

  for (ColumnPanel* panel : QList<ColumnPanel*>{new ViewSelect(app), new ViewColumns(app),
                                                 new ViewOptions(app), new ViewPreview(app)}) {
    // All panels share mView, so the tags ViewSelect loads are the ones the later pages edit.
    panel->setView(&mView);
    mWizView->AddPanel(panel);
  }
  SetUpLayoutWizard(*mWizView, Context, *this, QColor(0, 0, 255));

  connect(mWizView, &panelory::WizardPanelBase::Finished, this, &Wizard::finish);
  connect(mWizView, &panelory::WizardPanelBase::Cancel, this, [this] {
    RestoreLayout();
    emit Cancel();
  });
}

Wizard::~Wizard() {
  CloseAllHelp(mContext, window());
  RestoreLayout();
}

panelory::WizardSteps* Wizard::Steps() { return mWizView->WizardSteps(); }

void Wizard::RestoreLayout() {
  // After a stored Finish the rows hold the saved values; this guard keeps the destructor from
  // reverting them.
  if (mStored) return;
  for (const Opening& opening : mOpening) {
    opening.row->setSequence(opening.sequence);
    opening.row->setUserHeading(opening.heading);
  }
}

void Wizard::followRows() {
  mView.setProtect(true);
  for (ViewTag* tag : mView.Tags()) {
    if (!tag->Tag()) continue;
    tag->setSequence(tag->Tag()->Sequence());
    tag->setHeading(tag->Tag()->UserHeading());
  }
  mView.setProtect(false);
}

void Wizard::finish() {
  QString reason;
  bool stored;
  {
    // The scope ends the wait cursor before any message box can appear.
    const WaitCursor wait(this);
    stored = store(reason);
  }
  if (stored) {
    mStored = true;
    emit Finished();
    return;
  }
  RestoreLayout();
  // RestoreLayout reverts the rows first, then followRows brings the view's tags into line so the
  // pages show the reverted values.
  followRows();
  ShowMessage(mContext.app(), ShellContext::Title(),
              QStringLiteral("The column layout was not saved.\r\r") + reason);
}

bool Wizard::store(QString& Reason) {
  // One list per request type: a list is keyed by the rows' paths, which request types share.
  QMap<int, std::shared_ptr<ViewTags>> changed;
  for (const Opening& opening : mOpening) {
    const QBXMLTag& row = *opening.row;
    // A row recorded at Sequence 3 and now at 0 is written; one with the same Sequence and stored
    // heading is left out.
    if (row.Sequence() == opening.sequence && row.StoredUserHeading() == opening.heading) continue;
    std::shared_ptr<ViewTags>& tags = changed[row.Code()];
    if (!tags) {
      tags = std::make_shared<ViewTags>();
      tags->setProtect(true);
    }
    ViewTag* entry = tags->Add(opening.row);
    entry->setSequence(row.Sequence());
    entry->setHeading(row.StoredUserHeading());
  }
  QList<const ViewTags*> lists;
  for (const std::shared_ptr<ViewTags>& tags : changed) lists << tags.get();

  IOManager* manager = mContext.ioManager();
  if (!manager) {
    Reason = QStringLiteral("The database is not open.");
    return false;
  }
  if (manager->UpdateTags(lists)) return true;
  // A write that went through is followed by the reload, which replaces the rows: when that
  // reload failed it has told the user already, and the layout is stored all the same.
  const QBXMLTags* table = mContext.app().tagTable();
  // A reload is recognised by the first recorded row no longer being the table's item for its key,
  // or by the table being gone; with nothing recorded this cannot be told, so the error is
  // reported.
  if (!mOpening.isEmpty() && (!table || table->Item(mOpening.first().row->Key()) != mOpening.first().row))
    return true;
  const platform::jet::Error& error = manager->LastError();
  // The reason reads as the error number in parentheses, then its description.
  Reason = QStringLiteral("(%1) %2").arg(error.Number).arg(error.Description);
  return false;
}

void Wizard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  mWizView->setGeometry(0, 0, width(), height());
}

}  // namespace vorlane
