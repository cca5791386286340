/*
 * Wraps an engine recordset so that a failed call throws Failure carrying the recordset's last
 * error, and any use after Close throws an object-closed error of its own. Calls that answer bool
 * go through check; getters that return a value test LastError afterwards instead. Transaction
 * begins in its constructor and rolls back in its destructor unless Commit has succeeded.
 */
#include "app/database/Cursor.h"

#include "platform/jet/Database.h"

namespace vorlane::database {

using platform::jet::Recordset;

void Raise(const Error& error) { throw Failure{error}; }

void Raise(int number, const QString& description, const QString& source) {
  throw Failure{Error{number, description, source}};
}

// A null QString becomes a non-null empty text, so the engine is given "" rather than a null
// value.
QVariant StoredText(const QString& text) { return QVariant(text.isNull() ? QStringLiteral("") : text); }

Cursor::Cursor(std::unique_ptr<Recordset> recordset) : m_recordset(std::move(recordset)) {}

// Closing a second time does nothing, because the pointer is already gone.
void Cursor::Close() {
  if (m_recordset) m_recordset->Close();
  m_recordset.reset();
}

Recordset& Cursor::recordset() const {
  if (!m_recordset)
    Raise(platform::jet::errObjectClosed, QStringLiteral("Object invalid or no longer set."),
          QStringLiteral("IOManager"));
  return *m_recordset;
}

// check is only called after recordset() has succeeded, so m_recordset is set here.
void Cursor::check(bool ok) const {
  if (!ok) Raise(m_recordset->LastError());
}

bool Cursor::First() {
  Recordset& rs = recordset();
  // Setting the index the cursor already has moves it to the first row. Bof and Eof together mean
  // the table holds no row.
  check(rs.setIndex(rs.Index()));
  return !(rs.Bof() && rs.Eof());
}

QString Cursor::Index() const { return recordset().Index(); }

void Cursor::SetIndex(const QString& name) {
  Recordset& rs = recordset();
  // Skipped when the index is already current, so the cursor is not sent back to the first row.
  if (rs.Index() != name) check(rs.setIndex(name));
}

bool Cursor::Seek(const QString& comparison, const QVariantList& keys) {
  Recordset& rs = recordset();
  check(rs.Seek(comparison, keys));
  return !rs.NoMatch();
}

void Cursor::MoveNext() { check(recordset().MoveNext()); }

bool Cursor::Eof() const { return recordset().Eof(); }

void Cursor::AddNew() { check(recordset().AddNew()); }

void Cursor::Edit() { check(recordset().Edit()); }

void Cursor::Set(const QString& field, const QVariant& value) {
  check(recordset().setValue(field, value));
}

void Cursor::Update() { check(recordset().Update()); }

void Cursor::CancelPending() {
  if (m_recordset && m_recordset->EditMode() != platform::jet::emNone) m_recordset->CancelUpdate();
}

void Cursor::Delete() { check(recordset().Delete()); }

void Cursor::GoToLastModified() {
  Recordset& rs = recordset();
  check(rs.setBookmark(rs.LastModified()));
}

qint64 Cursor::Bookmark() const {
  Recordset& rs = recordset();
  const qint64 bookmark = rs.Bookmark();
  check(!rs.LastError().isError());
  return bookmark;
}

void Cursor::SetBookmark(qint64 bookmark) { check(recordset().setBookmark(bookmark)); }

QVariant Cursor::Value(const QString& field) const {
  Recordset& rs = recordset();
  const QVariant value = rs.Value(field);
  check(!rs.LastError().isError());
  return value;
}

QString Cursor::Text(const QString& field) const { return Value(field).toString(); }

int Cursor::Integer(const QString& field) const { return Value(field).toInt(); }

double Cursor::Number(const QString& field) const { return Value(field).toDouble(); }

bool Cursor::Flag(const QString& field) const { return Value(field).toBool(); }

Transaction::Transaction(platform::jet::Database* database) : m_database(database) {
  if (!m_database)
    Raise(platform::jet::errObjectClosed, QStringLiteral("Object invalid or no longer set."),
          QStringLiteral("IOManager"));
  if (!m_database->BeginTrans()) Raise(m_database->LastError());
  // Set only after BeginTrans succeeded, so the destructor never rolls back a transaction that
  // never began.
  m_open = true;
}

Transaction::~Transaction() {
  if (m_open) m_database->Rollback();
}

void Transaction::Commit() {
  // On failure m_open stays true; the throw then leaves the destructor to roll back.
  if (!m_database->CommitTrans()) Raise(m_database->LastError());
  m_open = false;
}

}  // namespace vorlane::database
