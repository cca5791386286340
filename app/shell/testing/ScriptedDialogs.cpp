/*
 * Scripted dialogs that record each notice and question, and answer questions from a queue without
 * showing anything.
 */
#include "app/shell/testing/ScriptedDialogs.h"

namespace vorlane::shelltest {

void ScriptedDialogs::ShowMessage(const QString& Caption, const QString& Message) {
  messages.append({Caption, Message});
}

int ScriptedDialogs::ShowQuestion(const QString& Caption, const QString& Message,
                                  int AdditionalButtons, const QString& OkCaption,
                                  const QString& CancelCaption) {
  questions.append({Caption, Message, AdditionalButtons, OkCaption, CancelCaption});
  // Answers are used front-first; once the queue is empty, every question gets DefaultAnswer.
  return answers.isEmpty() ? DefaultAnswer : answers.takeFirst();
}

}  // namespace vorlane::shelltest
