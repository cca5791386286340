/*
 * Runs the OR list of AND groups of field rules on one record. Each FieldExaminor hands the record
 * to its FieldCriteria unless its CompareFlag is DoNotTest. FieldExaminors stops at the first
 * group that passes.
 */
#include "app/model/FieldExaminors.h"

#include "korcom01/Enums.h"

namespace vorlane {

using korcom01::DoNotTest;
using korcom01::Passed;
using korcom01::UnTested;

void FieldExaminor::setCompareFlag(int value) {
  mCompareFlag = value;
  // Only UnTested clears the results; setting DoNotTest leaves the group's last results in its
  // rules.
  if (value == UnTested) mFieldCriteria.ResetResults();
}

int FieldExaminor::Compare(const platform::xml::Node& Record) {
  // A skipped group counts as passing, so in the OR list it makes every record pass once it is
  // reached.
  if (mCompareFlag == DoNotTest) return Passed;
  return mFieldCriteria.Compare(Record);
}

bool FieldExaminors::ContainsData() const {
  for (const FieldExaminor* examinor : *this) {
    if (examinor->ContainsData()) return true;
  }
  return false;
}

void FieldExaminors::ResetResults() {
  for (FieldExaminor* examinor : *this) examinor->ResetResults();
}

int FieldExaminors::Compare(const platform::xml::Node& Record) {
  for (FieldExaminor* examinor : *this) {
    if (examinor->Compare(Record) == Passed) return Passed;
  }
  return UnTested;
}

void FieldExaminors::Copy(FieldExaminors& Target, int Direction) {
  CopyCollection(*this, Target, Direction,
                 [](FieldExaminors& destination, FieldExaminor* examinor) {
                   // Each new group takes the destination's next index, and its rules are copied
                   // from the source group into it in direction 0.
                   examinor->Copy(*destination.Add(), 0);
                 });
}

FieldExaminor* FieldExaminors::Add() {
  auto examinor = std::make_unique<FieldExaminor>();
  examinor->setIndex(NextIndex());
  return Append(std::move(examinor));
}

}  // namespace vorlane
