/*
 * Tracks messages by number and text in two lists. Showing adds a message to the on-screen list.
 * Closed moves it to the shown list and installs an application-wide event filter. The first key
 * or mouse press seen while nothing is on screen empties the shown list and removes the filter
 * again.
 */
#include "app/shell/RepeatGuard.h"

#include <QCoreApplication>
#include <QEvent>

namespace vorlane {

RepeatGuard::RepeatGuard(QObject* parent) : QObject(parent) {}

RepeatGuard::~RepeatGuard() {
  if (m_watching && QCoreApplication::instance())
    QCoreApplication::instance()->removeEventFilter(this);
}

bool RepeatGuard::IsRepeat(int Number, const QString& Text) const {
  const Message message{Number, Text};
  return m_showing.contains(message) || m_shown.contains(message);
}

void RepeatGuard::Showing(int Number, const QString& Text) { m_showing.append({Number, Text}); }

void RepeatGuard::Closed(int Number, const QString& Text) {
  const Message message{Number, Text};
  m_showing.removeOne(message);
  if (!m_shown.contains(message)) m_shown.append(message);
  if (!m_watching && QCoreApplication::instance()) {
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
  }
}

bool RepeatGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
                     type == QEvent::MouseButtonDblClick;
  // A press made while a message is up is not counted, so the click that closes a message leaves
  // the shown list intact.
  if (press && m_showing.isEmpty()) {
    m_shown.clear();
    QCoreApplication::instance()->removeEventFilter(this);
    m_watching = false;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vorlane
