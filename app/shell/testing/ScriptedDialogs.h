#pragma once

#include "app/model/Dialogs.h"

#include <QList>
#include <QString>

namespace vorlane::shelltest {

// The shared notice and question played from a script: every call is recorded, and questions
// are answered from `answers` in order (DefaultAnswer, Cancel, once it is empty). Nothing is shown.
class ScriptedDialogs : public Dialogs {
 public:
  struct Notice {
    QString Caption;
    QString Message;
  };
  struct Question {
    QString Caption;
    QString Message;
    int AdditionalButtons = 0;
    QString OkCaption;
    QString CancelCaption;
  };

  void ShowMessage(const QString& Caption, const QString& Message) override;
  int ShowQuestion(const QString& Caption, const QString& Message, int AdditionalButtons,
                   const QString& OkCaption, const QString& CancelCaption) override;
  using Dialogs::ShowQuestion;

  QList<Notice> messages;
  QList<Question> questions;
  QList<int> answers;
  int DefaultAnswer = 2;
};

}  // namespace vorlane::shelltest
