/*
 * Holds the widgets and behaviour both rule rows share: AND/OR, type and operator combos, and five
 * value inputs stacked at one place, of which only the one the chosen operator needs is shown. A
 * subclass supplies the rule through Values and the type hooks, and must call Initialize from its
 * own constructor to bind the inputs to that rule and fill the combos. A type choice runs
 * TypeChosen, then OfferOperators, then OperatorChosen, which sets the rule's operand and shows
 * one input. Edits write straight into the rule's values and raise Change unless mLoading marks a
 * load or clear.
 */
#include "app/criteria/CriterionRow.h"

#include "app/criteria/CriteriaRules.h"
#include "app/criteria/InputRules.h"
#include "app/criteria/ListCanvas.h"
#include "app/criteria/NarrowComboBox.h"
#include "app/criteria/txtRange.h"
#include "app/model/AppContext.h"
#include "app/model/RuleValues.h"
#include "app/model/TCObject.h"
#include "app/model/Text.h"
#include "app/shell/ShellUtilities.h"
#include "korcom01/ToolBox.h"
#include "platform/widgets/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// One line's height in twips; Layout later sizes every part to the AND/OR combo's actual height.
constexpr int kLineTwips = 315;
// The width shared by all value inputs, which all sit at the same place.
constexpr int kInputTwips = 2445;

// Takes a combo that is already made, so that a NarrowComboBox goes through the same setup.
QComboBox* makeCombo(QComboBox* combo, const QString& name, int widthTwips, const QString& tip) {
  combo->setObjectName(name);
  combo->setToolTip(tip);
  combo->resize(toPixels(widthTwips, kLineTwips));
  return combo;
}

QLineEdit* makeBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->resize(toPixels(kInputTwips, kLineTwips));
  return box;
}

ListCanvas* makeList(AppContext& context, const QString& name, QWidget* parent) {
  auto* list = new ListCanvas(context, parent);
  list->setObjectName(name);
  list->resize(toPixels(kInputTwips, kLineTwips));
  return list;
}

}  // namespace

CriterionRow::CriterionRow(AppContext& Context, QWidget* parent)
    : QWidget(parent),
      mContext(Context),
      // Made in tab order, left to right.
      cboAndOr(makeCombo(new QComboBox(this), QStringLiteral("cboAndOr"), 780, QString())),
      cboDataType(makeCombo(new QComboBox(this), QStringLiteral("cboDataType"), 1400,
                            QStringLiteral("Select the type of data you want to search"))),
      // Narrower than its longer operators: they show shortened in the middle, their ends kept.
      cboTrueCompare(
          makeCombo(new NarrowComboBox(this), QStringLiteral("cboTrueCompare"), 1605,
                    QStringLiteral("Select the type of comparison, you would like to do."))),
      txtString(makeBox(QStringLiteral("txtString"), this)),
      txtNumber(makeBox(QStringLiteral("txtNumber"), this)),
      txtRange(new vorlane::txtRange(this)),
      txtList(makeList(Context, QStringLiteral("txtList"), this)),
      nbrList(makeList(Context, QStringLiteral("nbrList"), this)) {
  txtRange->setObjectName(QStringLiteral("txtRange"));
  txtRange->resize(toPixels(kInputTwips, 285));
  txtNumber->setAlignment(Qt::AlignCenter);
  // The number list takes numbers as the number box does: "." and "," belong to a value.
  nbrList->setTypeOfData(64);
  // The filter selects all text on focus and restricts the keys typed (see eventFilter).
  txtNumber->installEventFilter(this);
  // AND/OR stays hidden and disabled until ShowBool.
  cboAndOr->hide();
  cboAndOr->setEnabled(false);
  // CriterionControl's TypeChosen enables it once a type is selected.
  cboTrueCompare->setEnabled(false);

  // Qt's signal stands for the user's choices only: the row blocks it while it selects entries
  // itself and then runs the handler on its own.
  connect(cboDataType, &QComboBox::currentIndexChanged, this, [this] { TypeChosen(); });
  connect(cboTrueCompare, &QComboBox::currentIndexChanged, this, &CriterionRow::OperatorChosen);
  connect(txtRange, &txtRange::Change, this, &CriterionRow::InputChanged);
  connect(txtList, &ListCanvas::Change, this, &CriterionRow::InputChanged);
  connect(nbrList, &ListCanvas::Change, this, &CriterionRow::InputChanged);
}

