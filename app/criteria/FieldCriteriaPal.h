#pragma once

// The palette of field rules: a stack of FieldCriterionControl rows on the columns of one request
// type, filled from a FieldExaminors tree and read back into one. Only FieldCriteriaView holds one.

#include "app/criteria/CriteriaPalBase.h"
#include "app/model/FieldExaminors.h"

#include <QStringList>

#include <memory>

namespace vorlane {

class FieldCriterionControl;

// See CriteriaPalBase for the rows. A branch of the tree keeps one rule per column: of two rows on
// one column joined by "AND", the later row's rule is kept (DuplicateColumns names such columns).
class FieldCriteriaPal : public CriteriaPalBase {
  Q_OBJECT

 public:
  explicit FieldCriteriaPal(AppContext& Context, QWidget* parent = nullptr);
  ~FieldCriteriaPal() override;

  using CriteriaPalBase::Changed;
  using CriteriaPalBase::Clear;
  // Clears the palette, then shows each criterion of each branch, in order, on a row of its own.
  // Rows added here take row 0's request type.
  void LoadFieldExaminors(const vorlane::FieldExaminors& Tree);
  using CriteriaPalBase::ContainsData;
  // Row 0's request type. Setting it changes row 0 only; rows added later take it over, rows
  // already below row 0 keep theirs.
  int RequestType() const;
  void setRequestType(int value);
  // The rules of the rows as a tree (see RowsToFieldExaminors); the same object on every read.
  vorlane::FieldExaminors& FieldExaminors();
  using CriteriaPalBase::LabelCoordinates;
  using CriteriaPalBase::More;
  using CriteriaPalBase::Less;
  using CriteriaPalBase::Count;
  using CriteriaPalBase::LineHeight;
  using CriteriaPalBase::Font;
  using CriteriaPalBase::setFont;
  using CriteriaPalBase::ForeColor;
  using CriteriaPalBase::setForeColor;

  // The headings of the columns whose rules the last read of FieldExaminors kept only once although
  // more than one row of one AND group used them; empty when none.
  QStringList DuplicateColumns() const { return mDuplicateColumns; }

 signals:
  // Row 0 was refilled for a new request type and the palette laid out again.
  void Resize();

 protected:
  CriterionRow* NewRow() override;
  void RowAdded(CriterionRow* Row) override;

 private:
  // Row Index (from 0).
  FieldCriterionControl* criView(int Index) const;

  std::unique_ptr<vorlane::FieldExaminors> mTree;
  QStringList mDuplicateColumns;
};

}  // namespace vorlane
