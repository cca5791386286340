/*
 * Wraps a CriteriaView in the shared caption-and-headers frame of CriteriaControlBase and passes
 * the rule calls through to it. The constructor builds the viewport first, then hands it to
 * Initialize with the "Data Type" header and the starting caption, so the base can lay out around
 * it.
 */
#include "app/criteria/CriteriaControl.h"

#include "app/criteria/CriteriaView.h"
#include "platform/widgets/CaptionBar.h"

namespace vorlane {

CriteriaControl::CriteriaControl(AppContext& Context, QWidget* parent)
    : CriteriaControlBase(Context, parent), criView(new CriteriaView(Context, this)) {
  // Initialize must run after criView exists: it sizes and places the control from the viewport's
  // width and row 0's columns.
  Initialize(criView, QStringLiteral("Data Type"), QStringLiteral("CriteriaControl"));
}

CriteriaControl::~CriteriaControl() = default;

QString CriteriaControl::Caption() const { return lblCaption->Caption(); }

void CriteriaControl::setCaption(const QString& value) { lblCaption->setCaption(value); }

void CriteriaControl::LoadExaminors(const vorlane::Examinors& Tree) { criView->LoadExaminors(Tree); }

vorlane::Examinors& CriteriaControl::Examinors() { return criView->Examinors(); }

void CriteriaControl::setCaptionFont(const QFont& value) {
  CriteriaControlBase::setCaptionFont(value);
  // The base only resizes the bars; laying out again moves the viewport and headers below the new
  // caption height.
  Layout();
}

}  // namespace vorlane
