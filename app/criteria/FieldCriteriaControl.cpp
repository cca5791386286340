#include "app/criteria/FieldCriteriaControl.h"

#include "app/criteria/CriteriaRules.h"
#include "app/criteria/FieldCriteriaView.h"
#include "app/model/AppContext.h"
#include "app/shell/ShellUtilities.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/CaptionBar.h"

namespace vorlane {

FieldCriteriaControl::FieldCriteriaControl(AppContext& Context, QWidget* parent)
    : CriteriaControlBase(Context, parent),
      criView(new FieldCriteriaView(Context, this)),
      mCaption(QStringLiteral("FieldCriteriaControl")) {
  Initialize(criView, QStringLiteral("Column Name"), mCaption);
  connect(criView, &FieldCriteriaView::Resize, this, &FieldCriteriaControl::Layout);
}

FieldCriteriaControl::~FieldCriteriaControl() = default;

void FieldCriteriaControl::LoadFieldExaminors(const vorlane::FieldExaminors& Tree) {
  criView->LoadFieldExaminors(Tree);
}

int FieldCriteriaControl::RequestType() const { return criView->RequestType(); }

void FieldCriteriaControl::setRequestType(int value) {
  criView->setRequestType(value);
  if (const kordocs::EnumStrings* vocabulary = mContext.enumStrings())
    lblCaption->setCaption(
        vocabulary->RequestTitle(static_cast<kordocs::RequestTypes>(value)) + QLatin1Char(' ') +
        mCaption);
}

QString FieldCriteriaControl::Title() const { return lblCaption->Caption(); }

vorlane::FieldExaminors& FieldCriteriaControl::FieldExaminors() {
  vorlane::FieldExaminors& tree = criView->FieldExaminors();
  const QStringList replaced = criView->DuplicateColumns();
  if (!replaced.isEmpty()) ShowMessage(mContext, Title(), DuplicateColumnsNotice(replaced));
  return tree;
}

}  // namespace vorlane
