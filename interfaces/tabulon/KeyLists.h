/*
 * Indexes of one table, each a KeyList: Clear keeps the running number, and removing a missing
 * position or key fails with an error.
 */
#pragma once

#include "tabulon/Collection.h"
#include "tabulon/KeyList.h"

#include <optional>

namespace tabulon {

class KeyLists : public Collection<KeyList> {
 public:
  KeyLists() : Collection(false, true) {}
  KeyList* Add(int ID, const QString& Name, std::optional<bool> Primary = {},
               std::optional<bool> Unique = {}, std::optional<bool> IgnoreNulls = {},
               const QString& sKey = {});
};

}  // namespace tabulon
