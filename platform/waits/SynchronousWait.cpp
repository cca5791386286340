#include "platform/waits/SynchronousWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace platform::waits {
namespace {

bool isUserInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

class InputDropper : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // A window's close box reaches its widget as a spontaneous close, refused here. The program's
    // own closes come as others (their window's is spontaneous as well, and goes on).
    if (event->type() == QEvent::Close && event->spontaneous() && receiver->isWidgetType()) {
      event->ignore();
      return true;
    }
    return isUserInput(*event);
  }
};

// The waits under way on the window thread, and the filter they share.
int g_depth = 0;
InputDropper* g_dropper = nullptr;

}  // namespace

SynchronousWait::SynchronousWait() {
  QCoreApplication* application = QCoreApplication::instance();
  m_dropsInput = application && QThread::currentThread() == application->thread();
  if (!m_dropsInput || g_depth++ > 0) return;
  g_dropper = new InputDropper;
  application->installEventFilter(g_dropper);
}

SynchronousWait::~SynchronousWait() {
  if (!m_dropsInput || --g_depth > 0) return;
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(g_dropper);
  delete g_dropper;
  g_dropper = nullptr;
}

void SynchronousWait::Turn() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace platform::waits
