/*
 * Fills the data-type palette's rows from an Examinors tree and reads them back into one. Loading
 * reuses row 0 and adds a row for each further criterion. Reading gathers each row's data flag,
 * AND/OR text and criterion, then hands them to RowsToExaminors to rebuild the one tree that the
 * palette owns.
 */
#include "app/criteria/CriteriaPal.h"

#include "app/criteria/CriteriaRules.h"
#include "app/criteria/CriterionControl.h"

namespace vorlane {

CriteriaPal::CriteriaPal(AppContext& Context, QWidget* parent) : CriteriaPalBase(Context, parent) {
  Initialize();
}

CriteriaPal::~CriteriaPal() = default;

void CriteriaPal::LoadExaminors(const vorlane::Examinors& Tree) {
  Clear();
  int row = 0;
  for (const Examinor* branch : Tree) {
    for (const vorlane::Criterion* criterion : branch->Criteria()) {
      // Row 0 already exists after Clear. For example, branches of 2 and 1 criteria end with 3
      // rows.
      if (row > 0) More();
      criView(row)->LoadCriterion(*criterion);
      ++row;
    }
  }
}

vorlane::Examinors& CriteriaPal::Examinors() {
  // The tree is made on the first read and kept; later reads refill the same object.
  if (!mTree) mTree = std::make_unique<vorlane::Examinors>();
  std::vector<RowRule<vorlane::Criterion>> rows;
  for (int i = 0; i < Count(); ++i) {
    CriterionControl* row = criView(i);
    const bool data = row->ContainsData();
    // A row without data gives no criterion pointer; RowsToExaminors skips such rows.
    rows.push_back({data, row->AndOr(), data ? &row->Criterion() : nullptr});
  }
  RowsToExaminors(rows, *mTree);
  return *mTree;
}

CriterionControl* CriteriaPal::criView(int Index) const {
  return static_cast<CriterionControl*>(Row(Index));
}

CriterionRow* CriteriaPal::NewRow() {
  auto* row = new CriterionControl(mContext, this);
  // Each row's edits come out as the palette's Change.
  connect(row, &CriterionControl::Change, this, &CriteriaPal::Change);
  return row;
}

}  // namespace vorlane