CriterionRow::~CriterionRow() {
  // The inputs are bound to the twin's rule, which is gone by now: unbind before they go.
  txtList->setList(nullptr);
  nbrList->setList(nullptr);
  txtRange->setRange(nullptr);
  // No handler may run while the children go.
  for (QObject* part : children()) disconnect(part, nullptr, this, nullptr);
}

// Runs from the subclass's constructor, where Values already returns the subclass's rule; the base
// constructor cannot reach those virtual functions.
void CriterionRow::Initialize() {
  RuleValues& values = Values();
  txtRange->setRange(&values.NumberRange());
  txtList->setList(&values.TextList());
  nbrList->setList(&values.NumberList());
  // Each keystroke writes the box's text into the rule's single compare value through ValueEdited.
  connect(txtString, &QLineEdit::textChanged, this,
          [this](const QString& text) { ValueEdited(Values().TextCompare(), text); });
  connect(txtNumber, &QLineEdit::textChanged, this,
          [this](const QString& text) { ValueEdited(Values().NumberCompare(), text); });
  HideInputs();
  // FillTypes selects the first type and operator, which sets mChanged; it is reset at the end.
  FillTypes();
  {
    // Blocked so that filling the combo raises no signal; index 1 makes AND the default.
    const QSignalBlocker blocker(cboAndOr);
    cboAndOr->addItems({QStringLiteral("OR"), QStringLiteral("AND")});
    cboAndOr->setCurrentIndex(1);
  }
  Layout();
  mChanged = false;
}

void CriterionRow::Clear() {
  {
    // mLoading keeps Change and mChanged quiet while the widgets are emptied, and is restored when
    // the block ends.
    const QScopedValueRollback<bool> loading(mLoading, true);
    txtString->setText(QString());
    txtNumber->setText(QString());
    txtRange->Clear();
    ClearLists();
    // Index -1 runs the handlers with no selection: CriterionControl's TypeChosen returns on the
    // blank text and OperatorChosen hides every input.
    Select(cboDataType, -1);
    Select(cboTrueCompare, -1);
    cboTrueCompare->setEnabled(false);
  }
  // Emptying the boxes above writes into the rule through ValueEdited, so the rule's values are
  // cleared last.
  Values().Clear();
  mChanged = false;
}

// All three must hold: a type text, an operator text, and a rule whose own values count as data.
bool CriterionRow::ContainsData() const {
  return !IsBlank(cboDataType->currentText()) && !IsBlank(cboTrueCompare->currentText()) &&
         RuleContainsData();
}

QString CriterionRow::AndOr() const { return cboAndOr->currentText(); }

void CriterionRow::ShowBool() {
  cboAndOr->setEnabled(true);
  cboAndOr->show();
}

QColor CriterionRow::BackColor() const { return palette().color(QPalette::Window); }

void CriterionRow::setBackColor(const QColor& value) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, value);
  setPalette(colours);
  // Without auto-fill the window colour would not be painted behind the row.
  setAutoFillBackground(true);
}

QColor CriterionRow::ForeColor() const { return palette().color(QPalette::WindowText); }

void CriterionRow::setForeColor(const QColor& value) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, value);
  setPalette(colours);
  Layout();
}

void CriterionRow::setFont(const QFont& value) {
  QWidget::setFont(value);
  txtList->setFont(value);
  nbrList->setFont(value);
  // The lists measured their lines in the new font; they keep the row's height.
  Layout();
}

