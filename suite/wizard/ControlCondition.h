#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace panelory {

// The control condition test of a branch: does this control of a page meet the condition?

// The control's objectName(), followed by "(" Index ")" when it has a dynamic property "Index"
// that reads as a whole number, such as "optType(1)".
QString ControlIdentifier(const QObject* control);

// The value a condition reads by the kind of control: the text of a line or text edit, the text
// of a label, a check box's state as 0 unchecked, 1 checked, 2 partly checked, a radio button's
// checked state (a Boolean), a date edit's date (a date-time edit's date and time), the text of
// an item view's selected item (empty without one); an empty value for any other kind.
QVariant ControlValue(const QObject* control);

// Compares V (left) with C by a CompareConstants code.
// Codes 0 to 5 compare as automation variants did: two numbers numerically (Booleans are numbers
// with True = -1, dates are day numbers), two texts by their code units with case, a number
// below any text, an empty value as 0 against a number and "" against a text.
// Codes 6 to 14 compare the two values' texts without case; nothing occurs in an empty text and
// an empty text occurs at the start of any other. ccENDSWITH is a suffix test; 13 and unknown
// codes never hold.
bool CompareControlValue(const QVariant& V, const QVariant& C, int Compare);

// True when ControlIdentifier(control) equals ControlName without regard to case and the
// control's value meets the comparison.
bool ControlMeetsCondition(const QObject* control, const QString& ControlName,
                           const QVariant& ComparedTo, int Compare);

}  // namespace panelory
