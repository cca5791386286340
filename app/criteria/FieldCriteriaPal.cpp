/*
 * Fills field-rule rows from a FieldExaminors tree and reads them back into one tree object that
 * is kept between reads. Row 0 holds the request type, and RowAdded copies it to every row added
 * later. Of the rows' Resize signals, only row 0's is forwarded, and only after the palette's own
 * layout.
 */
#include "app/criteria/FieldCriteriaPal.h"

#include "app/criteria/CriteriaRules.h"
#include "app/criteria/FieldCriterionControl.h"

namespace vorlane {

FieldCriteriaPal::FieldCriteriaPal(AppContext& Context, QWidget* parent)
    : CriteriaPalBase(Context, parent) {
  Initialize();
}

FieldCriteriaPal::~FieldCriteriaPal() = default;

void FieldCriteriaPal::LoadFieldExaminors(const vorlane::FieldExaminors& Tree) {
  // Clear leaves one row, so the first criterion goes into row 0 and each later one into a row
  // made by More, which takes row 0's request type.
  Clear();
  int row = 0;
  for (const FieldExaminor* branch : Tree) {
    for (const vorlane::FieldCriterion* criterion : branch->FieldCriteria()) {
      if (row > 0) More();
      criView(row)->LoadFieldCriterion(*criterion);
      ++row;
    }
  }
}

int FieldCriteriaPal::RequestType() const { return criView(0)->RequestType(); }

void FieldCriteriaPal::setRequestType(int value) { criView(0)->setRequestType(value); }

vorlane::FieldExaminors& FieldCriteriaPal::FieldExaminors() {
  if (!mTree) mTree = std::make_unique<vorlane::FieldExaminors>();
  // Each entry carries whether the row holds data, its AND/OR text and, only with data, its rule.
  // FieldCriterion is asked for only then, because reading it also writes the combos into the
  // rule.
  std::vector<RowRule<vorlane::FieldCriterion>> rows;
  for (int i = 0; i < Count(); ++i) {
    FieldCriterionControl* row = criView(i);
    const bool data = row->ContainsData();
    rows.push_back({data, row->AndOr(), data ? &row->FieldCriterion() : nullptr});
  }
  // The same tree object is refilled in place, so references taken on earlier reads see the new
  // rules.
  mDuplicateColumns = RowsToFieldExaminors(rows, *mTree);
  return *mTree;
}

FieldCriterionControl* FieldCriteriaPal::criView(int Index) const {
  return static_cast<FieldCriterionControl*>(Row(Index));
}

CriterionRow* FieldCriteriaPal::NewRow() {
  auto* row = new FieldCriterionControl(mContext, this);
  connect(row, &FieldCriterionControl::Change, this, &FieldCriteriaPal::Change);
  connect(row, &FieldCriterionControl::Resize, this, [this, row] {
    // Only row 0 sizes the palette.
    if (Count() == 0 || row != Row(0)) return;
    Layout();
    emit Resize();
  });
  return row;
}

void FieldCriteriaPal::RowAdded(CriterionRow* Row) {
  static_cast<FieldCriterionControl*>(Row)->setRequestType(RequestType());
}

}  // namespace vorlane

