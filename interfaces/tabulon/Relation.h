#pragma once

#include "tabulon/RelationFields.h"
#include "tabulon/SchemaItem.h"

#include "platform/jet/Database.h"

namespace tabulon {

// One declared relation: a primary table, a foreign table and their column pairs.
class Relation : public SchemaItem {
 public:
  Relation();

  QString Name() const { return m_name; }
  QString Table() const { return m_table; }
  QString ForeignTable() const { return m_foreignTable; }
  tabulon::RelationFields& RelationFields() { return m_relationFields; }
  const tabulon::RelationFields& RelationFields() const { return m_relationFields; }
  RelationField* AddField(const QString& PrimaryName, const QString& ForeignName);

  // The sum of the engine relation attributes of the flags that are on.
  int Attributes() const;
  bool RelationDeleteCascade() const { return m_deleteCascade; }
  bool RelationDontEnforce() const { return m_dontEnforce; }
  bool RelationInherited() const { return m_inherited; }
  bool RelationLeft() const { return m_left; }
  bool RelationRight() const { return m_right; }
  bool RelationUnique() const { return m_unique; }
  bool RelationUpdateCascade() const { return m_updateCascade; }
  void setRelationDeleteCascade(bool on) { m_deleteCascade = on; }
  void setRelationDontEnforce(bool on) { m_dontEnforce = on; }
  void setRelationInherited(bool on) { m_inherited = on; }
  void setRelationLeft(bool on) { m_left = on; }
  void setRelationRight(bool on) { m_right = on; }
  void setRelationUnique(bool on) { m_unique = on; }
  void setRelationUpdateCascade(bool on) { m_updateCascade = on; }

  // Makes the relation part of the open database; false, with the error in LastError() when
  // the engine refused.
  bool Create(platform::jet::Database& DAODb);
  const Error& LastError() const { return m_lastError; }

 private:
  friend class Relations;
  friend class Database;
  bool Check(platform::jet::Database& database, Error& error);
  bool Upgrade(platform::jet::Database& database, UpdateDialog* dialog, Error& error);

  QString m_name;
  QString m_table;
  QString m_foreignTable;
  bool m_deleteCascade = true;
  bool m_dontEnforce = false;
  bool m_inherited = false;
  bool m_left = false;
  bool m_right = true;
  bool m_unique = false;
  bool m_updateCascade = true;
  tabulon::RelationFields m_relationFields;
  Error m_lastError;
};

}  // namespace tabulon
