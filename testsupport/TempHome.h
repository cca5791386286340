#pragma once

#include <QString>

namespace vorlane::test {

// The temporary folder the test main made for this process; VORLANE_HOME and XDG_CONFIG_HOME
// point below it, and the user's documents folder is its "documents" (named in XDG_CONFIG_HOME's
// user-dirs.dirs), so tests never touch the user's own settings, data or documents.
QString tempRoot();

}  // namespace vorlane::test
