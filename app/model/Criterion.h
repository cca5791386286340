#pragma once

// Data-type rules: a Criterion tests one value of a record by the value's qbXML data type;
// Criteria is an AND group of them.
//
// Comparison results are the toolbox's TrueCompareResults: Passed (-1), Failed (0), UnTested (1:
// the rule does not apply to the value, or nothing was tested) and DoNotTest (2: excluded from
// testing).

#include "app/model/Collection.h"
#include "app/model/RefDataTypes.h"
#include "app/model/RuleValues.h"

#include <QString>

namespace vorlane {

// One global rule: an operator (a TrueCompare code), a comparison data type (a TrueCompareTypes
// code) with the qbXML data types it covers, the typed values and the latest result.
class Criterion : public RuleValues {
 public:
  // Whether the rule covers the qbXML data type of that name (case-blind).
  bool ReferencesDataType(const QString& Name) const;
  // Tests a record's value, given as text with the qbXML data type name of its column, stores
  // the result in Result and returns it. DoNotTest is returned and kept as it is; a data type
  // that the rule does not cover gives UnTested. Number types are read with LeadingNumber; text
  // comparisons ignore letter case.
  int Compare(const QString& Value, const QString& DataTypeName);
  // Whether the value that the operator compares with holds data (always for is empty).
  bool ContainsData() const;
  int Result() const { return mResult; }
  // Direction 0 gives Target AndOr, Operand and DataType and copies the values into Target's;
  // 1 does the same from Target. Index and Result are not copied; any other Direction does
  // nothing.
  void Copy(Criterion& Target, int Direction);
  // The and/or word of the editor row; kept and copied, never used by Compare.
  QString AndOr() const { return mAndOr; }
  int Operand() const { return mOperand; }
  int DataType() const { return mDataType; }
  // Derived from DataType: number (64) covers amount, percent, price and quantity; each of
  // those covers itself; text (128) covers string; every other type covers nothing.
  const RefDataTypes& DataTypes() const { return mDataTypes; }
  int Index() const { return mIndex; }
  void setIndex(int value) { mIndex = value; }

  // Internal: set by Criteria, the editors and the database manager.
  void setResult(int value) { mResult = value; }
  void setAndOr(const QString& value) { mAndOr = value; }
  void setOperand(int value) { mOperand = value; }
  void setDataType(int value);

 private:
  int mIndex = -1;
  QString mAndOr;
  int mOperand = 0;
  int mDataType = 0;
  RefDataTypes mDataTypes;
  int mResult = 1;  // UnTested
  // The data type name Compare looked up last, and what it found in mDataTypes.
  QString mLastTypeName;
  const RefDataType* mLastType = nullptr;
  bool mLastTypeKnown = false;
};

// An AND group of global rules, without keys.
class Criteria : public Collection<Criterion> {
 public:
  Criteria() : Collection(Keying::Unkeyed) {}

  bool ContainsData() const;
  bool ReferencesDataType(const QString& Name) const;
  // Sets every rule's Result to UnTested.
  void ResetResults();
  // The group's verdict on one value: Passed when at least one rule covers the value's data
  // type and every rule that covers it passes; Failed otherwise, also for an empty group. Rules
  // whose Result is DoNotTest are skipped; testing stops at the first failing rule.
  int Compare(const QString& Value, const QString& DataTypeName);
  // Clears the destination, then adds one rule per source rule and copies it in.
  void Copy(Criteria& Target, int Direction);
  // Appends a new rule with that operator and comparison data type.
  Criterion* Add(int Operand, int DataType);
};

}  // namespace vorlane
