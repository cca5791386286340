#pragma once

#include "tabulon/Collection.h"
#include "tabulon/Field.h"

#include <optional>

namespace tabulon {

class Fields : public Collection<Field> {
 public:
  Fields() : Collection(false, true) {}
  // Values not given are left as the name made them. Indexed is stored as the field's Index
  // (-1 or 0), not as its Indexed property.
  Field* Add(int ID, const QString& Name, std::optional<int> FieldType = {},
             std::optional<int> Size = {}, std::optional<bool> AllowZeroLength = {},
             std::optional<bool> Indexed = {}, std::optional<int> Attributes = {},
             const QString& sKey = {});
};

}  // namespace tabulon
