#pragma once

#include <QString>

namespace vorlane {

// True when the text is empty or holds only spaces.
inline bool IsBlank(const QString& text) {
  for (const QChar c : text) {
    if (c != u' ') return false;
  }
  return true;
}

}  // namespace vorlane
