#pragma once

// The palette of data-type rules: a stack of CriterionControl rows, filled from an Examinors tree
// and read back into one. Only CriteriaView holds one.

#include "app/criteria/CriteriaPalBase.h"
#include "app/model/Examinors.h"

#include <memory>

namespace vorlane {

class CriterionControl;

// See CriteriaPalBase for the rows. Every row with data gives its own criterion to the tree.
class CriteriaPal : public CriteriaPalBase {
  Q_OBJECT

 public:
  explicit CriteriaPal(AppContext& Context, QWidget* parent = nullptr);
  ~CriteriaPal() override;

  using CriteriaPalBase::Changed;
  using CriteriaPalBase::Clear;
  // Clears the palette, then shows each criterion of each branch, in order, on a row of its own
  // (row 0 first, then rows added by More). An empty tree leaves one empty row.
  void LoadExaminors(const vorlane::Examinors& Tree);
  using CriteriaPalBase::ContainsData;
  // The rules of the rows as a tree (see RowsToExaminors): rows without data are skipped, a row
  // whose AND/OR is "OR" opens a new branch. The palette keeps one tree and refills it on every
  // read, so every read returns the same object: copy it to keep it.
  vorlane::Examinors& Examinors();
  using CriteriaPalBase::LabelCoordinates;
  using CriteriaPalBase::More;
  using CriteriaPalBase::Less;
  using CriteriaPalBase::Count;
  using CriteriaPalBase::LineHeight;
  using CriteriaPalBase::Font;
  using CriteriaPalBase::setFont;
  using CriteriaPalBase::ForeColor;
  using CriteriaPalBase::setForeColor;


 protected:
  CriterionRow* NewRow() override;

 private:
  // Row Index (from 0).
  CriterionControl* criView(int Index) const;

  std::unique_ptr<vorlane::Examinors> mTree;
};

}  // namespace vorlane
