/*
 * Describes a declared index (KeyList) and the columns in it (KeyField), and checks, creates and
 * upgrades them against a table's definition. A KeyList's code follows its key fields: a missing
 * index gives COMPNOTFOUND, and any missing column gives COMPNOTSAME. Upgrade either appends a
 * whole index or adds the missing columns one by one.
 */
#include "tabulon/KeyList.h"

namespace tabulon {

using namespace platform::jet;

KeyField::KeyField() : SchemaItem(QStringLiteral("kf")) { Clear(); }

void KeyField::Clear() {
  resetItem();
  m_name.clear();
}

std::unique_ptr<KeyField> KeyField::Copy() const {
  auto copy = std::make_unique<KeyField>();
  copy->setID(ID());
  copy->setName(m_name);
  return copy;
}

bool KeyField::Check(const IndexDef& index) {
  // A key field is either present in the index or missing; its position in the index is not
  // compared.
  return found(index.hasField(m_name) ? COMPOK : COMPNOTFOUND);
}

bool KeyField::Create(IndexDef& index) const {
  index.Fields << m_name;
  return true;
}

bool KeyField::Upgrade(platform::jet::Database& database, const QString& table, const QString& index,
                       UpdateDialog* dialog, Error& error) {
  if (CompatibilityCode() == COMPNOTCHECKED) {
    const std::optional<TableDef> definition = database.TableDefs(table);
    if (!definition) {
      error = database.LastError();
      return false;
    }
    const IndexDef* current = definition->Index(index);
    // When the table has no such index, the code stays unchecked and the column is still appended.
    if (current) Check(*current);
  }
  if (CompatibilityCode() == COMPOK) return false;
  if (!database.AppendIndexField(table, index, m_name)) {
    error = database.LastError();
    return false;
  }
  if (dialog) dialog->IncrementProgress();
  return true;
}

KeyList::KeyList() : SchemaItem(QStringLiteral("kl")) { Clear(); }

KeyField* KeyList::AddKeyField(const QString& FieldName) {
  // The key field gets ID Count()+1, with the field name as both key and name.
  KeyField* keyField = m_keyFields.Add(m_keyFields.Count() + 1, FieldName, FieldName);
  m_lastError = m_keyFields.LastError();
  return keyField;
}

void KeyList::Clear() {
  resetItem();
  m_name.clear();
  m_keyFields.Clear();
  m_primary = m_unique = m_ignoreNulls = false;
}

std::unique_ptr<KeyList> KeyList::Copy() const {
  auto copy = std::make_unique<KeyList>();
  copy->setID(ID());
  copy->setName(m_name);
  copy->setPrimary(m_primary);
  copy->setUnique(m_unique);
  // Key fields are re-added by name, so the copy's IDs restart from 1.
  for (const KeyField* keyField : m_keyFields) copy->AddKeyField(keyField->Name());
  return copy;
}

bool KeyList::Check(const TableDef& table) {
  const IndexDef* index = table.Index(m_name);
  if (!index) return found(COMPNOTFOUND);
  bool all = true;
  // Only column membership is compared; the primary, unique and ignore-nulls flags are not.
  for (KeyField* keyField : m_keyFields) {
    if (!keyField->Check(*index)) all = false;
  }
  return found(all ? COMPOK : COMPNOTSAME);
}

bool KeyList::Create(TableDef& table) const {
  // An index of that name already in the definition is left alone and counted as made.
  if (table.Index(m_name)) return true;
  IndexDef index;
  index.Name = m_name;
  index.Unique = m_unique;
  index.IgnoreNulls = m_ignoreNulls;
  index.Primary = m_primary;
  bool all = true;
  for (const KeyField* keyField : m_keyFields) {
    if (!keyField->Create(index)) all = false;
  }
  table.Indexes << index;
  return all;
}

// Creates a missing index, or appends the missing key columns to the end of an existing one.
bool KeyList::Upgrade(platform::jet::Database& database, const QString& table, UpdateDialog* dialog,
                      Error& error) {
  if (CompatibilityCode() == COMPNOTCHECKED) {
    const std::optional<TableDef> definition = database.TableDefs(table);
    if (!definition) {
      error = database.LastError();
      return false;
    }
    Check(*definition);
  }
  bool all = true;
  switch (CompatibilityCode()) {
    case COMPNOTFOUND: {
      TableDef made;
      // The index is built into an empty definition, so Create always adds it and first() is the
      // new index.
      all = Create(made);
      if (!database.AppendIndex(table, made.Indexes.first())) {
        error = database.LastError();
        return false;
      }
      break;
    }
    case COMPNOTSAME:
      for (KeyField* keyField : m_keyFields) {
        // Only columns not yet found are appended, in declaration order, to the end of the index.
        if (keyField->CompatibilityCode() == COMPOK) continue;
        if (keyField->Upgrade(database, table, m_name, dialog, error)) continue;
        if (error.isError()) return false;
        all = false;
      }
      break;
    default:
      // A matching index returns false: there is nothing to upgrade.
      return false;
  }
  if (all && dialog) dialog->IncrementProgress();
  return all;
}

}  // namespace tabulon
