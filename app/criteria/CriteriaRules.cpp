/*
 * Holds the rules shared by both palettes: picking a line kind from a type code, choosing the
 * operators a line offers and the input each operator needs, turning a list of row rules into a
 * branch tree, and wording the notice about repeated column rules. Rows become a tree through
 * fillTree, which opens branches on "OR" and gives each rule with data to a callback that copies
 * it into the branch.
 */
#include "app/criteria/CriteriaRules.h"

#include "app/model/Examinors.h"
#include "app/model/FieldExaminors.h"
#include "app/model/TCObject.h"
#include "korcom01/Enums.h"

namespace vorlane {

namespace {

// Every bit of bits must be set in value, not just one of them.
bool hasBits(int value, int bits) { return (value & bits) == bits; }

constexpr int kEmpty = 140;

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

int TypeKind(int TypeCode) {
  // Anything that lacks some number bit is treated as text.
  return hasBits(TypeCode, korcom01::tcNUMBER) ? korcom01::tcNUMBER : korcom01::tcTEXT;
}

int ColumnKind(int DataTypeCode) {
  // The first kind whose bits are all present wins, in the order number, text, boolean; a code
  // with none of them gives 0.
  for (const int kind : {korcom01::tcNUMBER, korcom01::tcTEXT, korcom01::tcBOOLEAN})
    if (hasBits(DataTypeCode, kind)) return kind;
  return 0;
}

QStringList OperatorTexts(const TCObjects& Operators, int Kind, bool OfferEmpty) {
  QStringList texts;
  for (const TCObject* entry : Operators) {
    if (!hasBits(entry->Value(), Kind)) continue;
    // The kEmpty operator is offered only when OfferEmpty is true, even when its bits match Kind.
    if (entry->Value() == kEmpty && !OfferEmpty) continue;
    texts << entry->Text();
  }
  return texts;
}

RowInput InputForOperator(int Operand, bool NumericLine) {
  switch (Operand) {
    case 76: return RowInput::Range;
    case 66: case 68: case 70: case 72: case 74: return RowInput::Number;
    case 130: case 132: case 134: case 136: case 138: return RowInput::String;
    // Only this code depends on the line: a number line takes a list of numbers, any other line a
    // list of text.
    case 206: return NumericLine ? RowInput::NumberList : RowInput::TextList;
    default: return RowInput::None;
  }
}

namespace {

// Walks the rows as both palettes do, calling AddTo(branch, rule) for each row holding data.
// The model copies a list value by reading it, and an empty value of a number list reads 0: the
// lists of a copied rule keep only the values that hold data (as a saved search does).
void KeepValuesWithData(const CompareList& source, CompareList& target) {
  target.Clear();
  for (const CompareData* value : source)
    if (value->ContainsData()) target.Add(value->Value());
}

template <typename Rule>
void CopyRule(Rule& source, Rule& target) {
  // The whole rule is copied first; its two lists are then rebuilt from the source's values.
  source.Copy(target, 0);
  KeepValuesWithData(source.TextList(), target.TextList());
  KeepValuesWithData(source.NumberList(), target.NumberList());
}

template <typename Tree, typename Rule, typename AddTo>
void fillTree(const std::vector<RowRule<Rule>>& rows, Tree& tree, AddTo addTo) {
  tree.Clear();
  for (const RowRule<Rule>& row : rows) {
    // A row needs both the data flag and a rule; either one missing skips it without opening a
    // branch.
    if (!row.ContainsData || !row.Rule) continue;
    // For rows AND a, OR b, AND c: a opens branch 1 (the tree is empty), b opens branch 2, and c
    // joins branch 2. A first row with "OR" opens just one branch.
    if (row.AndOr == QLatin1String("OR") || tree.Count() == 0) tree.Add();
    // Item(Count()) is the branch opened last, so each rule goes to the current branch.
    addTo(*tree.Item(tree.Count()), *row.Rule);
  }
}

}  // namespace

void RowsToExaminors(const std::vector<RowRule<Criterion>>& Rows, Examinors& Tree) {
  fillTree(Rows, Tree, [](Examinor& branch, Criterion& rule) {
    CopyRule(rule, *branch.Criteria().Add(0, 0));
  });
}

QStringList RowsToFieldExaminors(const std::vector<RowRule<FieldCriterion>>& Rows,
                                 FieldExaminors& Tree) {
  QStringList replaced;
  fillTree(Rows, Tree, [&replaced](FieldExaminor& branch, FieldCriterion& rule) {
    FieldCriteria& group = branch.FieldCriteria();
    const QBXMLTagPtr& column = rule.Field();
    // A column that already has a rule in this branch is noted once by its heading before the new
    // rule is added.
    if (column && group.Item(column->TagName())) {
      const QString heading = column->UserHeading();
      if (!replaced.contains(heading)) replaced << heading;
    }
    // When Add gives no rule for the column, nothing is copied.
    if (FieldCriterion* target = group.Add(column, 0)) CopyRule(rule, *target);
  });
  return replaced;
}

QString DuplicateColumnsNotice(const QStringList& Headings) {
  QStringList names;
  for (const QString& heading : Headings) names << quoted(heading);
  QString columns;
  // ["A"] gives the column "A"; ["A", "B", "C"] gives each of the columns "A", "B" and "C".
  if (names.size() == 1) {
    columns = QStringLiteral("the column ") + names.front();
  } else {
    const QString last = names.takeLast();
    columns = QStringLiteral("each of the columns ") + names.join(QStringLiteral(", ")) +
              QStringLiteral(" and ") + last;
  }
  // \r splits the notice into two lines; %1 takes the column phrase built above.
  return QStringLiteral("More than one rule joined by \"AND\" tests %1; only the last rule on a "
                        "column is kept.\rTo test a range of values use \"Between\", or join the "
                        "rules by \"OR\" to accept any of their values.")
      .arg(columns);
}

}  // namespace vorlane
