#pragma once

#include "tabulon/Collection.h"
#include "tabulon/Relation.h"

namespace tabulon {

class Relations : public Collection<Relation> {
 public:
  Relations() : Collection(true, false) {}
  // The relation already held under Name, unchanged, or a new one.
  Relation* Add(int ID, const QString& Name, const QString& Table, const QString& ForeignTable);
};

}  // namespace tabulon
