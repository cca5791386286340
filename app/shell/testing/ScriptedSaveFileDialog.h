#pragma once

#include "app/shell/SaveFileDialog.h"

#include <QList>
#include <QString>

namespace vorlane::shelltest {

// A save-file dialog played from a script. Each ShowSave records what the dialog was set to and
// takes the next answer: a chosen file (FileName, FilterIndex) or a cancel. Without answers left
// it cancels.
class ScriptedSaveFileDialog : public SaveFileDialog {
 public:
  struct Answer {
    bool Accept = false;
    QString FileName;     // the file chosen; empty keeps the proposed one
    int FilterIndex = 0;  // the filter chosen; 0 keeps the one set
  };
  struct Shown {
    QString DialogTitle;
    QString Filter;
    int FilterIndex = 0;
    QString FileName;
    int Flags = 0;
    bool CancelError = false;
  };

  // Queues a choice of that file (and filter), confirmed when it exists, or a cancel.
  void Choose(const QString& FileName, int FilterIndex = 0) {
    answers.append({true, FileName, FilterIndex});
  }
  void Cancel() { answers.append({false, {}, 0}); }

  bool ShowSave() override;

  QList<Answer> answers;
  QList<Shown> shown;
};

}  // namespace vorlane::shelltest
