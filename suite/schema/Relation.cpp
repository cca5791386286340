/*
 * Describes a declared relation between two tables and the pairs of primary and foreign column
 * names that make it up. Check reads the relation from the file, compares each pair and then the
 * combined attribute flags. Upgrade creates the relation when it is missing. Otherwise it rewrites
 * the pairs and attributes of the stored definition and writes that back with AlterRelation.
 */
#include "tabulon/Relation.h"

namespace tabulon {

using namespace platform::jet;

RelationField::RelationField() : SchemaItem(QStringLiteral("rf")) {}

bool RelationField::Create(RelationDef& DAORel) const {
  DAORel.Fields << RelationFieldDef{m_primaryName, m_foreignName};
  return true;
}

bool RelationField::Check(const RelationDef& relation) {
  const RelationFieldDef* pair = relation.Field(m_primaryName);
  // Pairs are looked up by the primary column name; after that only the foreign name is compared.
  if (!pair) return found(COMPNOTFOUND);
  return found(pair->ForeignName == m_foreignName ? COMPOK : COMPNOTSAME);
}

// Adds the missing pair to the relation's definition, or gives the present one the declared names.
bool RelationField::Upgrade(RelationDef& relation, UpdateDialog* dialog) {
  if (CompatibilityCode() == COMPNOTCHECKED) Check(relation);
  if (CompatibilityCode() == COMPOK) return false;
  bool present = false;
  // Every pair whose primary name matches, ignoring case, is replaced by the declared names; if
  // none matches, the pair is appended.
  for (RelationFieldDef& pair : relation.Fields) {
    if (pair.Name.compare(m_primaryName, Qt::CaseInsensitive) != 0) continue;
    pair = RelationFieldDef{m_primaryName, m_foreignName};
    present = true;
  }
  if (!present) relation.Fields << RelationFieldDef{m_primaryName, m_foreignName};
  if (dialog) dialog->IncrementProgress();
  return true;
}

Relation::Relation() : SchemaItem(QStringLiteral("r")) {}

RelationField* Relation::AddField(const QString& PrimaryName, const QString& ForeignName) {
  return m_relationFields.Add(m_relationFields.Count() + 1, PrimaryName, ForeignName);
}

int Relation::Attributes() const {
  // Each flag that is set contributes its bit; with none set the result is 0.
  return (m_deleteCascade ? raDeleteCascade : 0) | (m_dontEnforce ? raDontEnforce : 0) |
         (m_inherited ? raInherited : 0) | (m_left ? raLeft : 0) | (m_right ? raRight : 0) |
         (m_unique ? raUnique : 0) | (m_updateCascade ? raUpdateCascade : 0);
}

bool Relation::Create(platform::jet::Database& DAODb) {
  m_lastError = {};
  RelationDef relation;
  relation.Name = m_name;
  relation.Table = m_table;
  relation.ForeignTable = m_foreignTable;
  bool pairsMade = true;
  for (const RelationField* pair : m_relationFields) {
    if (!pair->Create(relation)) pairsMade = false;
  }
  relation.Attributes = Attributes();
  // On failure m_lastError holds the engine error, which CreateSchemaDatabase reads through
  // LastError.
  if (!pairsMade) return false;
  if (!DAODb.AppendRelation(relation)) {
    m_lastError = DAODb.LastError();
    return false;
  }
  return true;
}

bool Relation::Check(platform::jet::Database& database, Error& error) {
  const std::optional<RelationDef> relation = database.Relations(m_name);
  if (!relation) {
    // Only a not-found error means the relation is missing; any other error is passed to the
    // caller.
    if (database.LastError().Number == errItemNotFound) return found(COMPNOTFOUND);
    error = database.LastError();
    return false;
  }
  bool all = true;
  for (RelationField* pair : m_relationFields) {
    if (!pair->Check(*relation)) all = false;
  }
  if (!all) return found(COMPNOTSAME);
  // Attributes are compared, as one combined value, only once every pair matches.
  return found(relation->Attributes == Attributes() ? COMPOK : COMPNOTSAME);
}

// Creates a missing relation, or gives an existing one the declared pairs and attributes.
bool Relation::Upgrade(platform::jet::Database& database, UpdateDialog* dialog, Error& error) {
  m_lastError = {};
  if (CompatibilityCode() == COMPNOTCHECKED) {
    Check(database, error);
    if (error.isError()) return false;
  }
  bool all = true;
  switch (CompatibilityCode()) {
    case COMPNOTFOUND:
      all = Create(database);
      if (m_lastError.isError()) {
        error = m_lastError;
        return false;
      }
      break;
    case COMPNOTSAME: {
      // The pairs are upgraded on the definition the file holds, so stored pairs not declared here
      // stay in it.
      std::optional<RelationDef> relation = database.Relations(m_name);
      if (!relation) {
        error = database.LastError();
        return false;
      }
      for (RelationField* pair : m_relationFields) {
        // Pairs that already match are left as they are.
        if (pair->CompatibilityCode() != COMPOK && !pair->Upgrade(*relation, dialog)) all = false;
      }
      relation->Attributes = Attributes();
      if (!database.AlterRelation(*relation)) {
        error = database.LastError();
        return false;
      }
      break;
    }
    default:
      return false;
  }
  if (all && dialog) dialog->IncrementProgress();
  return all;
}

}  // namespace tabulon
