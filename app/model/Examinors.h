#pragma once

// The global rules of a search: an OR list of AND groups of data-type rules.
//
// How a record is tested: for each search column of the included request, in order, and for
// each element of the record bearing the column's element name (at any depth), call
// Examinors.Compare with the element's text and the DataType name of the column's tag row
// ("AMTTYPE"). The record passes at the first value that gives Passed. Results stay in the rules
// from one call to the next; nothing needs resetting between values or records.

#include "app/model/Collection.h"
#include "app/model/Criterion.h"

#include <QString>

namespace vorlane {

// One AND group of the global rules.
class Examinor {
 public:
  bool ContainsData() const { return mCriteria.ContainsData(); }
  bool ReferencesDataType(const QString& Name) const { return mCriteria.ReferencesDataType(Name); }
  void ResetResults() { mCriteria.ResetResults(); }
  // 1: the group is tested; 2 (DoNotTest): it passes without being tested.
  int CompareFlag() const { return mCompareFlag; }
  // Passed without testing when CompareFlag is 2, else the group's verdict.
  int Compare(const QString& Value, const QString& DataTypeName);
  // Copies the group's rules into (Direction 0) or from (1) Target's. CompareFlag and Index are
  // not copied; any other Direction does nothing.
  void Copy(Examinor& Target, int Direction) { mCriteria.Copy(Target.mCriteria, Direction); }
  int Index() const { return mIndex; }
  vorlane::Criteria& Criteria() { return mCriteria; }
  const vorlane::Criteria& Criteria() const { return mCriteria; }

  // Internal. Setting CompareFlag to 1 resets the group's results.
  void setCompareFlag(int value);
  void setIndex(int value) { mIndex = value; }

 private:
  int mIndex = -1;
  vorlane::Criteria mCriteria;
  int mCompareFlag = 1;
};

// The OR list of the global rules, without keys.
class Examinors : public Collection<Examinor> {
 public:
  Examinors() : Collection(Keying::Unkeyed) {}

  bool ContainsData() const;
  bool ReferencesDataType(const QString& Name) const;
  void ResetResults();
  // Passed at the first group that passes the value (the groups after it are not tested), else
  // UnTested: the list never gives Failed, and an empty list gives UnTested.
  int Compare(const QString& Value, const QString& DataTypeName);
  // Clears the destination, then adds one examinor per source examinor and copies it in.
  void Copy(Examinors& Target, int Direction);
  // Appends a new, empty group.
  Examinor* Add();
};

}  // namespace vorlane
