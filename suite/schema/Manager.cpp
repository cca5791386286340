/*
 * Keeps the declared databases, each added with ID Count()+1 and its name as key; a secure one
 * also gets its password when the add succeeds.
 */
#include "tabulon/Manager.h"

namespace tabulon {

Database* Manager::AddDatabase(const QString& DatabaseName) {
  Database* database = m_databases.Add(m_databases.Count() + 1, DatabaseName, DatabaseName);
  m_lastError = m_databases.LastError();
  return database;
}

Database* Manager::AddSecureDatabase(const QString& DatabaseName, const QString& Password) {
  Database* database = AddDatabase(DatabaseName);
  if (database) database->setPassword(Password);
  return database;
}

}  // namespace tabulon
