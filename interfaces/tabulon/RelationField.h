#pragma once

#include "tabulon/SchemaItem.h"
#include "tabulon/UpdateDialog.h"

#include "platform/jet/Types.h"

namespace tabulon {

// One declared column pair of a relation.
class RelationField : public SchemaItem {
 public:
  RelationField();

  QString PrimaryName() const { return m_primaryName; }
  QString ForeignName() const { return m_foreignName; }
  // Adds the pair to the engine relation under construction.
  bool Create(platform::jet::RelationDef& DAORel) const;

 private:
  friend class RelationFields;
  friend class Relation;
  bool Check(const platform::jet::RelationDef& relation);
  bool Upgrade(platform::jet::RelationDef& relation, UpdateDialog* dialog);

  QString m_primaryName;
  QString m_foreignName;
};

}  // namespace tabulon
