#pragma once

#include "platform/jet/Error.h"
#include "platform/jet/Types.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace platform::jet {

namespace detail {
class Connection;
}

enum EditMode { emNone = 0, emEdit = 1, emAdd = 2 };

// A table cursor. It walks the rows of one table in the order of its current index (or in stored
// order when none is set), seeks on that index, and adds, edits and deletes rows. Each move reads
// one row through the index; the table is never loaded whole. Every call that fails leaves its
// error in LastError(); a call that succeeds clears it.
class Recordset {
 public:
  Recordset(std::shared_ptr<detail::Connection> connection, TableDef table);
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  QString Name() const { return m_table.Name; }
  const Error& LastError() const { return m_lastError; }
  void Close();

  // The current index by its declared name; empty means stored order. Setting it moves to the
  // first row in the new order.
  QString Index() const { return m_index.Name; }
  bool setIndex(const QString& name);

  // Seeks the first row, in index order, whose leading key columns are "=" or ">=" the values.
  // NoMatch() tells whether one was found; without a match there is no current row.
  bool Seek(const QString& comparison, const QVariantList& keys);
  bool NoMatch() const { return m_noMatch; }

  bool MoveFirst();
  bool MoveLast();
  bool MoveNext();
  bool MovePrevious();
  bool Bof() const { return m_bof; }
  bool Eof() const { return m_eof; }

  // AddNew or Edit starts a change, setValue fills it, Update stores it (CancelUpdate drops it).
  // A refused Update keeps the change open.
  bool AddNew();
  bool Edit();
  bool Update();
  bool CancelUpdate();
  int EditMode() const { return m_editMode; }
  bool Delete();

  // Column values by name (letter case ignored): the pending change's while one is open, else
  // the current row's. Types follow the column: bool, int, double or QString; null when empty.
  QVariant Value(const QString& field) const;
  bool setValue(const QString& field, const QVariant& value);

  // Row bookmarks: the row last added or changed, and the current row.
  qint64 LastModified() const { return m_lastModified; }
  qint64 Bookmark() const;
  bool setBookmark(qint64 bookmark);

 private:
  enum class Direction { Forward, Backward };
  bool fail(Error error) const;
  bool failSql(int rc, int operation) const;
  bool ready() const;
  bool usable(bool needCurrent) const;
  int column(const QString& field) const;
  void prepareTexts();
  QString rowValueSql(int count, bool withRowid, const QString& comparison) const;
  bool fetch(const QString& where, const QVariantList& values, Direction direction);
  bool moveFrom(Direction direction);
  bool loadRow(qint64 rowid);
  void leave(bool atEnd);
  QList<QPair<QString, QVariantList>> afterTerms(int count, const QVariantList& keys) const;
  QString firstMissingParent() const;

  std::shared_ptr<detail::Connection> m_connection;
  TableDef m_table;
  IndexDef m_index;        // empty Name: stored order
  QList<int> m_keyColumns;  // positions of the index's columns among m_table.Fields
  QString m_selectSql;
  QString m_keyList;
  QString m_orderSql[2];  // forward, backward
  QVariantList m_row;       // the current row's stored values, one per column
  qint64 m_rowid = 0;
  bool m_hasRow = false;   // there is a current row
  bool m_hasPosition = false;  // m_row/m_rowid tell where the cursor stands (also after Delete)
  bool m_bof = true;
  bool m_eof = true;
  bool m_noMatch = false;
  int m_editMode = emNone;
  QList<QVariant> m_pending;  // per column; invalid QVariant when untouched
  QList<bool> m_touched;
  qint64 m_lastModified = 0;
  mutable Error m_lastError;
};

}  // namespace platform::jet
