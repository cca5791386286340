#pragma once

#include "app/shell/SaveFileDialog.h"

#include <QPointer>
#include <QStringList>

class QWidget;

namespace vorlane {

// The save-file dialog of the exports over Qt's own (non-native) file dialog, modal over Owner.
// The folder and name of FileName are proposed; the pair FilterIndex of Filter is selected.
// Choosing a name that exists asks before it is replaced, as the file dialog does.
class QtSaveFileDialog : public SaveFileDialog {
 public:
  explicit QtSaveFileDialog(QWidget* Owner = nullptr) : m_owner(Owner) {}

  bool ShowSave() override;

 private:
  QPointer<QWidget> m_owner;
};

// The file dialog's name filters of a Filter text ("caption|pattern|caption|pattern"): the
// caption as it stands when it already names its pattern in brackets, else caption and
// " (pattern)". A caption without a pattern gets "(*)". Several patterns ("*.txt;*.log") are
// shown apart by blanks.
QStringList NameFilters(const QString& Filter);

}  // namespace vorlane
