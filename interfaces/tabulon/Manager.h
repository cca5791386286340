#pragma once

#include "tabulon/Databases.h"

namespace tabulon {

// The root of a declaration: the declared databases.
class Manager {
 public:
  tabulon::Databases& Databases() { return m_databases; }
  const tabulon::Databases& Databases() const { return m_databases; }
  // Nothing, with the error in LastError(), when that path is declared already.
  Database* AddDatabase(const QString& DatabaseName);
  // As AddDatabase, keeping a password with the declaration (creation does not use it).
  Database* AddSecureDatabase(const QString& DatabaseName, const QString& Password);
  const Error& LastError() const { return m_lastError; }

 private:
  tabulon::Databases m_databases;
  Error m_lastError;
};

}  // namespace tabulon
