#pragma once

// The rules behind the rule editors' rows and palettes, apart from their widgets so that they can
// be checked without pixels: which operators a line offers, which input an operator shows, and how
// the rows of a palette become a rule tree.

#include <QString>
#include <QStringList>

#include <vector>

namespace vorlane {

class Criterion;
class Examinors;
class FieldCriterion;
class FieldExaminors;
class TCObjects;

// --- Operators and inputs -----------------------------------------------------------------------

// The kind of a data-type line: 64 (numbers) when the comparison data type code has bit 64, else
// 128 (text).
int TypeKind(int TypeCode);
// The kind of a column by its tag row's data type code: 64 when it has bit 64, else 128 when it
// has bit 128, else 32 (true or false) when it has bit 32, else 0 (the column is not offered).
int ColumnKind(int DataTypeCode);

// The display texts of the operators a line of that kind offers, in the list's order: those whose
// code holds every bit of Kind. "Is Empty" (140) only when OfferEmpty (field rows).
QStringList OperatorTexts(const TCObjects& Operators, int Kind, bool OfferEmpty);

// The value input a row shows for an operator.
enum class RowInput {
  None,        // "Is Empty", "True", "False" and unknown codes
  String,      // txtString: the text operators
  Number,      // txtNumber: less than ... greater than
  Range,       // txtRange: between
  TextList,    // txtList: is in on a text line
  NumberList   // nbrList: is in on a number line
};
// NumericLine: the line's type or column has bit 64.
RowInput InputForOperator(int Operand, bool NumericLine);

// --- Rows to rule trees -------------------------------------------------------------------------

// What a palette reads of one row, from the top: whether it holds a complete rule, its AND/OR
// text and, for a row holding data, its rule brought up to date (null otherwise).
template <typename RuleType>
struct RowRule {
  bool ContainsData = false;
  QString AndOr;
  RuleType* Rule = nullptr;
};

// Clears Tree and refills it from the rows: a row without data is skipped whatever its AND/OR
// says; the first row with data opens the first branch; each later row with data opens a new
// branch when its AND/OR is exactly "OR" and otherwise joins the last branch. Each rule is copied
// into a new criterion of the branch (AND/OR text, operator, data type and values); the copied
// value lists keep only the values that hold data (an empty line of a list is no value, where the
// model's copy would read an empty number as 0).
void RowsToExaminors(const std::vector<RowRule<Criterion>>& Rows, Examinors& Tree);

// The same for field rules. A branch keeps one rule per column: a later row on a column already
// in its branch overwrites the earlier rule. Returns the headings of those columns (each once, in
// the order first met), so that the editor can say that a rule was replaced.
QStringList RowsToFieldExaminors(const std::vector<RowRule<FieldCriterion>>& Rows,
                                 FieldExaminors& Tree);

// The notice for columns that more than one row of one AND group used.
QString DuplicateColumnsNotice(const QStringList& Headings);

}  // namespace vorlane
