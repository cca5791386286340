#pragma once

// The rules on single fields of one request type: an OR list of AND groups of field criteria.
//
// Only the shape the included requests and per-request rules rely on is here (Add, Count,
// Clear, a deep Copy); the criteria engine completes these classes: each FieldExaminor gains
// its FieldCriteria group and its CompareFlag, the list its ContainsData, ResetResults and
// Compare.

#include "app/model/Collection.h"

namespace vorlane {

class FieldExaminor {
 public:
  // Copies the group's rules (Index is never copied); Direction 0 into Target, 1 from Target.
  // The group has no rules to copy yet.
  void Copy(FieldExaminor& /*Target*/, int /*Direction*/) {}
  int Index() const { return mIndex; }

  // Internal: set by FieldExaminors.
  void setIndex(int value) { mIndex = value; }

 private:
  int mIndex = -1;
};

class FieldExaminors : public Collection<FieldExaminor> {
 public:
  FieldExaminors() : Collection(Keying::Unkeyed) {}

  // Clears the destination, then adds one examinor per source examinor and copies it in.
  void Copy(FieldExaminors& Target, int Direction) {
    CopyCollection(*this, Target, Direction,
                   [](FieldExaminors& destination, FieldExaminor* examinor) {
                     examinor->Copy(*destination.Add(), 0);
                   });
  }
  // Appends a new, empty examinor.
  FieldExaminor* Add() {
    auto examinor = std::make_unique<FieldExaminor>();
    examinor->setIndex(NextIndex());
    return Append(std::move(examinor));
  }
};

}  // namespace vorlane
