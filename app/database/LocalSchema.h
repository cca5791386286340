#pragma once

#include "platform/jet/Error.h"

namespace tabulon {
class Database;
}

namespace vorlane::database {

// Declares the program's local database on a declared database of the schema library: the 15
// tables with their columns and indexes, then the 14 relations, each linking the primary table's
// "id" with cascading delete and update. False, with the schema library's error, when a
// declaration is refused.
bool DeclareLocalSchema(tabulon::Database& database, platform::jet::Error& error);

}  // namespace vorlane::database
