/*
 * Holds a FieldCriteriaPal in the base's scroll area and passes its members through to it.
 */
#include "app/criteria/FieldCriteriaView.h"

#include "app/criteria/FieldCriteriaPal.h"

namespace vorlane {

FieldCriteriaView::FieldCriteriaView(AppContext& Context, QWidget* parent)
    : CriteriaViewBase(parent), criView(new FieldCriteriaPal(Context, Area())) {
  Initialize(criView);
  // The palette's Resize lays the viewport out before it is raised on, so the control above lays
  // out with the new size.
  connect(criView, &FieldCriteriaPal::Resize, this, [this] {
    Layout();
    emit Resize();
  });
}

FieldCriteriaView::~FieldCriteriaView() = default;

int FieldCriteriaView::RequestType() const { return criView->RequestType(); }

void FieldCriteriaView::setRequestType(int value) { criView->setRequestType(value); }

void FieldCriteriaView::LoadFieldExaminors(const vorlane::FieldExaminors& Tree) {
  criView->LoadFieldExaminors(Tree);
  // A load can change the number of rows, so the viewport is laid out again.
  Layout();
}

vorlane::FieldExaminors& FieldCriteriaView::FieldExaminors() { return criView->FieldExaminors(); }

QStringList FieldCriteriaView::DuplicateColumns() const { return criView->DuplicateColumns(); }

}  // namespace vorlane
