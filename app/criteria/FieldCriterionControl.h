#pragma once

// One line of a field rule: AND/OR, a column of one request type, an operator and its value. The
// rows of FieldCriteriaPal.

#include "app/criteria/CriterionRow.h"
#include "app/model/FieldCriterion.h"
#include "app/model/View.h"

#include <memory>

namespace vorlane {

// cboDataType offers the columns of the row's request type (RequestType) by their user headings:
// the tag table's rows of that type whose data type code has bit 64, 128 or 32, in table order. A
// numeric column offers the seven number operators, a text column the six text operators and "Is
// Empty", a boolean column "True" and "False"; "Is Empty", "True" and "False" need no value. A new
// row offers no column and no operator until RequestType is set and a column chosen. See
// CriterionRow for what both rows share.
class FieldCriterionControl : public CriterionRow {
  Q_OBJECT

 public:
  explicit FieldCriterionControl(AppContext& Context, QWidget* parent = nullptr);
  ~FieldCriterionControl() override;

  using CriterionRow::Changed;
  using CriterionRow::Clear;
  // The request type whose columns are offered. Setting it refills the column combo (no column
  // chosen afterwards), makes the combo as wide as the widest heading in the row's font plus 315
  // twips, lays the row out and raises Resize. The operator, the rule, Changed and the values are
  // not touched. Without a tag table or toolbox it only empties the combo: no Resize.
  int RequestType() const { return mView.RequestType(); }
  void setRequestType(int value);
  // Shows a stored rule (only read; see CriterionControl::LoadCriterion). The column is the one
  // whose tag row has the rule's Field TagName, so two columns with one heading keep their own
  // rules; only when no column has it, the first column with the Field's heading. Load only rules
  // whose Field is set.
  void LoadFieldCriterion(const vorlane::FieldCriterion& Source);
  using CriterionRow::ContainsData;
  using CriterionRow::AndOr;
  // The row's own rule (not a copy), its AND/OR text, column and operator first taken from the
  // combos. Read it only from a row whose ContainsData is true.
  vorlane::FieldCriterion& FieldCriterion();
  using CriterionRow::LabelCoordinates;
  using CriterionRow::ShowBool;
  using CriterionRow::BackColor;
  using CriterionRow::setBackColor;
  using CriterionRow::ForeColor;
  using CriterionRow::setForeColor;
  using CriterionRow::Font;
  using CriterionRow::setFont;

 signals:
  // RequestType changed the row's width.
  void Resize();

 protected:
  RuleValues& Values() override { return *mRule; }
  void setRuleAndOr(const QString& value) override { mRule->setAndOr(value); }
  void setRuleOperand(int value) override { mRule->setOperand(value); }
  bool RuleContainsData() const override { return mRule->ContainsData(); }
  void FillTypes() override {}
  void TypeChosen() override;
  bool NumericLine() const override;
  void ClearLists() override;

 private:
  // The tag row of the chosen column; null when none is chosen.
  QBXMLTagPtr ChosenColumn() const;

  std::unique_ptr<vorlane::FieldCriterion> mRule;
  View mView;
};

}  // namespace vorlane
