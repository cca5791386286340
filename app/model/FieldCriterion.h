#pragma once

// Field rules: a FieldCriterion tests one column of a record, found by its tag path, with the
// column's own qbXML data type; FieldCriteria is an AND group of them, at most one per column.
// Results are those of the data-type rules (Criterion.h).

#include "app/model/Collection.h"
#include "app/model/QBXMLTag.h"
#include "app/model/RuleValues.h"
#include "platform/xml/XmlDocument.h"

#include <QString>

namespace vorlane {

// One field rule: the tag row of the tested column (shared with the tag table), an operator,
// the typed values and the latest result.
class FieldCriterion : public RuleValues {
 public:
  int Index() const { return mIndex; }
  QString AndOr() const { return mAndOr; }
  int Operand() const { return mOperand; }
  const QBXMLTagPtr& Field() const { return mField; }
  int Result() const { return mResult; }
  // Direction 0 gives Target AndOr, Operand and Field (the same row) and copies the values into
  // Target's; 1 does the same from Target. Index and Result are not copied; any other Direction
  // does nothing.
  void Copy(FieldCriterion& Target, int Direction);
  // Tests one record: `Record` is the record's element (or a node above it that holds only that
  // record). The elements at the column's tag path are looked for inside it only; the path is
  // compiled once and again only when the row's TagName changes. Every non-blank element is
  // tested, in document order, until one passes:
  // - boolean columns: is true / is false on the words true and false in any letter case or a
  //   number (non-zero is true); any other text fails;
  // - amount, float, integer, percent, price and quantity columns: the number operators, the
  //   text read with LeadingNumber;
  // - string columns: the text operators; contains and is in ignore letter case, starts with,
  //   ends with and whole word do not;
  // - any other column fails.
  // Passed when an element passed, Failed when the tested elements all failed. When no element
  // is there, or every one is blank, is empty on a string column passes and everything else
  // fails, and Result reads UnTested. Without a Field, and for a tag path that is no valid
  // XPath, the record counts as having no element. DoNotTest is returned and kept as it is.
  int Compare(const platform::xml::Node& Record);
  // False without a Field; always for is true, is false and is empty; otherwise whether the
  // value that the operator compares with holds data (is in: the text list on a text column,
  // else the number list).
  bool ContainsData() const;

  // Internal: set by FieldCriteria, the editors and the database manager.
  void setIndex(int value) { mIndex = value; }
  void setAndOr(const QString& value) { mAndOr = value; }
  void setOperand(int value) { mOperand = value; }
  void setField(const QBXMLTagPtr& value) { mField = value; }
  void setResult(int value) { mResult = value; }

 private:
  // Tests one value by the column's data type code, stores the result and returns it.
  int EvaluateValue(const QString& text, int code);
  // The Field's tag path compiled for a record.
  const platform::xml::Path& RecordPath();

  int mIndex = -1;
  QString mAndOr;
  int mOperand = 0;
  QBXMLTagPtr mField;
  int mResult = 1;  // UnTested
  platform::xml::Path mPath;
  QString mPathTag;  // the tag path mPath was compiled from
  bool mPathCompiled = false;
};

// An AND group of field rules, keyed by the upper-cased TagName of their tag rows.
class FieldCriteria : public Collection<FieldCriterion> {
 public:
  bool ContainsData() const;
  // Sets every rule's Result to UnTested.
  void ResetResults();
  // The group's verdict on one record: Failed at the first rule that fails (the rules after it
  // are not tested); Passed when some rule passed; Failed for an empty group or one whose rules
  // all gave DoNotTest.
  int Compare(const platform::xml::Node& Record);
  // Clears the destination, then adds one rule per source rule and copies it in.
  void Copy(FieldCriteria& Target, int Direction);
  // A rule for Field's tag path: when the group holds one already, only its Operand changes;
  // otherwise a new rule is appended.
  FieldCriterion* Add(const QBXMLTagPtr& Field, int Operand);
};

}  // namespace vorlane