// Sets the index with the signal blocked, then runs the handler itself, so the handler runs even
// when the index does not change.
void CriterionRow::Select(QComboBox* combo, int Index) {
  {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(Index);
  }
  if (combo == cboDataType) {
    TypeChosen();
  } else if (combo == cboTrueCompare) {
    OperatorChosen();
  }
}

void CriterionRow::SelectText(QComboBox* combo, const QString& Text) {
  // Cleared first, so a text missing from the list leaves no entry selected.
  Select(combo, -1);
  for (int at = 0; at < combo->count(); ++at) {
    if (combo->itemText(at) == Text) {
      Select(combo, at);
      return;
    }
  }
}

// Example: Kind 64 fills the combo with the operators whose codes hold bit 64, and the first of
// them is selected at once.
void CriterionRow::OfferOperators(int Kind, bool OfferEmpty) {
  {
    const QSignalBlocker blocker(cboTrueCompare);
    cboTrueCompare->clear();
    if (const TCObjects* operators = mContext.operatorList())
      cboTrueCompare->addItems(OperatorTexts(*operators, Kind, OfferEmpty));
  }
  Select(cboTrueCompare, 0);
  // Outside a load a new type counts as an edit.
  if (!mLoading) {
    mChanged = true;
    OperatorChosen();
  }
}

void CriterionRow::OperatorChosen() {
  // Every input is hidden first, so a blank or unknown operator leaves none shown.
  HideInputs();
  const QString text = cboTrueCompare->currentText();
  const TCObjects* operators = mContext.operatorList();
  if (!IsBlank(text) && operators) {
    if (const TCObject* entry = operators->Item(text)) {
      setRuleOperand(entry->Value());
      QWidget* input = nullptr;
      // NumericLine decides between number and text inputs for operators such as Is In.
      switch (InputForOperator(entry->Value(), NumericLine())) {
        case RowInput::Range: input = txtRange; break;
        case RowInput::Number: input = txtNumber; break;
        case RowInput::String: input = txtString; break;
        case RowInput::NumberList: input = nbrList; break;
        case RowInput::TextList: input = txtList; break;
        case RowInput::None: break;
      }
      if (input) {
        input->setEnabled(true);
        input->show();
      }
    }
  }
  if (!mLoading) {
    mChanged = true;
    emit Change();
  }
}

void CriterionRow::HideInputs() {
  for (QWidget* input : {static_cast<QWidget*>(nbrList), static_cast<QWidget*>(txtList),
                         static_cast<QWidget*>(txtNumber), static_cast<QWidget*>(txtRange),
                         static_cast<QWidget*>(txtString)}) {
    input->setEnabled(false);
    input->hide();
  }
}

// SelectType lets the subclass pick its own type combo; it runs between AND/OR and the operator,
// because the operators offered depend on the type chosen.
void CriterionRow::LoadRule(const RuleValues& Source, const QString& AndOr, int Operand,
                            const std::function<void()>& SelectType) {
  {
    const QScopedValueRollback<bool> loading(mLoading, true);
    SelectText(cboAndOr, AndOr);
    SelectType();
    const korcom01::ToolBox* toolBox = mContext.toolBox();
    SelectText(cboTrueCompare, toolBox ? toolBox->TrueCompareString(Operand) : QString());
    // Values that hold nothing show as empty boxes: read by their type, an empty number would show
    // "0" and come back as a value the user never typed.
    txtString->setText(ListValueText(Source.TextCompare()));
    txtNumber->setText(ListValueText(Source.NumberCompare()));
    const CompareRange& range = Source.NumberRange();
    // The range is cleared when either end is empty, then each non-empty end is set, so an empty
    // end never shows as 0.
    if (ListValueText(range.A()).isEmpty() || ListValueText(range.B()).isEmpty()) txtRange->Clear();
    if (!ListValueText(range.A()).isEmpty()) txtRange->setFromNumber(range.A().NumberValue());
    if (!ListValueText(range.B()).isEmpty()) txtRange->setToNumber(range.B().NumberValue());
    // Emptied before refilling, so values from an earlier load do not remain.
    txtList->Clear();
    nbrList->Clear();
    for (const CompareData* value : Source.TextList()) txtList->AddData(*value);
    for (const CompareData* value : Source.NumberList()) nbrList->AddData(*value);
    // A load also drops any earlier edits from Changed.
    mChanged = false;
  }
}

