/*
 * Describes a declared table with its fields and key lists, and compares, creates or upgrades it
 * in a file. AddField also declares an index for an indexed field. Create skips the automatic
 * index of any column that a key list already leads with, so fields and key lists must stay
 * consistent. A table's code follows its children: any field or key list that differs makes it
 * COMPNOTSAME.
 */
#include "tabulon/Table.h"

namespace tabulon {

using namespace platform::jet;

Table::Table() : SchemaItem(QStringLiteral("t")) { Clear(); }

Field* Table::AddField(const QString& FieldName, std::optional<int> FieldType,
                       std::optional<int> FieldSize, std::optional<int> Attributes,
                       std::optional<bool> Indexed, std::optional<bool> AllowZeroLength) {
  m_lastError = {};
  Field* field = m_fields.Add(m_fields.Count() + 1, FieldName, FieldType, FieldSize, AllowZeroLength,
                              Indexed, Attributes, FieldName);
  if (!field) {
    m_lastError = m_fields.LastError();
    return nullptr;
  }
  // An indexed "ID" field, in any case, goes into the shared PrimaryKey list, which is primary,
  // unique and ignores nulls. Any other indexed field gets its own list named after it, which only
  // ignores nulls.
  if (Indexed.value_or(false)) {
    const bool isId = FieldName.toUpper() == QLatin1String("ID");
    KeyList* keyList = isId ? AddKeyList(QStringLiteral("PrimaryKey"), true, true, true)
                            : AddKeyList(FieldName, false, false, true);
    // If the key list or key field cannot be added, nullptr is returned with that error, though
    // the field itself stays added.
    if (!keyList) return nullptr;
    if (!keyList->AddKeyField(FieldName)) {
      m_lastError = keyList->LastError();
      return nullptr;
    }
  }
  return field;
}

KeyList* Table::AddKeyList(const QString& KeyListName, std::optional<bool> Primary,
                           std::optional<bool> Unique, std::optional<bool> IgnoreNulls) {
  m_lastError = {};
  // A list of that name is returned as it is, so a second "ID" field joins PrimaryKey and the
  // flags passed are ignored.
  if (KeyList* existing = m_keyLists.Item(KeyListName)) return existing;
  KeyList* keyList =
      m_keyLists.Add(m_keyLists.Count() + 1, KeyListName, Primary, Unique, IgnoreNulls, KeyListName);
  m_lastError = m_keyLists.LastError();
  return keyList;
}

void Table::Clear() {
  resetItem();
  m_name.clear();
  m_fields.Clear();
  m_keyLists.Clear();
}

bool Table::Check(platform::jet::Database& database, Error& error) {
  const std::optional<TableDef> table = database.TableDefs(m_name);
  if (!table) {
    // Only a not-found error means the table is missing; any other error goes to the caller with
    // false.
    if (database.LastError().Number == errItemNotFound) return found(COMPNOTFOUND);
    error = database.LastError();
    return false;
  }
  bool all = true;
  for (Field* field : m_fields) {
    if (!field->Check(*table)) all = false;
  }
  for (KeyList* keyList : m_keyLists) {
    if (!keyList->Check(*table)) all = false;
  }
  return found(all ? COMPOK : COMPNOTSAME);
}

// A declared key list whose first column is the field already indexes it.
bool Table::keyListLeadsWith(const QString& fieldName) const {
  for (const KeyList* keyList : m_keyLists) {
    // The list's entry 1 is taken as its leading column, and the name match ignores case.
    const KeyField* first = keyList->KeyFields().Item(1);
    if (first && first->Name().compare(fieldName, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

bool Table::Create(platform::jet::Database& database, bool autoCreateIndexes, Error& error) const {
  TableDef table;
  table.Name = m_name;
  bool all = true;
  // For example, an indexed field "ID" leads PrimaryKey and an indexed field "Code" leads its own
  // list "Code", so neither gets a second, automatic index.
  for (const Field* field : m_fields) {
    // The automatic per-column index is left out where a declared key list covers the column.
    if (!field->Create(table, autoCreateIndexes && !keyListLeadsWith(field->Name()))) all = false;
  }
  for (const KeyList* keyList : m_keyLists) {
    if (!keyList->Create(table)) all = false;
  }
  // The whole table, with its columns and indexes, is written in one call; an error there discards
  // the per-item results.
  if (!database.AppendTableDef(table)) {
    error = database.LastError();
    return false;
  }
  return all;
}

// Creates a missing table with its indexes, or upgrades the columns and key lists that differ.
bool Table::Upgrade(platform::jet::Database& database, UpdateDialog* dialog, Error& error) {
  if (CompatibilityCode() == COMPNOTCHECKED) {
    Check(database, error);
    if (error.isError()) return false;
  }
  bool all = true;
  switch (CompatibilityCode()) {
    case COMPNOTFOUND:
      all = Create(database, true, error);
      if (error.isError()) return false;
      break;
    case COMPNOTSAME:
      // The definition is read again only to confirm the table can be read; each field and key
      // list reads its own.
      if (!database.TableDefs(m_name)) {
        error = database.LastError();
        return false;
      }
      for (Field* field : m_fields) {
        if (field->CompatibilityCode() == COMPOK) continue;
        if (field->Upgrade(database, m_name, dialog, error)) continue;
        if (error.isError()) return false;
        all = false;
      }
      for (KeyList* keyList : m_keyLists) {
        if (keyList->CompatibilityCode() == COMPOK) continue;
        if (keyList->Upgrade(database, m_name, dialog, error)) continue;
        if (error.isError()) return false;
        all = false;
      }
      break;
    default:
      return false;
  }
  if (all && dialog) dialog->IncrementProgress();
  return all;
}

}  // namespace tabulon
