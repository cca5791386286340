#pragma once

// The console's own pictures, drawn when first asked for (16, 24 and 32 pixels).

#include <QIcon>

namespace vorlane {

// "search": a magnifying glass. The saved sets' nodes and the Search button.
QIcon SearchIcon();
// "document": a page with a folded corner and lines of text. The saved sets' request nodes.
QIcon DocumentIcon();

}  // namespace vorlane
