/*
 * Tables of one database: Clear keeps the running number, and removing a missing one fails.
 */
#pragma once

#include "tabulon/Collection.h"
#include "tabulon/Table.h"

namespace tabulon {

class Tables : public Collection<Table> {
 public:
  Tables() : Collection(false, true) {}
  Table* Add(int ID, const QString& Name, const QString& sKey = {});
};

}  // namespace tabulon
