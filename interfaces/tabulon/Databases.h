/*
 * Declared databases: Clear keeps the running number, and removing a missing one fails.
 */
#pragma once

#include "tabulon/Collection.h"
#include "tabulon/Database.h"

namespace tabulon {

class Databases : public Collection<Database> {
 public:
  Databases() : Collection(false, true) {}
  Database* Add(int ID, const QString& Name, const QString& sKey = {});
};

}  // namespace tabulon
