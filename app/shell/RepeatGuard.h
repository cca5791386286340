#pragma once

// One fault, one message: a pop-up or notice that repeats one still on screen, or one just shown,
// is not shown again.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

namespace vorlane {

// Remembers the messages on screen and those shown since the user last did something, each by
// its number and text. "Did something" is a key or mouse press anywhere in the program while
// none of the messages is on screen (the presses that close a message do not count), so a fault
// that raises its message again and again (once per request of a batch, say) is told once, and
// the same message raised after the user has acted again is shown again.
class RepeatGuard : public QObject {
  Q_OBJECT

 public:
  explicit RepeatGuard(QObject* parent = nullptr);
  ~RepeatGuard() override;

  // True when a message of that number and text is on screen or was shown just now.
  bool IsRepeat(int Number, const QString& Text) const;
  // The message goes on screen; Closed takes it off again and remembers it as just shown.
  void Showing(int Number, const QString& Text);
  void Closed(int Number, const QString& Text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Message = QPair<int, QString>;
  QList<Message> m_showing;
  QList<Message> m_shown;
  bool m_watching = false;
};

}  // namespace vorlane
