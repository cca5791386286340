/*
 * Reads the current value of a form control and tests it against a condition.
 * ControlMeetsCondition checks the control's identifier against the expected name without case,
 * reads the value through ControlValue and passes both to CompareControlValue. Values arrive as
 * QVariants of mixed types, so the ordering operators first sort each one into empty, number or
 * text, while the containment operators compare the text forms without case.
 */
#include "ControlCondition.h"

#include "korcom01/Enums.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace panelory {

using namespace korcom01;

namespace {

// The text of the selected item of a view: the current item when it is selected, else the first
// selected one; the first column's display text.
QString selectedItemText(const QAbstractItemView* view) {
  const QItemSelectionModel* selection = view->selectionModel();
  if (!selection) return {};
  QModelIndex item = view->currentIndex();
  if (!item.isValid() || !selection->isSelected(item)) {
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.isEmpty()) return {};
    item = selected.first();
  }
  return item.siblingAtColumn(0).data(Qt::DisplayRole).toString();
}

enum class Kind { Empty, Number, Text };

// Anything that is neither empty nor string-like counts as a number, booleans and dates included,
// and numberOf turns those into doubles.
Kind kindOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return Kind::Empty;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
      return Kind::Text;
    default:
      return Kind::Number;
  }
}

// Days since 1899-12-30, the time of day as the fraction.
double dayNumber(const QDateTime& value) {
  static const QDate zero(1899, 12, 30);
  return double(zero.daysTo(value.date())) + double(value.time().msecsSinceStartOfDay()) / 86400000.0;
}

// Booleans become -1 and 0, and dates become day numbers, so a date or a check box can be ordered
// against a plain number.
double numberOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return 0;
    case QMetaType::Bool:
      return value.toBool() ? -1 : 0;
    case QMetaType::QDate:
      return dayNumber(value.toDate().startOfDay());
    case QMetaType::QDateTime:
      return dayNumber(value.toDateTime());
    default:
      return value.toDouble();
  }
}

// Booleans read True or False and dates use ISO form, so text comparisons see these spellings.
QString textOf(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
      return {};
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
      return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
      return value.toDateTime().toString(Qt::ISODate);
    default:
      return value.toString();
  }
}

// -1, 0 or 1 as V is below, equal to or above C.
int order(const QVariant& V, const QVariant& C) {
  const Kind left = kindOf(V);
  const Kind right = kindOf(C);
  // A text value against an empty one is compared as text, with the empty side as an empty string,
  // so an empty value sorts below any non-empty text.
  if (left == Kind::Text || right == Kind::Text) {
    if (left == Kind::Number) return -1;  // a number is below any text
    if (right == Kind::Number) return 1;
    const int result = QString::compare(textOf(V), textOf(C), Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
  }
  // Two empty values are equal, and an empty value against a number acts as 0, so an empty control
  // equals a ComparedTo of 0.
  const double a = numberOf(V);
  const double b = numberOf(C);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// 1-based position of the first occurrence of what in text, without case; 0 when absent.
int position(const QString& text, const QString& what) {
  if (text.isEmpty()) return 0;
  // indexOf gives -1 when what is absent, so adding 1 yields 0. An empty what in a non-empty text
  // gives 1, while an empty text gives 0 even for an empty what.
  return int(text.indexOf(what, 0, Qt::CaseInsensitive)) + 1;
}

}  // namespace

// The identifier is the object name, followed by the Index property in parentheses when that
// property holds an integer: a control named opt with Index 2 gives opt(2).
QString ControlIdentifier(const QObject* control) {
  if (!control) return {};
  const QVariant index = control->property("Index");
  bool ok = false;
  const int number = index.toInt(&ok);
  if (!index.isValid() || !ok) return control->objectName();
  return control->objectName() + QLatin1Char('(') + QString::number(number) + QLatin1Char(')');
}

// Check boxes give 1 for checked, 2 for partly checked and 0 otherwise. A date-time picker showing
// any time section gives a QDateTime, otherwise only its date. A control of any other type gives
// an invalid QVariant, which the comparisons treat as empty.
QVariant ControlValue(const QObject* control) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(control)) return edit->toPlainText();
  if (const auto* edit = qobject_cast<const QTextEdit*>(control)) return edit->toPlainText();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* box = qobject_cast<const QCheckBox*>(control)) {
    switch (box->checkState()) {
      case Qt::Checked: return 1;
      case Qt::PartiallyChecked: return 2;
      default: return 0;
    }
  }
  if (const auto* option = qobject_cast<const QRadioButton*>(control)) return option->isChecked();
  if (const auto* picker = qobject_cast<const QDateTimeEdit*>(control)) {
    if (picker->displayedSections() & QDateTimeEdit::TimeSections_Mask) return picker->dateTime();
    return picker->date();
  }
  if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) return selectedItemText(view);
  return {};
}

// An unknown Compare value gives false for both the ordering and the text operators.
bool CompareControlValue(const QVariant& V, const QVariant& C, int Compare) {
  switch (Compare) {
    case ccNOTEQUAL: return order(V, C) != 0;
    case ccLESSTHAN: return order(V, C) < 0;
    case ccLESSTHANEQUAL: return order(V, C) <= 0;
    case ccEQUAL: return order(V, C) == 0;
    case ccGREATERTHANEQUAL: return order(V, C) >= 0;
    case ccGREATERTHAN: return order(V, C) > 0;
    default: break;
  }
  const QString value = textOf(V);
  const QString compared = textOf(C);
  switch (Compare) {
    case ccCONTAINS: return position(value, compared) > 0;
    case ccNOTCONTAINS: return position(value, compared) == 0;
    case ccCONTAINED: return position(compared, value) > 0;
    case ccNOTCONTAINED: return position(compared, value) == 0;
    case ccSTARTSWITH: return position(value, compared) == 1;
    case ccNOTSTARTSWITH: return position(value, compared) != 1;
    // Ends-with needs a non-empty value, so an empty value never ends with anything, an empty
    // string included, and ccNOTENDSWITH is then true.
    case ccENDSWITH: return !value.isEmpty() && value.endsWith(compared, Qt::CaseInsensitive);
    case ccNOTENDSWITH: return !(!value.isEmpty() && value.endsWith(compared, Qt::CaseInsensitive));
    default: return false;
  }
}

bool ControlMeetsCondition(const QObject* control, const QString& ControlName,
                           const QVariant& ComparedTo, int Compare) {
  if (!control) return false;
  // Both names are upper-cased before comparing, so opt(2) matches OPT(2); a control whose
  // identifier differs gives false without its value being read.
  if (ControlIdentifier(control).toUpper() != ControlName.toUpper()) return false;
  return CompareControlValue(ControlValue(control), ComparedTo, Compare);
}

}  // namespace panelory
