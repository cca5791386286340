#pragma once

#include "tabulon/Collection.h"
#include "tabulon/RelationField.h"

namespace tabulon {

class RelationFields : public Collection<RelationField> {
 public:
  RelationFields() : Collection(true, false) {}
  // The pair already held under PrimaryName, or a new one.
  RelationField* Add(int ID, const QString& PrimaryName, const QString& ForeignName);
};

}  // namespace tabulon
