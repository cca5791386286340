/*
 * Builds the data-type viewport around a CriteriaPal made inside the base's area, then gives that
 * palette to the base, which sizes and lays it out.
 */
#include "app/criteria/CriteriaView.h"

#include "app/criteria/CriteriaPal.h"

namespace vorlane {

CriteriaView::CriteriaView(AppContext& Context, QWidget* parent)
    : CriteriaViewBase(parent), criView(new CriteriaPal(Context, Area())) {
  Initialize(criView);
}

CriteriaView::~CriteriaView() = default;

void CriteriaView::LoadExaminors(const vorlane::Examinors& Tree) {
  criView->LoadExaminors(Tree);
  Layout();
}

vorlane::Examinors& CriteriaView::Examinors() { return criView->Examinors(); }

}  // namespace vorlane
