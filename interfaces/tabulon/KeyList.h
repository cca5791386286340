#pragma once

#include "tabulon/KeyFields.h"
#include "tabulon/SchemaItem.h"

#include "platform/jet/Database.h"

#include <memory>

namespace tabulon {

// One declared index.
class KeyList : public SchemaItem {
 public:
  KeyList();

  using SchemaItem::setID;
  using SchemaItem::setIndex;

  QString Name() const { return m_name; }
  void setName(const QString& name) { m_name = name; }
  bool Primary() const { return m_primary; }
  void setPrimary(bool primary) { m_primary = primary; }
  bool Unique() const { return m_unique; }
  void setUnique(bool unique) { m_unique = unique; }
  bool IgnoreNulls() const { return m_ignoreNulls; }
  void setIgnoreNulls(bool ignoreNulls) { m_ignoreNulls = ignoreNulls; }
  tabulon::KeyFields& KeyFields() { return m_keyFields; }
  const tabulon::KeyFields& KeyFields() const { return m_keyFields; }

  // Nothing, with the collection's error in LastError(), when the column is listed already.
  KeyField* AddKeyField(const QString& FieldName);
  void Clear();
  // A new key list with this one's ID, Name, Primary, Unique and key fields (IgnoreNulls off).
  std::unique_ptr<KeyList> Copy() const;
  const Error& LastError() const { return m_lastError; }

 private:
  friend class Table;
  bool Check(const platform::jet::TableDef& table);
  bool Create(platform::jet::TableDef& table) const;
  bool Upgrade(platform::jet::Database& database, const QString& table, UpdateDialog* dialog, Error& error);

  QString m_name;
  bool m_primary = false;
  bool m_unique = false;
  bool m_ignoreNulls = false;
  tabulon::KeyFields m_keyFields;
  Error m_lastError;
};

}  // namespace tabulon
