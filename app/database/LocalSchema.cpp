/*
 * Describes the program's local database for the schema library: fifteen tables with their columns
 * and keys, then the relations between them. Tables and relations are plain declarations held in
 * initializer lists. DeclareLocalSchema walks them in order, adding each table, its columns and
 * its key lists, then each relation with cascading delete and update. The first table, column or
 * key field that the library refuses stops the walk and hands back that object's error.
 */
#include "app/database/LocalSchema.h"

#include "platform/jet/Types.h"
#include "tabulon/Database.h"

#include <initializer_list>

namespace vorlane::database {

namespace {

using namespace platform::jet;

// One column: its engine type from platform::jet, and its size, which is given for some text
// columns and is 0 elsewhere. Whether the column is indexed is also kept here, and the two flags
// below are passed straight to the library.
struct Column {
  const char* name;
  int type;
  int size;
  bool indexed;
  bool zeroLength;  // the allow-zero-length argument as declared
  bool exactCase = false;  // compared letter for letter
};

// A key list: its field names in key order, and whether it is primary and unique. Every key
// declared here is unique. The primary ones are the two-column keys of Search Group Basics and
// Include Data, so a Basics row can join a group, or a search include, at most once.
struct Key {
  const char* name;
  std::initializer_list<const char*> fields;
  bool primary;
  bool unique;
};

// A table: its name, its columns in declaration order and its key lists.
struct TableDeclaration {
  const char* name;
  std::initializer_list<Column> columns;
  std::initializer_list<Key> keys;
};

// The id column that tables with rows of their own start with. It becomes auto-increment because
// of its name, not because of this entry. Tables without it (Search Group Basics, Include Data and
// the four list tables) are identified by their keys alone.
constexpr Column Counter{"id", dtLong, 0, true, true};

// The tables in their order of declaration.
const std::initializer_list<TableDeclaration> Tables{
    {"Basics",
     {Counter,
      {"code", dtInteger, 0, true, true},
      {"reference", dtText, 35, false, false},
      {"default_sequence", dtInteger, 0, false, true},
      {"sequence", dtInteger, 0, false, true},
      {"tag_name", dtText, 128, false, true},
      {"default_heading", dtText, 0, false, true},
      {"level", dtInteger, 0, false, true},
      {"user_heading", dtText, 0, false, true},
      {"searchable", dtBoolean, 0, false, true},
      {"search_group", dtText, 0, false, true},
      {"version_21", dtBoolean, 0, false, true},
      {"version_20", dtBoolean, 0, false, true},
      {"version_11", dtBoolean, 0, false, true},
      {"version_10", dtBoolean, 0, false, true},
      {"data_type", dtText, 16, false, true},
      {"version_30", dtBoolean, 0, false, true},
      {"version_ca20", dtBoolean, 0, false, true},
      {"version_ca30", dtBoolean, 0, false, true}},
     {{"CodeTagKey", {"code", "tag_name"}, false, true}, {"id", {"id"}, false, true}}},
    {"Search Groups",
     {Counter,
      {"name", dtText, 0, false, false},
      {"description", dtMemo, 0, false, true}},
     {{"name", {"name"}, false, true}}},
    {"Search Group Basics",
     {{"search_group_id", dtLong, 0, true, true}, {"basics_id", dtLong, 0, true, true}},
     {{"PrimaryKey", {"search_group_id", "basics_id"}, true, true}}},
    {"QuickBooks Files",
     {Counter,
      // Paths on this platform differ by letter case alone.
      {"path", dtText, 255, false, false, true},
      {"version", dtText, 10, false, true},
      {"access_count", dtDouble, 0, false, true},
      {"last_use", dtDate, 0, false, true},
      {"last_user", dtText, 50, false, true}},
     {{"path", {"path"}, false, true}}},
    {"Search",
     {Counter,
      {"name", dtText, 50, false, false},
      {"date_filter", dtInteger, 0, false, false},
      {"from_date", dtDate, 0, false, false},
      {"to_date", dtDate, 0, false, false},
      {"description", dtMemo, 0, false, true}},
     {{"name", {"name"}, false, true}}},
    {"Search Include",
     {Counter,
      {"search_id", dtLong, 0, true, false},
      {"request_type", dtInteger, 0, false, false}},
     {{"SearchIncludeKey", {"search_id", "request_type"}, false, true}}},
    {"Include Data",
     {{"search_include_id", dtLong, 0, true, false},
      {"sequence", dtInteger, 0, false, false},
      {"basics_id", dtLong, 0, true, false},
      {"column_heading", dtText, 50, false, true}},
     {{"PrimaryKey", {"search_include_id", "basics_id"}, true, true},
      {"SequenceKey", {"search_include_id", "sequence"}, false, true}}},
    {"Examinor",
     {Counter, {"search_id", dtLong, 0, true, true}, {"sequence", dtInteger, 0, false, false}},
     {{"SearchKey", {"search_id", "sequence"}, false, true}}},
    {"Criterion",
     {Counter,
      {"examinor_id", dtLong, 0, true, true},
      {"operand", dtInteger, 0, false, false},
      {"data_type", dtInteger, 0, false, false},
      {"text_compare", dtText, 50, false, true},
      {"number_compare", dtDouble, 0, false, true},
      {"from_number", dtDouble, 0, false, true},
      {"to_number", dtDouble, 0, false, true},
      {"sequence", dtInteger, 0, false, false},
      {"and_or", dtText, 3, false, true}},
     {{"ExaminorKey", {"examinor_id", "sequence"}, false, true}}},
    {"Criterion TextList",
     {{"criterion_id", dtLong, 0, true, true},
      {"text_compare", dtText, 50, false, false},
      {"sequence", dtInteger, 0, false, false}},
     {{"CriterionKey", {"criterion_id", "sequence"}, false, true}}},
    {"Criterion NumberList",
     {{"criterion_id", dtLong, 0, true, true},
      {"number_compare", dtDouble, 0, false, false},
      {"sequence", dtInteger, 0, false, false}},
     {{"CriterionKey", {"criterion_id", "sequence"}, false, true}}},
    {"FieldExaminor",
     {Counter,
      {"search_include_id", dtLong, 0, true, true},
      {"sequence", dtInteger, 0, false, false}},
     {{"SearchIncludeKey", {"search_include_id", "sequence"}, false, true}}},
    {"FieldCriterion",
     {Counter,
      {"field_examinor_id", dtLong, 0, true, true},
      {"operand", dtInteger, 0, false, false},
      {"basics_id", dtLong, 0, true, false},
      {"text_compare", dtText, 50, false, true},
      {"number_compare", dtDouble, 0, false, true},
      {"from_number", dtDouble, 0, false, true},
      {"to_number", dtDouble, 0, false, true},
      {"sequence", dtInteger, 0, false, false},
      {"and_or", dtText, 3, false, true}},
     {{"FieldExaminorKey", {"field_examinor_id", "sequence"}, false, true}}},
    {"FieldCriterion TextList",
     {{"field_criterion_id", dtLong, 0, true, true},
      {"text_compare", dtText, 50, false, false},
      {"sequence", dtInteger, 0, false, false}},
     {{"FieldCriterionKey", {"field_criterion_id", "sequence"}, false, true}}},
    {"FieldCriterion NumberList",
     {{"field_criterion_id", dtLong, 0, true, true},
      {"number_compare", dtDouble, 0, false, false},
      {"sequence", dtInteger, 0, false, false}},
     {{"FieldCriterionKey", {"field_criterion_id", "sequence"}, false, true}}},
};

// One relation: the parent table, whose id column links to foreignColumn in foreignTable.
struct RelationDeclaration {
  const char* name;
  const char* table;
  const char* foreignTable;
  const char* foreignColumn;
};

// The relations in their order of declaration; the names are compared with the file's as they
// stand.
const std::initializer_list<RelationDeclaration> Relations{
    {"Seach Groups->Search Group Basics", "Search Groups", "Search Group Basics", "search_group_id"},
    {"Basics->Search Group Basics", "Basics", "Search Group Basics", "basics_id"},
    {"Search->Examinor", "Search", "Examinor", "search_id"},
    {"Examinor->Criterion", "Examinor", "Criterion", "examinor_id"},
    {"Criterion->TextList", "Criterion", "Criterion TextList", "criterion_id"},
    {"Criterion->NumberList", "Criterion", "Criterion NumberList", "criterion_id"},
    {"Search->Include", "Search", "Search Include", "search_id"},
    {"SearchInclude->FieldExaminor", "Search Include", "FieldExaminor", "search_include_id"},
    {"SearchInclude->Data", "Search Include", "Include Data", "search_include_id"},
    {"FieldExaminor->FieldCriterion", "FieldExaminor", "FieldCriterion", "field_examinor_id"},
    {"FieldExaminor->TextList", "FieldCriterion", "FieldCriterion TextList", "field_criterion_id"},
    {"FieldCriterion->NumberList", "FieldCriterion", "FieldCriterion NumberList",
     "field_criterion_id"},
    {"Basics->FieldCriterion", "Basics", "FieldCriterion", "basics_id"},
    {"Basics->IncludeData", "Basics", "Include Data", "basics_id"},
};

}  // namespace

// Answers true, leaving error untouched, when every table, column and key field is accepted;
// otherwise it answers false with the error of the object that refused.
bool DeclareLocalSchema(tabulon::Database& database, Error& error) {
  for (const TableDeclaration& declaration : Tables) {
    tabulon::Table* table = database.AddTable(QLatin1String(declaration.name));
    if (!table) {
      // A table the library refuses reports its error through the database.
      error = database.LastError();
      return false;
    }
    for (const Column& column : declaration.columns) {
      const QString name = QLatin1String(column.name);
      // Only a column literally named "id" gets auto-increment. The comparison is case-sensitive,
      // and Counter is the one column with that name.
      const int attributes = name == QLatin1String("id") ? int(faAutoIncrement) : 0;
      tabulon::Field* field =
          table->AddField(name, column.type, column.size, attributes, column.indexed, column.zeroLength);
      if (!field) {
        error = table->LastError();
        return false;
      }
      // Only the path column of QuickBooks Files asks for exact case; every other column keeps the
      // default, false.
      field->setExactCase(column.exactCase);
    }
    for (const Key& key : declaration.keys) {
      tabulon::KeyList* keyList = table->AddKeyList(QLatin1String(key.name), key.primary,
                                                    key.unique, true);
      // Fields are added in declaration order, which becomes the key's order: Criterion's
      // ExaminorKey sorts by examinor_id, then by sequence.
      for (const char* field : key.fields) {
        // A field that the key list refuses stops the walk with the key list's error.
        if (!keyList->AddKeyField(QLatin1String(field))) {
          error = keyList->LastError();
          return false;
        }
      }
    }
  }
  // Relations come after the tables, so each one names tables the first loop has already added.
  for (const RelationDeclaration& declaration : Relations) {
    tabulon::Relation* relation =
        database.AddRelation(QLatin1String(declaration.name), QLatin1String(declaration.table),
                             QLatin1String(declaration.foreignTable));
    // With cascading delete, removing a Search row removes its Examinor rows, their Criterion rows
    // and those rows' list entries. Removing a Basics row removes the memberships, field criteria
    // and include data that point at it.
    relation->setRelationDeleteCascade(true);
    // With cascading update, a changed parent id is carried into the child's linking column.
    relation->setRelationUpdateCascade(true);
    // Links the parent's id to the child's column: for "Search->Examinor", Search.id links to
    // Examinor.search_id.
    relation->AddField(QStringLiteral("id"), QLatin1String(declaration.foreignColumn));
  }
  return true;
}

}  // namespace vorlane::database
