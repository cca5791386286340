/*
 * Describes one declared column and compares, creates or alters it against a table definition read
 * from the engine. The setters take effect only after a name and then a type are set, and each
 * accepts only the values its type allows. Attributes sums the flags switched on in m_attributes.
 * Check records how the column differs, Create adds it to a new table definition, and Upgrade
 * appends or alters it in an existing file.
 */
#include "tabulon/Field.h"

namespace tabulon {

using namespace platform::jet;

Field::Field() : SchemaItem(QStringLiteral("f")) {
  m_attributes = {{{faAutoIncrement, false},
                   {faFixed, false},
                   {faFixed, false},  // descending shares the value 1 with fixed
                   {faHyperlink, false},
                   {faSystem, false},
                   {faUpdatable, false},
                   {faVariable, false}}};
  Clear();
}

void Field::setName(const QString& name) {
  m_name = name;
  if (!name.trimmed().isEmpty()) m_nameSet = true;
  // The name comparison ignores case, so "id" or "Id" also becomes an indexed auto-increment long.
  // The name is already set at this point, so the type and attribute setters accept it.
  if (name.toUpper() == QLatin1String("ID")) {
    setFieldType(dtLong);
    setAttributes(faAutoIncrement);
    setIndexed(true);
  }
}

// The lets below need both the name and the type; they tell which is missing and store nothing.
bool Field::settable() {
  if (!m_nameSet) emit FieldNameNotSet();
  if (!m_typeSet) emit FieldTypeNotSet();
  return m_nameSet && m_typeSet;
}

int Field::Attributes() const {
  int sum = 0;
  for (const AttributeEntry& entry : m_attributes) {
    // Each attribute that is on adds its value. With only updatable on, as after Clear, the result
    // is faUpdatable.
    if (entry.on) sum += entry.value;
  }
  return sum;
}

void Field::setAttributes(int value) {
  // Only one flag is recognised per call, and a flag is only ever switched on, never off. A flag
  // the type does not allow is ignored with no signal.
  if (!settable()) return;
  auto turnOn = [this](int attribute) {
    for (AttributeEntry& entry : m_attributes) {
      if (entry.value == attribute) entry.on = true;
    }
  };
  switch (value) {
    case faUpdatable:
      turnOn(faUpdatable);
      break;
    case faHyperlink:
      if (m_type == dtMemo) turnOn(faHyperlink);
      break;
    case faAutoIncrement:
      if (m_type == dtLong) turnOn(faAutoIncrement);
      break;
    case faVariable:
      if (m_type == dtText) turnOn(faVariable);
      break;
    case faFixed:
      if (m_indexed) turnOn(faFixed);  // fixed and descending alike
      break;
    default:
      break;  // sums and other values change nothing
  }
}

void Field::setFieldType(int type) {
  // The type needs the name first; without it the type is dropped and only the signal is sent.
  if (!m_nameSet) {
    emit FieldNameNotSet();
    return;
  }
  // A memo column can never be indexed, so switching to memo drops an earlier index request.
  if (type == dtMemo) m_indexed = false;
  m_type = type;
  m_typeSet = true;
}

void Field::setIndexed(bool indexed) {
  if (!settable()) return;
  m_indexed = m_type == dtMemo ? false : indexed;
}

int Field::Size() const {
  // A text column with no size reports DefaultTextSize and keeps that size from then on.
  if (m_type == dtText && m_size == 0) m_size = DefaultTextSize;
  return m_size;
}

void Field::setSize(int size) {
  if (!settable()) return;
  if (m_type == dtText) m_size = size;
}

void Field::setAllowZeroLength(bool allow) {
  if (!settable()) return;
  if (m_type == dtText || m_type == dtMemo) m_allowZeroLength = allow;
}

void Field::setExactCase(bool exact) {
  if (!settable()) return;
  if (m_type == dtText || m_type == dtMemo) m_exactCase = exact;
}

void Field::Clear() {
  resetItem();
  m_size = 0;
  m_name.clear();
  m_indexed = m_allowZeroLength = m_exactCase = m_nameSet = m_typeSet = false;
  // After Clear, only the updatable attribute is left on.
  for (AttributeEntry& entry : m_attributes) entry.on = entry.value == faUpdatable;
}

std::unique_ptr<Field> Field::Copy() const {
  auto copy = std::make_unique<Field>();
  copy->setID(ID());
  // Only the ID and name carry over; setName reapplies its "ID" rules to the copy.
  copy->setName(m_name);
  return copy;
}

bool Field::Check(const TableDef& table) {
  const FieldDef* column = table.Field(m_name);
  if (!column) return found(COMPNOTFOUND);
  const bool text = m_type == dtText || m_type == dtMemo;
  // Size and attributes are not compared. Exact case and the old comparison flag count only for
  // text and memo columns.
  const bool same = column->AllowZeroLength == m_allowZeroLength && column->Type == m_type &&
                    (!text || (column->ExactCase == m_exactCase && !column->OldComparison));
  return found(same ? COMPOK : COMPNOTSAME);
}

FieldDef Field::definition() const {
  // A size below 1 is written as 0.
  return FieldDef{m_name, m_type, m_size < 1 ? 0 : m_size, Attributes(), m_allowZeroLength, m_exactCase};
}

bool Field::Create(TableDef& table, bool autoCreateIndexes) const {
  table.Fields << definition();
  // The automatic index is a single-column index named after the field with all three flags false.
  // It is added only if no index of that name is in the definition yet.
  if (!table.Index(m_name) && m_indexed && autoCreateIndexes)
    table.Indexes << IndexDef{m_name, false, false, false, {m_name}};
  return true;
}

// Appends a missing column (never with an index), or gives an existing one the declared type
// and zero-length rule; its size and attributes stay.
bool Field::Upgrade(platform::jet::Database& database, const QString& table, UpdateDialog* dialog,
                    Error& error) {
  if (CompatibilityCode() == COMPNOTCHECKED) {
    const std::optional<TableDef> definition = database.TableDefs(table);
    if (!definition) {
      error = database.LastError();
      return false;
    }
    Check(*definition);
  }
  // A matching column returns false with no error, meaning nothing was done.
  if (CompatibilityCode() == COMPOK) return false;
  // A missing column is appended; a differing one is altered in place.
  const bool done = CompatibilityCode() == COMPNOTFOUND ? database.AppendField(table, definition())
                                                        : database.AlterField(table, definition());
  if (!done) {
    error = database.LastError();
    return false;
  }
  if (dialog) dialog->IncrementProgress();
  return true;
}

}  // namespace tabulon
