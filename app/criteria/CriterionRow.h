#pragma once

// What the two criterion rows share: one line of a rule editor with an AND/OR choice, a data type
// or column, an operator and the one value input that fits the operator. The rows themselves are
// CriterionControl (data-type rules) and FieldCriterionControl (field rules); this base holds
// their common work and is not used on its own.

#include "app/model/LabelCoord.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;

namespace vorlane {

class AppContext;
class CompareData;
class ListCanvas;
class RuleValues;
class txtRange;

// Children, left to right, each one combo high (315 twips): cboAndOr (780 twips, "OR"/"AND",
// hidden and disabled until ShowBool), cboDataType, cboTrueCompare (1605; an operator too long for
// it shows shortened in the middle, its opened list whole: NarrowComboBox) and, on top of each
// other at the right, the five inputs (2445 each): txtString, txtNumber, txtRange, txtList and
// nbrList. Only the input the operator calls for is shown and enabled. The tab order is that
// order, left to right.
//
// The row owns its rule and binds the inputs to the rule's values for life: txtRange to its
// NumberRange, txtList to its TextList, nbrList to its NumberList, and txtString and txtNumber
// write every text change into its TextCompare and NumberCompare; a text that is no value
// (HoldsValue: empty, or "-", "." or "-." in txtNumber) is written as "". txtList is a text list;
// nbrList a number list (digits, one ".", a leading "-", "," between thousands; Tab, Enter and
// space end a value), so 19.99 and 1,500 are one value each.
//
// The combos' selection handlers run exactly as for a user's choice whenever the row sets a
// selection itself, also to no entry. While Clear or a load runs (the loading flag) the handlers
// still update the rule but neither set Changed nor raise Change. A user's new type or column
// raises Change twice (the operator handler runs for the new entry 0 and once more).
//
// txtNumber takes digits and Backspace, "." while its text holds none, "," after something that is
// not a ",", and "-" into a blank box; other typed characters are dropped (keys that type no
// character, Enter among them, are not filtered). txtNumber selects its text when it takes the
// focus.
class CriterionRow : public QWidget {
  Q_OBJECT

  friend class CriteriaPalBase;

 signals:
  // The user changed the type or column, the operator or a value (not the AND/OR choice).
  void Change();

 protected:
  CriterionRow(AppContext& Context, QWidget* parent);
  ~CriterionRow() override;

  // Creation, run by the twin once its rule exists: binds the inputs, hides them, fills the combos
  // (FillTypes) and selects "AND"; Changed is false afterwards.
  void Initialize();

  // The Changed flag: true after the user changed the type or column, the operator or a value;
  // false after creation, Clear and a load.
  bool Changed() const { return mChanged; }
  // Empties the values (the rule's too), leaves type and operator unselected with the operator
  // combo disabled and every input hidden. The AND/OR choice, the combos' entries and (field
  // rows) the rule's column stay. Changed is false afterwards.
  void Clear();
  // True when a type or column and an operator are chosen and the rule holds a complete value.
  bool ContainsData() const;
  // The text of cboAndOr: "AND" or "OR" (also while it is hidden).
  QString AndOr() const;
  // Where the parts lie, in twips from the row's left: "andor", "datatype", "truecompare" and
  // "input"; kept up to date by every layout pass.
  LabelCoords& LabelCoordinates() { return mLabelCoords; }
  // Shows and enables the AND/OR choice (every row but a palette's first).
  void ShowBool();
  // The colours of the row's own surface (not passed to the children). Setting ForeColor lays the
  // row out again.
  QColor BackColor() const;
  void setBackColor(const QColor& value);
  QColor ForeColor() const;
  void setForeColor(const QColor& value);
  // The row's font, given to every child (the lists keep one line per row height). Hides
  // QWidget::setFont: call it on the row's own type.
  QFont Font() const { return font(); }
  void setFont(const QFont& value);

  // --- For the twins ---
  // The values of the row's rule, and its AND/OR text and operator.
  virtual RuleValues& Values() = 0;
  virtual void setRuleAndOr(const QString& value) = 0;
  virtual void setRuleOperand(int value) = 0;
  virtual bool RuleContainsData() const = 0;
  // Fills cboDataType at creation (the data-type row; the field row is filled by RequestType).
  virtual void FillTypes() = 0;
  // The selection handler of cboDataType.
  virtual void TypeChosen() = 0;
  // Whether the chosen type or column is numeric (bit 64): "Is In" then shows nbrList.
  virtual bool NumericLine() const = 0;
  // Clears the two list inputs in the twin's order.
  virtual void ClearLists() = 0;

  // Selects entry Index (-1: none) of a combo without Qt's signal, then runs the combo's handler.
  void Select(QComboBox* combo, int Index);
  // Sets a combo to no entry, then selects the first entry whose text equals Text exactly; no match
  // leaves no entry. The handler runs for each step.
  void SelectText(QComboBox* combo, const QString& Text);
  // Fills the operator combo with the operators of Kind, selects entry 0 and, unless loading, sets
  // Changed and runs the operator handler once more.
  void OfferOperators(int Kind, bool OfferEmpty);
  // The selection handler of cboTrueCompare.
  void OperatorChosen();
  // Disables and hides the five inputs.
  void HideInputs();
  // Shows a stored rule: with the loading flag on, selects AndOr, runs SelectType (the twin's
  // type or column), selects the operator's text and shows Source's values; Changed is false
  // afterwards and no Change is raised. A value holding nothing shows as an empty box.
  void LoadRule(const RuleValues& Source, const QString& AndOr, int Operand,
                const std::function<void()>& SelectType);
  // Writes the AND/OR text and the operator named by the operator combo into the rule.
  void ReadAndOrAndOperator();
  // Places the children and sizes the row (each step on its own).
  void Layout();
  // A line of the row is being loaded or cleared.
  bool Loading() const { return mLoading; }

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  AppContext& mContext;
  QComboBox* cboAndOr;
  QComboBox* cboDataType;
  QComboBox* cboTrueCompare;
  QLineEdit* txtString;
  QLineEdit* txtNumber;
  vorlane::txtRange* txtRange;
  ListCanvas* txtList;
  ListCanvas* nbrList;

 private:
  void ValueEdited(CompareData& value, const QString& text);
  void InputChanged();

  LabelCoords mLabelCoords;
  bool mLoading = false;
  bool mChanged = false;
  bool mInLayout = false;
};

}  // namespace vorlane
