#pragma once

#include <QString>

#include <functional>

namespace panelory {

// The caption of the library's own message boxes.
inline constexpr const char* kLibraryTitle = "Panelory";

enum MessageIcon { miInformation = 64, miExclamation = 48 };

// Shows one modal notice with an OK button. Every message box of a wizard goes through the one
// function its MessageLink holds, so a host (or a test) can route them elsewhere.
using MessageBoxFunction = std::function<void(const QString& Text, MessageIcon Icon)>;

// The default: a QMessageBox captioned kLibraryTitle over the active window.
void DefaultMessageBox(const QString& Text, MessageIcon Icon);

}  // namespace panelory
