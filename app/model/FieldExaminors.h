#pragma once

// The rules on single fields of one request type: an OR list of AND groups of field rules.
//
// How a record is tested: when FieldExaminors.ContainsData is true, the record is listed exactly
// when FieldExaminors.Compare of the record's element gives Passed, and the global rules are not
// consulted. Results stay in the rules from one record to the next; nothing needs resetting.

#include "app/model/Collection.h"
#include "app/model/FieldCriterion.h"
#include "platform/xml/XmlDocument.h"

namespace vorlane {

// One AND group of field rules.
class FieldExaminor {
 public:
  bool ContainsData() const { return mFieldCriteria.ContainsData(); }
  void ResetResults() { mFieldCriteria.ResetResults(); }
  // 1: the group is tested; 2 (DoNotTest): it passes without being tested.
  int CompareFlag() const { return mCompareFlag; }
  // Setting 1 also resets the group's results.
  void setCompareFlag(int value);
  // Passed without testing when CompareFlag is 2, else the group's verdict.
  int Compare(const platform::xml::Node& Record);
  // Copies the group's rules into (Direction 0) or from (1) Target's. CompareFlag and Index are
  // not copied; any other Direction does nothing.
  void Copy(FieldExaminor& Target, int Direction) {
    mFieldCriteria.Copy(Target.mFieldCriteria, Direction);
  }
  int Index() const { return mIndex; }
  vorlane::FieldCriteria& FieldCriteria() { return mFieldCriteria; }
  const vorlane::FieldCriteria& FieldCriteria() const { return mFieldCriteria; }

  // Internal: set by FieldExaminors.
  void setIndex(int value) { mIndex = value; }

 private:
  int mIndex = -1;
  vorlane::FieldCriteria mFieldCriteria;
  int mCompareFlag = 1;
};

// The OR list of the field rules, without keys.
class FieldExaminors : public Collection<FieldExaminor> {
 public:
  FieldExaminors() : Collection(Keying::Unkeyed) {}

  bool ContainsData() const;
  void ResetResults();
  // Passed at the first group that passes the record (the groups after it are not tested),
  // else UnTested: the list never gives Failed, and an empty list gives UnTested.
  int Compare(const platform::xml::Node& Record);
  // Clears the destination, then adds one examinor per source examinor and copies it in.
  void Copy(FieldExaminors& Target, int Direction);
  // Appends a new, empty group.
  FieldExaminor* Add();
};

}  // namespace vorlane
