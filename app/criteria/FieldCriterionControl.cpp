/*
 * A rule row on the columns of one request type. setRequestType fills the column combo and mView's
 * tag list in step, so combo entry i is tag item i + 1; ChosenColumn, TypeChosen and the load all
 * map through that. The row owns its rule, which receives the chosen column when one is selected
 * and again on every read.
 */
#include "app/criteria/FieldCriterionControl.h"

#include "app/criteria/CriteriaRules.h"
#include "app/criteria/ListCanvas.h"
#include "app/model/AppContext.h"
#include "korcom01/Enums.h"
#include "platform/widgets/Twips.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QSignalBlocker>

#include <algorithm>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::toTwips;

FieldCriterionControl::FieldCriterionControl(AppContext& Context, QWidget* parent)
    : CriterionRow(Context, parent), mRule(std::make_unique<vorlane::FieldCriterion>()) {
  // Set before Initialize so that the first layout uses 2400 twips; setRequestType later replaces
  // this width.
  cboDataType->resize(toPixels(2400), cboDataType->height());
  Initialize();
}

FieldCriterionControl::~FieldCriterionControl() = default;

void FieldCriterionControl::setRequestType(int value) {
  mView.setRequestType(value);
  // The tag list is emptied along with the combo so that the two stay index for index.
  mView.Tags().Clear();
  // Blocking Qt's signals keeps the clear and the refill from running the selection handler; the
  // blocker is lifted only after the selection is set to none.
  QSignalBlocker blocker(cboDataType);
  cboDataType->clear();
  const QBXMLTags* table = mContext.tagTable();
  // Without a table or toolbox the combo stays empty and no layout or Resize follows.
  if (!table || !mContext.toolBox()) return;
  const QFontMetrics metrics(Font());
  int widest = 0;
  for (const QBXMLTagPtr& row : *table) {
    // Rows of other request types, and rows whose data type code ColumnKind maps to 0, are
    // skipped.
    if (row->Code() != value || ColumnKind(row->DataTypeCode()) == 0) continue;
    mView.Tags().Add(row);
    // The heading's width in twips in the row's font. With the 315 added below, a heading 1800
    // twips wide gives a combo 2115 twips wide.
    widest = std::max(widest, toTwips(metrics.horizontalAdvance(row->UserHeading())));
    cboDataType->addItem(row->UserHeading());
  }
  // Filled entries leave Qt's combo at entry 0; the row's stays at none.
  cboDataType->setCurrentIndex(-1);
  cboDataType->resize(toPixels(widest + 315), cboDataType->height());
  blocker.unblock();
  Layout();
  emit Resize();
}

void FieldCriterionControl::LoadFieldCriterion(const vorlane::FieldCriterion& Source) {
  LoadRule(Source, Source.AndOr(), Source.Operand(), [this, &Source] {
    const QBXMLTagPtr& field = Source.Field();
    Select(cboDataType, -1);
    if (!field) return;
    for (int at = 0; at < cboDataType->count(); ++at) {
      // Tag items count from 1, so entry at is item at + 1.
      const ViewTag* column = mView.Tags().Item(at + 1);
      // Matching the TagName without regard to case keeps apart two columns that share one
      // heading.
      if (column && column->TagName().compare(field->TagName(), Qt::CaseInsensitive) == 0) {
        Select(cboDataType, at);
        return;
      }
    }
    // The fallback by heading: SelectText first selects no entry, then picks the first exact
    // match.
    SelectText(cboDataType, field->UserHeading());
  });
}

vorlane::FieldCriterion& FieldCriterionControl::FieldCriterion() {
  // The combos are read first so that the returned rule carries the current AND/OR text and
  // operator.
  ReadAndOrAndOperator();
  if (QBXMLTagPtr column = ChosenColumn()) mRule->setField(column);
  return *mRule;
}

void FieldCriterionControl::TypeChosen() {
  // This also runs for Select(-1) during Clear and loads; with no entry the operator combo is left
  // as it is.
  if (cboDataType->currentIndex() < 0) return;
  cboTrueCompare->setEnabled(true);
  const QBXMLTagPtr column = ChosenColumn();
  if (!column) return;
  mRule->setField(column);
  OfferOperators(ColumnKind(column->DataTypeCode()), true);
}

bool FieldCriterionControl::NumericLine() const {
  const QBXMLTagPtr column = ChosenColumn();
  // Only a column of the number kind makes "Is In" show nbrList.
  return column && ColumnKind(column->DataTypeCode()) == korcom01::tcNUMBER;
}

void FieldCriterionControl::ClearLists() {
  // This row clears the text list before the number list.
  txtList->Clear();
  nbrList->Clear();
}

QBXMLTagPtr FieldCriterionControl::ChosenColumn() const {
  // With no entry, currentIndex is -1 and item 0 is asked for; a null result then means no column.
  const ViewTag* column = mView.Tags().Item(cboDataType->currentIndex() + 1);
  return column ? column->Tag() : QBXMLTagPtr();
}

}  // namespace vorlane
