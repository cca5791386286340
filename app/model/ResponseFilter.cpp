/*
 * Turns one included request's rules and columns into ready-made lookups once, then streams a
 * response through them record by record. The constructor resolves the record names, one probe per
 * distinct element name and data type, and one locator per display column. Fill walks the records
 * through forEachRecord, calls TestRecord on each and calls DisplayValues only for records that
 * pass. TestRecord refills the shared mFound buffer on every call, which is why it is not const.
 */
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

QStringList ResponseRecordNames(int RequestType, const kordocs::EnumStrings& Vocabulary) {
  // An item query answers with each item kind's own record element.
  if (RequestType == kordocs::rtITM)
    return {QStringLiteral("ItemServiceRet"),       QStringLiteral("ItemNonInventoryRet"),
            QStringLiteral("ItemOtherChargeRet"),   QStringLiteral("ItemInventoryRet"),
            QStringLiteral("ItemInventoryAssemblyRet"),
            QStringLiteral("ItemFixedAssetRet"),    QStringLiteral("ItemSubtotalRet"),
            QStringLiteral("ItemDiscountRet"),      QStringLiteral("ItemPaymentRet"),
            QStringLiteral("ItemSalesTaxRet"),      QStringLiteral("ItemSalesTaxGroupRet"),
            QStringLiteral("ItemGroupRet")};
  // Every other request type has a single record name: the vocabulary's request name with "Ret"
  // appended.
  return {Vocabulary.RequestName(kordocs::RequestTypes(RequestType)) + QLatin1String("Ret")};
}

ResponseFilter::ResponseFilter(SearchObject2& Search, IncItem& Item,
                               const kordocs::EnumStrings& Vocabulary)
    : mSearch(Search),
      mItem(Item),
      mRecordNames(ResponseRecordNames(Item.RequestType(), Vocabulary)),
      mNames(searchedNames(Item)) {
  mUseFieldRules = Item.FieldExaminors().ContainsData();
  // This depends on mUseFieldRules being set first, because field rules take precedence over
  // listing everything.
  mListAll = !mUseFieldRules && Item.SearchColumns().Count() == 0;

  // Columns sharing an element name and a data type would test the same texts again.
  const QStringList names = searchedNames(Item);
  for (const SearchColumn* column : Item.SearchColumns()) {
    // Two columns whose paths both end in "FullName" and share type "AMTTYPE" give one probe, so
    // each element text is tested once. A column without a row gets an empty data type.
    const Probe probe{static_cast<int>(names.indexOf(column->ElementName())),
                      column->Column() ? column->Column()->DataType() : QString()};
    const bool seen = std::any_of(mProbes.begin(), mProbes.end(), [&probe](const Probe& p) {
      return p.name == probe.name && p.dataType == probe.dataType;
    });
    if (!seen) mProbes.push_back(probe);
  }

  for (const DisplayColumn* display : Item.DisplayColumns()) {
    const QString tag = display->Tag() ? display->Tag()->TagName() : QString();
    Column column;
    // The loop stops at the first record name whose "//Name/" prefix the tag starts with;
    // "//ItemServiceRet/Name" gives record 0 and steps "Name" when that is the first name.
    for (qsizetype i = 0; i < mRecordNames.size() && column.record < 0; ++i) {
      const QString prefix = QLatin1String("//") + mRecordNames.at(i) + QLatin1Char('/');
      if (tag.startsWith(prefix)) {
        column.record = static_cast<int>(i);
        column.steps = tag.mid(prefix.size());
      }
    }
    // Any tag that starts with no record name is turned into a general path and evaluated with
    // selectSingleNode.
    if (column.record < 0) column.path = platform::xml::Path::forRecord(tag);
    mColumns.push_back(std::move(column));
  }
}

TestResult ResponseFilter::TestRecord(const Node& Record) {
  if (mUseFieldRules) return {mItem.FieldExaminors().Compare(Record) == Passed, QString()};
  if (mListAll) return {true, QString()};
  // Overwrites mFound with the record's elements whose names are in mNames.
  Record.elementsNamed(mNames, mFound);
  // Probes form the outer loop, so an earlier probe with any passing element beats a later probe
  // whose element comes first in the document.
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
  // The position of this record's name, checked against each record-bound column.
  const int record = static_cast<int>(mRecordNames.indexOf(Record.name()));
  for (const Column& column : mColumns) {
    if (column.record < 0)
      values << Record.selectSingleNode(column.path).text();
    else if (column.record == record)
      values << Record.childByPath(column.steps).text();
    else
      values << QString();
  }
  return values;
}

FilterOutcome ResponseFilter::Fill(const QString& Response,
                                   const std::function<bool(int Position, int Hits)>& Progress) {
  FilterOutcome outcome;
  const bool wellFormed = platform::xml::Document::forEachRecord(
      Response, mRecordNames,
      [&](const Node& record) {
        // Count is incremented before the test, so positions start at 0 and Count still equals the
        // records read when Progress stops the walk.
        const int position = outcome.Count++;
        TestResult result = TestRecord(record);
        if (result.Found) {
          ListedRecord row;
          row.Position = position;
          // A record at position 3 without a "korkey" attribute gets the key "k3".
          row.Key = record.hasAttribute(QStringLiteral("korkey"))
                        ? record.attribute(QStringLiteral("korkey"))
                        : QLatin1Char('k') + QString::number(position);
          row.MatchText = std::move(result.MatchText);
          row.Values = DisplayValues(record);
          outcome.Rows.push_back(std::move(row));
        }
        // The current row is already pushed, so Hits includes this record when it passed.
        if (Progress && !Progress(position, static_cast<int>(outcome.Rows.size()))) {
          outcome.Stopped = true;
          return false;
        }
        return true;
      },
      &outcome.Error);
  outcome.WellFormed = wellFormed;
  // Partial results are discarded; Error keeps whatever forEachRecord wrote.
  if (!wellFormed) {
    outcome.Count = 0;
    outcome.Rows.clear();
  }
  return outcome;
}

}  // namespace vorlane
