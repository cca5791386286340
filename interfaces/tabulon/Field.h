#pragma once

#include "tabulon/SchemaItem.h"
#include "tabulon/UpdateDialog.h"

#include "platform/jet/Database.h"

#include "platform/jet/Types.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace tabulon {

// One declared column.
class Field : public QObject, public SchemaItem {
  Q_OBJECT

 public:
  Field();

  using SchemaItem::setID;
  using SchemaItem::setIndex;

  QString Name() const { return m_name; }
  // A name that is not blank turns name-set on; the name "ID" (any case) makes the column a
  // Long counter that is indexed.
  void setName(const QString& name);
  // The sum of the attribute values that are on.
  int Attributes() const;
  // Takes exactly one attribute value and only turns entries on; see the rules in Field.cpp.
  void setAttributes(int value);
  int FieldType() const { return m_type; }
  void setFieldType(int type);
  bool Indexed() const { return m_indexed; }
  void setIndexed(bool indexed);
  // A text column without a size reads (and keeps) 50.
  int Size() const;
  void setSize(int size);
  bool AllowZeroLength() const { return m_allowZeroLength; }
  void setAllowZeroLength(bool allow);
  // Text and memo columns: compare letter for letter instead of letter case aside (false, the
  // engine's usual comparison). The check and the upgrade treat it as they treat
  // AllowZeroLength; a column still on the engine's former comparison differs as well.
  bool ExactCase() const { return m_exactCase; }
  void setExactCase(bool exact);

  void Clear();
  // A new field with this one's ID and Name only.
  std::unique_ptr<Field> Copy() const;

 signals:
  void FieldNameNotSet();
  void FieldTypeNotSet();

 private:
  friend class Table;
  struct AttributeEntry {
    int value;
    bool on;
  };
  bool settable();
  bool Check(const platform::jet::TableDef& table);
  bool Create(platform::jet::TableDef& table, bool autoCreateIndexes) const;
  bool Upgrade(platform::jet::Database& database, const QString& table, UpdateDialog* dialog,
               platform::jet::Error& error);
  platform::jet::FieldDef definition() const;

  QString m_name;
  int m_type = 0;
  mutable int m_size = 0;
  bool m_allowZeroLength = false;
  bool m_exactCase = false;
  bool m_indexed = false;
  bool m_nameSet = false;
  bool m_typeSet = false;
  std::array<AttributeEntry, 7> m_attributes;
};

}  // namespace tabulon
