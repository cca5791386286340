#pragma once

// The global rules of a search: an OR list of AND groups of data-type criteria.
//
// Only the shape the search definition relies on is here (Add, Count, Clear, a deep Copy); the
// criteria engine completes these classes: each Examinor gains its Criteria group and its
// CompareFlag, the list its ContainsData, ReferencesDataType, ResetResults and Compare.

#include "app/model/Collection.h"

namespace vorlane {

class Examinor {
 public:
  // Copies the group's rules (Index is never copied); Direction 0 into Target, 1 from Target.
  // The group has no rules to copy yet.
  void Copy(Examinor& /*Target*/, int /*Direction*/) {}
  int Index() const { return mIndex; }

  // Internal: set by Examinors.
  void setIndex(int value) { mIndex = value; }

 private:
  int mIndex = -1;
};

class Examinors : public Collection<Examinor> {
 public:
  Examinors() : Collection(Keying::Unkeyed) {}

  // Clears the destination, then adds one examinor per source examinor and copies it in.
  void Copy(Examinors& Target, int Direction) {
    CopyCollection(*this, Target, Direction, [](Examinors& destination, Examinor* examinor) {
      examinor->Copy(*destination.Add(), 0);
    });
  }
  // Appends a new, empty examinor.
  Examinor* Add() {
    auto examinor = std::make_unique<Examinor>();
    examinor->setIndex(NextIndex());
    return Append(std::move(examinor));
  }
};

}  // namespace vorlane
