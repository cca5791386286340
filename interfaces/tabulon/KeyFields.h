/*
 * Columns of one index: Clear keeps the running number, and removing a missing one fails.
 */
#pragma once

#include "tabulon/Collection.h"
#include "tabulon/KeyField.h"

namespace tabulon {

class KeyFields : public Collection<KeyField> {
 public:
  KeyFields() : Collection(false, true) {}
  KeyField* Add(int ID, const QString& Name, const QString& sKey = {});
};

}  // namespace tabulon
