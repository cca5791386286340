/*
 * One column of a declared index, known by its Name. Only its friend KeyList runs the checks
 * against, the creation in and the upgrades of the engine's index definition.
 */
#pragma once

#include "tabulon/SchemaItem.h"
#include "tabulon/UpdateDialog.h"

#include "platform/jet/Database.h"

#include "platform/jet/Types.h"

#include <memory>

namespace tabulon {

// One column of a declared index.
class KeyField : public SchemaItem {
 public:
  KeyField();

  using SchemaItem::setID;
  using SchemaItem::setIndex;

  QString Name() const { return m_name; }
  void setName(const QString& name) { m_name = name; }
  void Clear();
  std::unique_ptr<KeyField> Copy() const;

 private:
  friend class KeyList;
  bool Check(const platform::jet::IndexDef& index);
  bool Create(platform::jet::IndexDef& index) const;
  // Works on the open database by table and index name, and may use the difference dialog; the
  // engine error comes by reference.
  bool Upgrade(platform::jet::Database& database, const QString& table, const QString& index,
               UpdateDialog* dialog, platform::jet::Error& error);

  QString m_name;
};

}  // namespace tabulon
