/*
 * Hosts a two-step wizard that edits one rule's display columns through a private View.
 * setDisplayColumns fills the view's tags from the tag table and marks the existing columns. The
 * panels change those tags' sequences. When the wizard's Finished fires, finish writes the shown
 * tags back into the held columns and re-emits Finished.
 */
#include "app/layout/DisplayWizard.h"

#include "app/layout/LayoutWizardSupport.h"
#include "app/layout/ViewColumns.h"
#include "app/layout/ViewPreview.h"
#include "app/model/DisplayColumn.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"

#include "panelory/WizardPanel3.h"

#include <QResizeEvent>

namespace vorlane {

DisplayWizard::DisplayWizard(ShellContext& Context, QWidget* parent)
    : QWidget(parent), mContext(Context), mWizView(new panelory::WizardPanel3(this)) {
  mWizView->setObjectName(QStringLiteral("wizView"));
  // Must be set before the panels receive the view.
  mView.setProtect(true);
  for (ColumnPanel* panel : QList<ColumnPanel*>{new ViewColumns(Context.app()), new ViewPreview(Context.app())}) {
    // Every panel shares this one member View, so the edits made on one step are seen on the next.
    panel->setView(&mView);
    mWizView->AddPanel(panel);
  }
  // Runs after the panels are added, so the help numbers are applied to them; hover text is blue.
  SetUpLayoutWizard(*mWizView, Context, *this, QColor(0, 0, 192));

  connect(mWizView, &panelory::WizardPanelBase::Finished, this, &DisplayWizard::finish);
  connect(mWizView, &panelory::WizardPanelBase::Cancel, this, &DisplayWizard::Cancel);
}

DisplayWizard::~DisplayWizard() { CloseAllHelp(mContext, window()); }

QString DisplayWizard::FormatText(const QString& Text) const {
  // A request type of 0 means no layout is loaded yet.
  if (mView.RequestType() == 0) return Text;
  return ExpandRequestPlaceholders(mContext.app(), &mView, Text);
}

panelory::WizardSteps* DisplayWizard::Steps() { return mWizView->WizardSteps(); }

void DisplayWizard::setDisplayColumns(vorlane::DisplayColumns* Columns) {
  mColumns = Columns;
  if (!Columns) return;
  mView.setRequestType(Columns->RequestType());
  ViewTags& tags = mView.Tags();
  // Cleared on every call, so tags from an earlier rule's request type do not remain.
  tags.Clear();
  if (const QBXMLTags* table = mContext.app().tagTable()) {
    for (const QBXMLTagPtr& row : *table) {
      // Every candidate starts at sequence 0, so nothing is shown until a column marks it.
      if (row->Code() == mView.RequestType()) tags.Add(row)->setSequence(0);
    }
  }
  for (const DisplayColumn* column : *Columns) {
    if (!column->Tag()) continue;
    // Item gives null for a tag outside the loaded rows, so that column is dropped.
    if (ViewTag* tag = tags.Item(column->Tag()->TagName())) {
      tag->setSequence(column->Index());
      tag->setHeading(column->Heading());
    }
  }
}

void DisplayWizard::finish() {
  if (mColumns) {
    // Sorted before the rewrite so Add receives the tags in layout order; tags at sequence 0 are
    // not added.
    mView.Tags().Sort(true);
    mColumns->Clear();
    for (const ViewTag* tag : mView.Tags()) {
      if (tag->Sequence() > 0) mColumns->Add(tag->Tag(), tag->Heading());
    }
  }
  emit Finished();
}

void DisplayWizard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Keeps the wizard filling the whole control on every resize.
  mWizView->setGeometry(0, 0, width(), height());
}

}  // namespace vorlane