// AND/OR choices are not written to the rule as they happen, so they are copied here; an operator
// text with no list entry keeps the last operand.
void CriterionRow::ReadAndOrAndOperator() {
  setRuleAndOr(cboAndOr->currentText());
  if (const TCObjects* operators = mContext.operatorList())
    if (const TCObject* entry = operators->Item(cboTrueCompare->currentText()))
      setRuleOperand(entry->Value());
}

// The resize below triggers resizeEvent and so Layout again; mInLayout stops that re-entry.
void CriterionRow::Layout() {
  if (mInLayout) return;
  mInLayout = true;
  const int height = cboAndOr->height();
  // The width is the three combos plus the input width, taken from txtRange since every input
  // shares that width.
  resize(cboAndOr->width() + cboDataType->width() + cboTrueCompare->width() + txtRange->width(),
         height);
  for (QWidget* box : {static_cast<QWidget*>(txtRange), static_cast<QWidget*>(txtString),
                       static_cast<QWidget*>(txtNumber)})
    box->resize(box->width(), height);
  for (ListCanvas* list : {nbrList, txtList}) {
    // The lists are given the row's height in twips, so that one list line matches the row.
    list->setLineHeight(toTwips(height));
    list->resize(list->width(), height);
  }
  cboAndOr->move(0, 0);
  cboDataType->move(cboAndOr->width(), 0);
  cboTrueCompare->move(cboDataType->x() + cboDataType->width(), 0);
  const int inputs = cboTrueCompare->x() + cboTrueCompare->width();
  for (QWidget* input : {static_cast<QWidget*>(txtString), static_cast<QWidget*>(txtNumber),
                         static_cast<QWidget*>(txtRange), static_cast<QWidget*>(txtList),
                         static_cast<QWidget*>(nbrList)})
    input->move(inputs, 0);
  // Records each part's left edge and width in twips for the column labels; the input column is
  // measured on txtString.
  const auto coordinate = [this](const QString& name, const QWidget* part) {
    mLabelCoords.Add(name, toTwips(part->x()), toTwips(part->width()));
  };
  coordinate(QStringLiteral("andor"), cboAndOr);
  coordinate(QStringLiteral("datatype"), cboDataType);
  coordinate(QStringLiteral("truecompare"), cboTrueCompare);
  coordinate(QStringLiteral("input"), txtString);
  mInLayout = false;
}

void CriterionRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

bool CriterionRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtNumber) {
    if (event->type() == QEvent::FocusIn) {
      // Queued, so that the caret placed by the mouse press that gave the focus does not undo it.
      QTimer::singleShot(0, txtNumber, [box = txtNumber] { box->selectAll(); });
    } else if (event->type() == QEvent::KeyPress) {
      // Example: a typed letter returns true and is swallowed unless FilterRangeKey accepts it for
      // the current text; digits, Tab, Enter and a key with code 0 always pass.
      const int key = TypedCharacter(*static_cast<QKeyEvent*>(event));
      if (key == 0 || key == 9 || key == 13 || IsDigitKey(key)) return false;
      return !FilterRangeKey(txtNumber->text(), key);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CriterionRow::ValueEdited(CompareData& value, const QString& text) {
  // Text that does not hold a value of the field's type is stored as empty, so the rule keeps only
  // real values.
  value.setValue(HoldsValue(value.TypeOfData(), text) ? text : QString());
  if (!mLoading) {
    mChanged = true;
    emit Change();
  }
}

// Range and list edits arrive here after they have already written into the rule that Initialize
// bound them to.
void CriterionRow::InputChanged() {
  if (!mLoading) {
    mChanged = true;
    emit Change();
  }
}

}  // namespace vorlane
