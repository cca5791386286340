/*
 * Evaluates a search's global rules as an OR over AND groups. Each Examinor forwards a value to
 * its Criteria unless it is flagged to pass untested, and Examinors returns Passed at the first
 * group that passes.
 */
#include "app/model/Examinors.h"

#include "korcom01/Enums.h"

namespace vorlane {

using korcom01::DoNotTest;
using korcom01::Passed;
using korcom01::UnTested;

int Examinor::Compare(const QString& Value, const QString& DataTypeName) {
  // An excluded group counts as passing, so it makes the whole OR list pass for every value.
  if (mCompareFlag == DoNotTest) return Passed;
  return mCriteria.Compare(Value, DataTypeName);
}

void Examinor::setCompareFlag(int value) {
  mCompareFlag = value;
  // Only flag 1 resets; setting 2 leaves the rules' stored results as they are.
  if (value == UnTested) mCriteria.ResetResults();
}

bool Examinors::ContainsData() const {
  for (const Examinor* examinor : *this) {
    if (examinor->ContainsData()) return true;
  }
  return false;
}

bool Examinors::ReferencesDataType(const QString& Name) const {
  for (const Examinor* examinor : *this) {
    if (examinor->ReferencesDataType(Name)) return true;
  }
  return false;
}

void Examinors::ResetResults() {
  for (Examinor* examinor : *this) examinor->ResetResults();
}

int Examinors::Compare(const QString& Value, const QString& DataTypeName) {
  for (Examinor* examinor : *this) {
    if (examinor->Compare(Value, DataTypeName) == Passed) return Passed;
  }
  // No group passed, including when the list is empty; Failed from a group is folded into UnTested
  // here.
  return UnTested;
}

void Examinors::Copy(Examinors& Target, int Direction) {
  CopyCollection(*this, Target, Direction, [](Examinors& destination, Examinor* examinor) {
    examinor->Copy(*destination.Add(), 0);
  });
}

Examinor* Examinors::Add() {
  auto examinor = std::make_unique<Examinor>();
  examinor->setIndex(NextIndex());
  return Append(std::move(examinor));
}

}  // namespace vorlane
