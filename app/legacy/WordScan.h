#pragma once

// The word scan of the quick search: whether a returned record holds the search words in one of
// the text elements the search reads. It works on the record element in place; nothing is copied
// or parsed again per record.

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorlane {

class IncItem;
class QBXMLTags;
class SearchObject;

// The verdict on one record.
struct ScanResult {
  bool Found = false;
  // The text of the element that matched; "" when the search text is blank.
  QString MatchText;
};

// Empties the item's search columns and adds every row of the tag table, in table order, of the
// item's request type whose data type is "STRTYPE": the word scan reads text elements only.
void FillTextSearchColumns(IncItem& Item, const QBXMLTags& Tags);

// The words of a search text: ",", ";" and ":" count as blanks, and the text is split at blanks.
// Empty pieces are dropped, so no word is empty.
QStringList SearchWords(const QString& Search);

// The word scan of one search, made ready for many records. It reads the search text, the mode
// and the data column when it is made; the search (and the item, for CheckRecord) must outlive
// it.
//
// What matches, by the search's WordScan:
// - wsANY: an element's text contains a word, letter case ignored; with a data column, it equals
//   a word exactly, letter case included.
// - wsANYCASE: contains a word, letter case included; with a data column, equals a word exactly.
// - wsPHRASE: contains the search text with its outer blanks trimmed, letter case ignored.
// - wsPHRASECASE: the same, letter case included.
// - wsNONE and every other value: nothing.
// A blank search text (only blanks) matches every record, whatever the mode, with no MatchText.
class WordScanner {
 public:
  WordScanner(const SearchObject& Search, const IncItem& Item);

  // Scans the data column's element names when the search has a data column, else the item's
  // own search columns, in column order; the first column with a match gives the result. With
  // no column at all nothing is found.
  ScanResult CheckRecord(const platform::xml::Node& Record);
  // Scans every element named ElementName below Record, in document order, against every word
  // (or the phrase); the first match gives the result. DataColumn chooses equality over
  // containment for the word modes.
  ScanResult ScanColumn(const platform::xml::Node& Record, const QString& ElementName,
                        bool DataColumn) const;

 private:
  bool matches(const QString& value, bool DataColumn) const;

  int mMode = 0;
  bool mBlank = false;
  bool mDataColumn = false;
  QStringList mWords;
  QString mPhrase;
  // The column's element names, each once, in the order of their first column.
  platform::xml::ElementNames mNames{QStringList()};
  std::vector<platform::xml::NamedElement> mFound;  // reused from record to record
};

// One-off forms of the scanner's two calls.
ScanResult CheckRecord(const SearchObject& Search, const IncItem& Item,
                       const platform::xml::Node& Record);
ScanResult ScanColumn(const SearchObject& Search, const IncItem& Item,
                      const platform::xml::Node& Record, const QString& ElementName,
                      bool DataColumn);

}  // namespace vorlane
