/*
 * Fills an item's search columns with its text-typed tag rows, splits a search text into words,
 * and checks returned records for those words. A WordScanner is made once per search: it captures
 * the mode, whether the text is blank, the words, the trimmed phrase and the distinct element
 * names of the columns to read. CheckRecord then collects the named elements of one record into
 * the reused mFound buffer and tests them column by column, while ScanColumn tests one element
 * name. The free CheckRecord and ScanColumn make a fresh scanner for each call.
 */
#include "app/legacy/WordScan.h"

#include "app/model/IncItem.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject.h"
#include "app/model/Text.h"
#include "kordocs/Enums.h"

namespace vorlane {

using platform::xml::NamedElement;
using platform::xml::Node;

void FillTextSearchColumns(IncItem& Item, const QBXMLTags& Tags) {
  // Cleared first, so calling this again does not add the same rows twice.
  Item.SearchColumns().Clear();
  for (const QBXMLTagPtr& row : Tags)
    if (row->Code() == Item.RequestType() && row->DataType() == QLatin1String("STRTYPE"))
      Item.SearchColumns().Add(row);
}

QStringList SearchWords(const QString& Search) {
  QString text = Search;
  // Example: "red, blue;;green" becomes "red  blue  green", which splits into "red", "blue" and
  // "green".
  for (const QChar separator : {u',', u';', u':'}) text.replace(separator, u' ');
  return text.split(u' ', Qt::SkipEmptyParts);
}

namespace {

QStringList columnNames(const SearchColumns& columns) {
  QStringList names;
  for (const SearchColumn* column : columns)
    if (!names.contains(column->ElementName())) names << column->ElementName();
  return names;
}

}  // namespace

WordScanner::WordScanner(const SearchObject& Search, const IncItem& Item)
    : mMode(Search.WordScan()),
      mBlank(IsBlank(Search.Search())),
      mDataColumn(Search.DataColumn() != nullptr),
      mWords(SearchWords(Search.Search())),
      mPhrase(Search.Search().trimmed()),
      mNames(columnNames(mDataColumn ? *Search.DataColumn() : Item.SearchColumns())) {}

bool WordScanner::matches(const QString& value, bool DataColumn) const {
  switch (mMode) {
    case kordocs::wsANY:
    case kordocs::wsANYCASE: {
      // wsANY ignores letter case and wsANYCASE keeps it; with a data column neither applies,
      // since equality always counts letter case.
      const Qt::CaseSensitivity cs = mMode == kordocs::wsANY ? Qt::CaseInsensitive : Qt::CaseSensitive;
      for (const QString& word : mWords)
        if (DataColumn ? value == word : value.contains(word, cs)) return true;
      return false;
    }
    case kordocs::wsPHRASE: return value.contains(mPhrase, Qt::CaseInsensitive);
    case kordocs::wsPHRASECASE: return value.contains(mPhrase, Qt::CaseSensitive);
    default: return false;
  }
}

ScanResult WordScanner::CheckRecord(const Node& Record) {
  // The order of these checks matters: with no column names nothing is found even for a blank
  // text, and a blank text is found before the mode is checked, so it matches even in wsNONE.
  if (mNames.count() == 0) return {};
  if (mBlank) return {true, QString()};
  if (mMode < kordocs::wsANY || mMode > kordocs::wsPHRASECASE) return {};
  Record.elementsNamed(mNames, mFound);
  // Column order first, then document order: every element of the first name, then the next.
  for (int name = 0; name < mNames.count(); ++name) {
    for (const NamedElement& found : mFound) {
      // found.name is an index into mNames, so each pass of the outer loop takes only the elements
      // of one name.
      if (found.name != name) continue;
      const QString value = found.element.text();
      if (matches(value, mDataColumn)) return {true, value};
    }
  }
  return {};
}

ScanResult WordScanner::ScanColumn(const Node& Record, const QString& ElementName,
                                   bool DataColumn) const {
  // No mode or column check here: a blank text always matches, and an unknown mode finds nothing
  // through matches.
  if (mBlank) return {true, QString()};
  for (const Node& element : Record.getElementsByTagName(ElementName)) {
    const QString value = element.text();
    if (matches(value, DataColumn)) return {true, value};
  }
  return {};
}

ScanResult CheckRecord(const SearchObject& Search, const IncItem& Item, const Node& Record) {
  return WordScanner(Search, Item).CheckRecord(Record);
}

ScanResult ScanColumn(const SearchObject& Search, const IncItem& Item, const Node& Record,
                      const QString& ElementName, bool DataColumn) {
  return WordScanner(Search, Item).ScanColumn(Record, ElementName, DataColumn);
}

}  // namespace vorlane
