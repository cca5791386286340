#pragma once

#include <QString>

namespace vorlane {

// The shell's modal notice and question, as the objects below the windows show them. The shell
// hands its real dialogs to the application context; tests hand in a scripted double.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The notice with OK only; returns once the user has closed it.
  virtual void ShowMessage(const QString& Caption, const QString& Message) = 0;
  // The question: OK, and Cancel beside it when AdditionalButtons includes 2, captioned as given
  // ("Yes" and "No", say). Returns the button pressed: 1 OK, 2 Cancel, 5 when the dialog was
  // left without either (Esc or the close box).
  virtual int ShowQuestion(const QString& Caption, const QString& Message, int AdditionalButtons,
                           const QString& OkCaption, const QString& CancelCaption) = 0;
  // The same with the buttons captioned "OK" and "Cancel".
  int ShowQuestion(const QString& Caption, const QString& Message, int AdditionalButtons) {
    return ShowQuestion(Caption, Message, AdditionalButtons, QStringLiteral("OK"),
                        QStringLiteral("Cancel"));
  }
};

}  // namespace vorlane
