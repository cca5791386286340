#pragma once

#include "tabulon/Globals.h"

#include <QString>

namespace tabulon {

// State every declared item carries: its ID and the Key made from it, the insertion number its
// collection gave it, and the finding of the last check.
class SchemaItem {
 public:
  int ID() const { return m_id; }
  QString Key() const { return m_key; }
  int Index() const { return m_index; }
  int CompatibilityCode() const { return m_code; }

 protected:
  explicit SchemaItem(QString keyPrefix) : m_prefix(std::move(keyPrefix)) {}
  ~SchemaItem() = default;

  // Setting the ID also sets the Key: the item kind's prefix and the ID in decimal.
  void setID(int id) {
    m_id = id;
    m_key = m_prefix + QString::number(id);
  }
  void setIndex(int index) { m_index = index; }
  void setCompatibilityCode(int code) { m_code = code; }
  // ID and Index 0, Key empty, not checked.
  void resetItem() {
    m_id = 0;
    m_index = 0;
    m_key.clear();
    m_code = COMPNOTCHECKED;
  }
  // Records the finding and answers whether it is a match.
  bool found(int code) {
    m_code = code;
    return code == COMPOK;
  }

 private:
  QString m_prefix;
  int m_id = 0;
  QString m_key;
  int m_index = 0;
  int m_code = COMPNOTCHECKED;
};

}  // namespace tabulon
