#pragma once

#include "tabulon/Fields.h"
#include "tabulon/KeyLists.h"
#include "tabulon/SchemaItem.h"

#include "platform/jet/Database.h"

#include <optional>

namespace tabulon {

// One declared table with its columns and indexes.
class Table : public SchemaItem {
 public:
  Table();

  using SchemaItem::setID;
  using SchemaItem::setIndex;

  QString Name() const { return m_name; }
  void setName(const QString& name) { m_name = name; }
  tabulon::Fields& Fields() { return m_fields; }
  const tabulon::Fields& Fields() const { return m_fields; }
  tabulon::KeyLists& KeyLists() { return m_keyLists; }
  const tabulon::KeyLists& KeyLists() const { return m_keyLists; }

  // Declares a column. An indexed one also gets a key list on it: "PrimaryKey" (primary, unique)
  // for a column named ID, else one named like the column; both ignore nulls. Nothing, with the
  // error in LastError(), when the name is taken.
  Field* AddField(const QString& FieldName, std::optional<int> FieldType = {},
                  std::optional<int> FieldSize = {}, std::optional<int> Attributes = {},
                  std::optional<bool> Indexed = {}, std::optional<bool> AllowZeroLength = {});
  // The key list already declared under that name, unchanged, or a new one.
  KeyList* AddKeyList(const QString& KeyListName, std::optional<bool> Primary = {},
                      std::optional<bool> Unique = {}, std::optional<bool> IgnoreNulls = {});
  void Clear();
  const Error& LastError() const { return m_lastError; }

 private:
  friend class Database;
  bool Check(platform::jet::Database& database, Error& error);
  bool Create(platform::jet::Database& database, bool autoCreateIndexes, Error& error) const;
  bool Upgrade(platform::jet::Database& database, UpdateDialog* dialog, Error& error);
  bool keyListLeadsWith(const QString& fieldName) const;

  QString m_name;
  tabulon::Fields m_fields;
  tabulon::KeyLists m_keyLists;
  Error m_lastError;
};

}  // namespace tabulon
