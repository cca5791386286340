#include "app/model/ResponseFilter.h"

#include "app/model/IncItem.h"
#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"
#include "kordocs/EnumStrings.h"

#include <algorithm>

namespace vorlane {

using korcom01::Passed;
using platform::xml::Node;

namespace {

// The element names of the item's search columns, each once, in column order.
QStringList searchedNames(const IncItem& item) {
  QStringList names;
  for (const SearchColumn* column : item.SearchColumns())
    if (!names.contains(column->ElementName())) names << column->ElementName();
  return names;
}

}  // namespace

ResponseFilter::ResponseFilter(SearchObject2& Search, IncItem& Item,
                               const kordocs::EnumStrings& Vocabulary)
    : mSearch(Search),
      mItem(Item),
      mRecordName(Vocabulary.RequestName(kordocs::RequestTypes(Item.RequestType())) +
                  QLatin1String("Ret")),
      mNames(searchedNames(Item)) {
  mUseFieldRules = Item.FieldExaminors().ContainsData();
  mListAll = !mUseFieldRules && Item.SearchColumns().Count() == 0;

  // Columns sharing an element name and a data type would test the same texts again.
  const QStringList names = searchedNames(Item);
  for (const SearchColumn* column : Item.SearchColumns()) {
    const Probe probe{static_cast<int>(names.indexOf(column->ElementName())),
                      column->Column() ? column->Column()->DataType() : QString()};
    const bool seen = std::any_of(mProbes.begin(), mProbes.end(), [&probe](const Probe& p) {
      return p.name == probe.name && p.dataType == probe.dataType;
    });
    if (!seen) mProbes.push_back(probe);
  }

  const QString prefix = QLatin1String("//") + mRecordName + QLatin1Char('/');
  for (const DisplayColumn* display : Item.DisplayColumns()) {
    const QString tag = display->Tag() ? display->Tag()->TagName() : QString();
    if (tag.startsWith(prefix))
      mColumns.push_back({tag.mid(prefix.size()), {}});
    else
      mColumns.push_back({QString(), platform::xml::Path::forRecord(tag)});
  }
}

TestResult ResponseFilter::TestRecord(const Node& Record) {
  if (mUseFieldRules) return {mItem.FieldExaminors().Compare(Record) == Passed, QString()};
  if (mListAll) return {true, QString()};
  Record.elementsNamed(mNames, mFound);
  for (const Probe& probe : mProbes) {
    for (const platform::xml::NamedElement& found : mFound) {
      if (found.name != probe.name) continue;
      const QString text = found.element.text();
      if (mSearch.Examinors().Compare(text, probe.dataType) == Passed) return {true, text};
    }
  }
  return {};
}

QStringList ResponseFilter::DisplayValues(const Node& Record) const {
  QStringList values;
  values.reserve(static_cast<qsizetype>(mColumns.size()));
  for (const Column& column : mColumns) {
    const Node element = column.path.isValid() ? Record.selectSingleNode(column.path)
                                               : Record.childByPath(column.steps);
    values << element.text();
  }
  return values;
}

FilterOutcome ResponseFilter::Fill(const QString& Response,
                                   const std::function<bool(int Position, int Hits)>& Progress) {
  FilterOutcome outcome;
  const bool wellFormed = platform::xml::Document::forEachRecord(
      Response, mRecordName,
      [&](const Node& record) {
        const int position = outcome.Count++;
        TestResult result = TestRecord(record);
        if (result.Found) {
          ListedRecord row;
          row.Position = position;
          row.Key = record.hasAttribute(QStringLiteral("korkey"))
                        ? record.attribute(QStringLiteral("korkey"))
                        : QLatin1Char('k') + QString::number(position);
          row.MatchText = std::move(result.MatchText);
          row.Values = DisplayValues(record);
          outcome.Rows.push_back(std::move(row));
        }
        if (Progress && !Progress(position, static_cast<int>(outcome.Rows.size()))) {
          outcome.Stopped = true;
          return false;
        }
        return true;
      },
      &outcome.Error);
  outcome.WellFormed = wellFormed;
  if (!wellFormed) {
    outcome.Count = 0;
    outcome.Rows.clear();
  }
  return outcome;
}

}  // namespace vorlane
