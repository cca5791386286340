/*
 * Adds items to the tabulon schema collections. Each Add builds a new item, gives it the caller's
 * ID, an index from the collection's nextNumber() and a name, then hands it to store() under a
 * key. Optional arguments are applied only when present, so an absent one leaves the item's own
 * default. Relations and RelationFields first look up the name and return the existing item on a
 * repeat, keying by that name rather than by Key().
 */
#include "tabulon/Databases.h"
#include "tabulon/Fields.h"
#include "tabulon/KeyFields.h"
#include "tabulon/KeyLists.h"
#include "tabulon/RelationFields.h"
#include "tabulon/Relations.h"
#include "tabulon/Tables.h"

namespace tabulon {

Field* Fields::Add(int ID, const QString& Name, std::optional<int> FieldType, std::optional<int> Size,
                   std::optional<bool> AllowZeroLength, std::optional<bool> Indexed,
                   std::optional<int> Attributes, const QString& sKey) {
  auto field = std::make_unique<Field>();
  field->setID(ID);
  field->setIndex(nextNumber());
  field->setName(Name);
  if (FieldType) field->setFieldType(*FieldType);
  if (Size) field->setSize(*Size);
  if (AllowZeroLength) field->setAllowZeroLength(*AllowZeroLength);
  if (Indexed) field->setIndex(*Indexed ? -1 : 0);
  if (Attributes) field->setAttributes(*Attributes);
  // An empty sKey falls back to the item's own Key(), which is read after every setter above has
  // run.
  const QString key = sKey.isEmpty() ? field->Key() : sKey;
  return store(std::move(field), key);
}

KeyList* KeyLists::Add(int ID, const QString& Name, std::optional<bool> Primary,
                       std::optional<bool> Unique, std::optional<bool> IgnoreNulls, const QString& sKey) {
  auto keyList = std::make_unique<KeyList>();
  keyList->setID(ID);
  keyList->setIndex(nextNumber());
  keyList->setName(Name);
  if (Primary) keyList->setPrimary(*Primary);
  if (Unique) keyList->setUnique(*Unique);
  if (IgnoreNulls) keyList->setIgnoreNulls(*IgnoreNulls);
  const QString key = sKey.isEmpty() ? keyList->Key() : sKey;
  return store(std::move(keyList), key);
}

namespace {

// Add of the collections whose items carry an ID and a Name only.
template <typename T>
std::unique_ptr<T> named(int ID, int number, const QString& Name) {
  // Builds the items of Tables, KeyFields and Databases, which carry only an ID, an index and a
  // name. The returned pointer owns the item until store() takes it.
  auto item = std::make_unique<T>();
  item->setID(ID);
  item->setIndex(number);
  item->setName(Name);
  return item;
}

}  // namespace

Table* Tables::Add(int ID, const QString& Name, const QString& sKey) {
  auto table = named<Table>(ID, nextNumber(), Name);
  const QString key = sKey.isEmpty() ? table->Key() : sKey;
  return store(std::move(table), key);
}

KeyField* KeyFields::Add(int ID, const QString& Name, const QString& sKey) {
  auto keyField = named<KeyField>(ID, nextNumber(), Name);
  const QString key = sKey.isEmpty() ? keyField->Key() : sKey;
  return store(std::move(keyField), key);
}

Database* Databases::Add(int ID, const QString& Name, const QString& sKey) {
  auto database = named<Database>(ID, nextNumber(), Name);
  const QString key = sKey.isEmpty() ? database->Key() : sKey;
  return store(std::move(database), key);
}

RelationField* RelationFields::Add(int ID, const QString& PrimaryName, const QString& ForeignName) {
  // A repeated PrimaryName returns the stored pair unchanged and ignores the new ID and
  // ForeignName. Pairs added here are keyed by PrimaryName, not by Key().
  if (RelationField* existing = Item(PrimaryName)) return existing;
  auto pair = std::make_unique<RelationField>();
  pair->setID(ID);
  pair->setIndex(nextNumber());
  pair->m_primaryName = PrimaryName;
  pair->m_foreignName = ForeignName;
  return store(std::move(pair), PrimaryName);
}

Relation* Relations::Add(int ID, const QString& Name, const QString& Table, const QString& ForeignTable) {
  // The same rule applies by Name: a repeated Add returns the first relation, keeping its Table
  // and ForeignTable.
  if (Relation* existing = Item(Name)) return existing;
  auto relation = std::make_unique<Relation>();
  relation->setID(ID);
  relation->setIndex(nextNumber());
  relation->m_name = Name;
  relation->m_table = Table;
  relation->m_foreignTable = ForeignTable;
  return store(std::move(relation), Name);
}

}  // namespace tabulon
