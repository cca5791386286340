#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::jet {

// Column data types, with the engine's numbers.
enum DataType {
  dtBoolean = 1,
  dtByte = 2,
  dtInteger = 3,
  dtLong = 4,
  dtCurrency = 5,
  dtSingle = 6,
  dtDouble = 7,
  dtDate = 8,
  dtText = 10,
  dtMemo = 12,
};

// Column attribute bits.
enum FieldAttribute {
  faFixed = 1,
  faVariable = 2,
  faAutoIncrement = 16,
  faUpdatable = 32,
  faSystem = 8192,
  faHyperlink = 32768,
};

// Relation attribute bits.
enum RelationAttribute {
  raUnique = 1,
  raDontEnforce = 2,
  raInherited = 4,
  raUpdateCascade = 256,
  raDeleteCascade = 4096,
  raLeft = 16777216,
  raRight = 33554432,
};

// The default length of a text column declared without one.
constexpr int DefaultTextSize = 50;
constexpr int MaxTextSize = 255;

struct FieldDef {
  QString Name;
  int Type = 0;
  int Size = 0;  // characters of a text column; 0 takes DefaultTextSize
  int Attributes = 0;
  bool AllowZeroLength = false;  // meaningful for text and memo only
  // Text and memo only: the column compares letter for letter; otherwise letter case aside
  // (platform/text's foldCase), the engine's usual comparison.
  bool ExactCase = false;
  // Read from a file: a text or memo column that still compares with the engine's former
  // comparison (SQLite's NOCASE). Any change that rebuilds its table moves it to the current one.
  bool OldComparison = false;
};

struct IndexDef {
  QString Name;  // as declared, without the table qualification the file uses
  bool Primary = false;
  bool Unique = false;
  bool IgnoreNulls = false;
  QStringList Fields;  // in key order

  bool hasField(const QString& name) const { return Fields.contains(name, Qt::CaseInsensitive); }
};

struct TableDef {
  QString Name;
  QList<FieldDef> Fields;
  QList<IndexDef> Indexes;

  // Lookups by name, ignoring letter case; nullptr when absent.
  const FieldDef* Field(const QString& name) const;
  const IndexDef* Index(const QString& name) const;
};

struct RelationFieldDef {
  QString Name;         // column of the primary table
  QString ForeignName;  // column of the foreign table, letter case kept as given
};

struct RelationDef {
  QString Name;
  QString Table;         // the primary ("one") table
  QString ForeignTable;  // the foreign ("many") table
  int Attributes = 0;
  QList<RelationFieldDef> Fields;

  // The pair whose primary column has that name, ignoring letter case; nullptr when absent.
  const RelationFieldDef* Field(const QString& name) const;
};

}  // namespace platform::jet
