#pragma once

#include <QString>

namespace vorlane::test {

// The temporary folder the test main made for this process; VORLANE_HOME and XDG_CONFIG_HOME
// point below it, so tests never touch the user's own settings or data.
QString tempRoot();

}  // namespace vorlane::test
