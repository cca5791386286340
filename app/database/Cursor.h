#pragma once

// Internal to the database manager: a table cursor whose failures are thrown as Failure, so the
// manager's members read like the steps they follow and catch at their own edge. Nothing thrown
// here leaves the library.

#include "platform/jet/Error.h"
#include "platform/jet/Recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace platform::jet {
class Database;
}

namespace vorlane::database {

using platform::jet::Error;

// A failed step: the engine's error, or one of the manager's own.
struct Failure {
  Error error;
};

[[noreturn]] void Raise(const Error& error);
[[noreturn]] void Raise(int number, const QString& description, const QString& source);

// A text as stored: never a null text, so an empty value is written as "" and not left empty.
QVariant StoredText(const QString& text);

class Cursor {
 public:
  Cursor() = default;
  explicit Cursor(std::unique_ptr<platform::jet::Recordset> recordset);

  bool IsOpen() const { return m_recordset != nullptr; }
  void Close();

  // Moves to the first row in the current index's order; false when the table holds none.
  bool First();
  bool IsEmpty() { return !First(); }
  QString Index() const;
  // Sets the current index (the cursor moves to the first row), unless it is current already.
  void SetIndex(const QString& name);
  // Seeks on the current index; false when no row matches (the cursor then stands nowhere).
  bool Seek(const QString& comparison, const QVariantList& keys);
  void MoveNext();
  bool Eof() const;

  void AddNew();
  void Edit();
  void Set(const QString& field, const QVariant& value);
  void SetText(const QString& field, const QString& text) { Set(field, StoredText(text)); }
  void Update();
  // Drops a change that AddNew or Edit opened, when one is open; never fails.
  void CancelPending();
  void Delete();
  // Makes the row last added or changed the current row.
  void GoToLastModified();
  qint64 Bookmark() const;
  void SetBookmark(qint64 bookmark);

  // Column values; an empty column reads as an empty text, 0 or false.
  QVariant Value(const QString& field) const;
  QString Text(const QString& field) const;
  int Integer(const QString& field) const;
  double Number(const QString& field) const;
  bool Flag(const QString& field) const;

 private:
  platform::jet::Recordset& recordset() const;
  void check(bool ok) const;

  std::unique_ptr<platform::jet::Recordset> m_recordset;
};

// One transaction on an open database: begun when made, rolled back when left without Commit.
class Transaction {
 public:
  explicit Transaction(platform::jet::Database* database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  platform::jet::Database* m_database;
  bool m_open = false;
};

}  // namespace vorlane::database
