#pragma once

// What the rule editor tests share: a test shell whose tag table holds the catalogue's rows,
// rules made in a line, and rule trees written out as text for comparison.

#include "app/database/TagList.h"
#include "app/model/Examinors.h"
#include "app/model/FieldExaminors.h"
#include "app/model/QBXMLTag.h"
#include "app/shell/testing/TestShell.h"
#include "korcom01/Enums.h"

#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace editorstest {

using namespace vorlane;

// A test shell (lookup lists filled, notices recorded) with the catalogue's tag table.
struct EditorShell {
  EditorShell() {
    database::AddControlTableRows(app().CreateTagTable());
  }
  AppContext& app() { return shell.context.app(); }
  QBXMLTagPtr tag(int type, const QString& path) {
    return app().tagTable()->Item(QString::number(type) + path);
  }

  shelltest::TestShell shell;
};

// The values that hold data, as the database keeps them: read by their type.
inline QString valueText(const CompareData& value) {
  return value.ContainsData() ? value.Value().toString() : QStringLiteral("-");
}
inline QString listText(const CompareList& list) {
  QStringList values;
  for (const CompareData* value : list)
    if (value->ContainsData()) values << value->Value().toString();
  return QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']');
}
inline QString valuesText(const RuleValues& rule) {
  return QStringLiteral("text %1 number %2 range %3..%4 texts %5 numbers %6")
      .arg(valueText(rule.TextCompare()), valueText(rule.NumberCompare()),
           valueText(rule.NumberRange().A()), valueText(rule.NumberRange().B()),
           listText(rule.TextList()), listText(rule.NumberList()));
}

// One line per branch ("OR") and per rule.
inline QStringList describe(const Examinors& tree) {
  QStringList lines;
  for (const Examinor* branch : tree) {
    lines << QStringLiteral("branch");
    for (const Criterion* rule : branch->Criteria())
      lines << QStringLiteral("  %1 type %2 op %3 %4")
                   .arg(rule->AndOr())
                   .arg(rule->DataType())
                   .arg(rule->Operand())
                   .arg(valuesText(*rule));
  }
  return lines;
}
inline QStringList describe(const FieldExaminors& tree) {
  QStringList lines;
  for (const FieldExaminor* branch : tree) {
    lines << QStringLiteral("branch");
    for (const FieldCriterion* rule : branch->FieldCriteria())
      lines << QStringLiteral("  %1 %2 op %3 %4")
                   .arg(rule->AndOr(), rule->Field() ? rule->Field()->TagName() : QStringLiteral("?"))
                   .arg(rule->Operand())
                   .arg(valuesText(*rule));
  }
  return lines;
}

// A combo's entries.
inline QStringList entries(const QComboBox* combo) {
  QStringList texts;
  for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  return texts;
}

// The named child, of the given type.
template <typename T = QWidget>
T* child(const QObject& owner, const char* name) {
  return owner.findChild<T*>(QLatin1String(name));
}

}  // namespace editorstest
