/*
 * Specializes the shared row for data-type rules: the type combo is filled from the context's
 * comparison type list, choosing a type sets the rule's data type and offers the operators of its
 * kind, and Criterion copies the combos' current state into the row's own rule before handing it
 * out.
 */
#include "app/criteria/CriterionControl.h"

#include "app/criteria/CriteriaRules.h"
#include "app/criteria/ListCanvas.h"
#include "app/model/AppContext.h"
#include "app/model/TCObject.h"
#include "app/model/Text.h"
#include "korcom01/Enums.h"
#include "korcom01/ToolBox.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace vorlane {

CriterionControl::CriterionControl(AppContext& Context, QWidget* parent)
    : CriterionRow(Context, parent), mRule(std::make_unique<vorlane::Criterion>()) {
  Initialize();
}

CriterionControl::~CriterionControl() = default;

void CriterionControl::LoadCriterion(const vorlane::Criterion& Source) {
  LoadRule(Source, Source.AndOr(), Source.Operand(), [this, &Source] {
    const korcom01::ToolBox* toolBox = mContext.toolBox();
    // Without a toolbox an empty text is sought, which leaves the type combo with no entry.
    SelectText(cboDataType, toolBox ? toolBox->TrueCompareTypeString(Source.DataType()) : QString());
  });
}

vorlane::Criterion& CriterionControl::Criterion() {
  ReadAndOrAndOperator();
  // A type text with no list entry leaves the rule's data type unchanged.
  if (const int type = ChosenType()) mRule->setDataType(type);
  return *mRule;
}

void CriterionControl::FillTypes() {
  const TCTypes* types = mContext.compareTypeList();
  {
    const QSignalBlocker blocker(cboDataType);
    cboDataType->clear();
    // Without a list the combo stays empty and no first selection is made.
    if (!types) return;
    for (const TCType* type : *types)
      if (!IsBlank(type->Text())) cboDataType->addItem(type->Text());
  }
  // Select runs TypeChosen and then OperatorChosen, so the first type's operators and its input
  // appear.
  Select(cboDataType, 0);
  Select(cboTrueCompare, 0);
}

void CriterionControl::TypeChosen() {
  if (cboDataType->currentIndex() >= 0) cboTrueCompare->setEnabled(true);
  if (IsBlank(cboDataType->currentText())) return;
  const int type = ChosenType();
  if (type == 0) return;
  mRule->setDataType(type);
  OfferOperators(TypeKind(type), false);
}

// Used by OperatorChosen to choose between the number and the text inputs.
bool CriterionControl::NumericLine() const { return TypeKind(ChosenType()) == korcom01::tcNUMBER; }

void CriterionControl::ClearLists() {
  nbrList->Clear();
  txtList->Clear();
}

int CriterionControl::ChosenType() const {
  const TCTypes* types = mContext.compareTypeList();
  const TCType* type = types ? types->Item(cboDataType->currentText()) : nullptr;
  return type ? type->Value() : 0;
}

}  // namespace vorlane
