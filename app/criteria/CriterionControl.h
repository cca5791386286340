#pragma once

// One line of a data-type rule (a global rule of the search): AND/OR, a comparison data type such
// as "Text" or "Amount", an operator and its value. The rows of CriteriaPal.

#include "app/criteria/CriterionRow.h"
#include "app/model/Criterion.h"

#include <memory>

namespace vorlane {

// cboDataType (1400 twips) offers the comparison data types of the context's list ("Text",
// "Number", "Percent", "Price", "Quantity", "Amount"). A number type offers "Less Than", "Less
// Than or Equal", "Equal", "Greater Than or Equal", "Greater Than", "Between" and "Is In"; "Text"
// offers "Contains", "Is In", "Starts With", "Ends With", "Spelled Like" and "Whole Word". A new row
// shows "Text", "Contains" and the text box, with its rule at data type 128 and operator 130, and
// holds no data until a non-blank text is typed. See CriterionRow for what both rows share.
//
// The context's operator and comparison type lists must be filled before a row is made
// (AppContext::FillLookupLists); without them the combos stay empty.
class CriterionControl : public CriterionRow {
  Q_OBJECT

 public:
  explicit CriterionControl(AppContext& Context, QWidget* parent = nullptr);
  ~CriterionControl() override;

  using CriterionRow::Changed;
  using CriterionRow::Clear;
  // Shows a stored rule: its AND/OR text, data type, operator and values (Source is only read;
  // the row's own rule takes the values). No Change; Changed is false afterwards. A type or
  // operator that is not offered leaves its combo with no entry.
  void LoadCriterion(const vorlane::Criterion& Source);
  using CriterionRow::ContainsData;
  using CriterionRow::AndOr;
  // The row's own rule (not a copy), its AND/OR text, data type and operator first taken from the
  // combos. Read it only from a row whose ContainsData is true.
  vorlane::Criterion& Criterion();
  using CriterionRow::LabelCoordinates;
  using CriterionRow::ShowBool;
  using CriterionRow::BackColor;
  using CriterionRow::setBackColor;
  using CriterionRow::ForeColor;
  using CriterionRow::setForeColor;
  using CriterionRow::Font;
  using CriterionRow::setFont;

 protected:
  RuleValues& Values() override { return *mRule; }
  void setRuleAndOr(const QString& value) override { mRule->setAndOr(value); }
  void setRuleOperand(int value) override { mRule->setOperand(value); }
  bool RuleContainsData() const override { return mRule->ContainsData(); }
  void FillTypes() override;
  void TypeChosen() override;
  bool NumericLine() const override;
  void ClearLists() override;

 private:
  // The comparison data type named by cboDataType's text; 0 when there is none.
  int ChosenType() const;

  std::unique_ptr<vorlane::Criterion> mRule;
};

}  // namespace vorlane
