#pragma once

// What a results list does with one response: read its records one at a time, test each against
// the search's rules and keep the display values of those that pass.
//
// A record is an element named after the included request's type and "Ret" ("InvoiceRet"); an
// item query answers with each item kind's own element instead (see ResponseRecordNames).
// Rule paths such as "//InvoiceRet/CustomerRef/FullName" are evaluated on the record itself,
// never on the whole response, and no record is copied or parsed again to be tested: the cost
// per record does not grow with the response, and memory stays near one record.

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kordocs {
class EnumStrings;
}

namespace vorlane {

class IncItem;
class SearchObject2;

// The element names of the records that answer a request type, e.g. {"InvoiceRet"}. Items answer
// with one element per item kind ("ItemServiceRet", "ItemInventoryRet", ...).
QStringList ResponseRecordNames(int RequestType, const kordocs::EnumStrings& Vocabulary);

// The verdict on one record.
struct TestResult {
  bool Found = false;
  // The text of the element that made the record pass a global rule; "" when the record passed
  // its field rules or was listed without a test.
  QString MatchText;
};

// A record that passed.
struct ListedRecord {
  int Position = 0;  // among the response's records of every record name, from 0
  // The row key: the record's "korkey" attribute when it has one, else "k" and Position.
  QString Key;
  QString MatchText;
  QStringList Values;  // one text per display column, in column order
};

struct FilterOutcome {
  // False when the response is empty or not well-formed; Count and Rows are then empty.
  bool WellFormed = false;
  bool Stopped = false;  // the progress callback asked to stop; Rows holds what passed so far
  int Count = 0;         // records read
  std::vector<ListedRecord> Rows;
  QString Error;  // why the response is not well-formed
};

// The rules and columns of one included request of a search, made ready for testing many
// records. Made for one fill: it reads the rules, search columns and display columns when it
// is made, and the search and the included request must outlive it.
class ResponseFilter {
 public:
  ResponseFilter(SearchObject2& Search, IncItem& Item, const kordocs::EnumStrings& Vocabulary);

  // The record is listed exactly when:
  // - the item's field rules hold data: the field rules pass it (the global rules are then not
  //   consulted);
  // - otherwise, the item has search columns: for the first column, in order, and the first
  //   element of the record bearing the column's element name (at any depth, in document
  //   order) whose text passes the global rules with the column's data type; MatchText is
  //   that text;
  // - the item has neither: always.
  TestResult TestRecord(const platform::xml::Node& Record);

  // The display values of a record: for each display column the text of the first element at
  // the column's path below the record, or "" when there is none. A column whose path starts
  // with a record name ("//ItemServiceRet/Name") is "" for records of another name.
  QStringList DisplayValues(const platform::xml::Node& Record) const;

  // Reads a response and tests every record. `Progress`, when given, is called after each record
  // with its position and the number of records passed so far; it returns false to stop. When
  // the response turns out not to be well-formed, the records read before the fault have been
  // reported to Progress, but the outcome lists none.
  FilterOutcome Fill(const QString& Response,
                     const std::function<bool(int Position, int Hits)>& Progress = {});

 private:
  // One element name and data type to hand to the global rules.
  struct Probe {
    int name;          // position in mNames
    QString dataType;  // the column's qbXML data type name ("AMTTYPE")
  };
  // A display column: child steps below records of one name, or a tag path of another type.
  struct Column {
    int record = -1;  // position in mRecordNames; -1 for a path
    QString steps;
    platform::xml::Path path;
  };

  SearchObject2& mSearch;
  IncItem& mItem;
  QStringList mRecordNames;
  bool mUseFieldRules = false;
  bool mListAll = false;
  platform::xml::ElementNames mNames;
  std::vector<Probe> mProbes;
  std::vector<Column> mColumns;
  std::vector<platform::xml::NamedElement> mFound;  // reused from record to record
};

}  // namespace vorlane
