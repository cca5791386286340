#include "platform/waits/SynchronousWait.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <vector>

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

// Window thread only, but for the ending flag, which a wait on another thread reads.
std::atomic<bool> g_ending{false};
// The modal dialogs RunModal is running.
int g_modalDepth = 0;
// For each wait under way, innermost last: how many modal dialogs ran when it began.
std::vector<int> g_waits;

class InputDropper : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    // A dialog run modally since the innermost wait began takes its input; Qt blocks the rest.
    if (g_modalDepth > g_waits.back()) return false;
    // A window's close box reaches its widget as a spontaneous close, refused here. The program's
    // own closes come as others (their window's is spontaneous as well, and goes on).
    if (event->type() == QEvent::Close && event->spontaneous() && receiver->isWidgetType()) {
      event->ignore();
      return true;
    }
    return isUserInput(*event);
  }
};

InputDropper* g_dropper = nullptr;

}  // namespace

SynchronousWait::SynchronousWait() {
  QCoreApplication* application = QCoreApplication::instance();
  m_dropsInput = application && QThread::currentThread() == application->thread();
  if (!m_dropsInput) return;
  g_waits.push_back(g_modalDepth);
  if (g_waits.size() > 1) return;
  g_dropper = new InputDropper;
  application->installEventFilter(g_dropper);
}

SynchronousWait::~SynchronousWait() {
  if (!m_dropsInput) return;
  g_waits.pop_back();
  if (!g_waits.empty()) return;
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(g_dropper);
  delete g_dropper;
  g_dropper = nullptr;
}

bool SynchronousWait::Turn() {
  if (g_ending) return false;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return !g_ending;
}

int RunModal(QDialog& Dialog) {
  if (g_ending) return QDialog::Rejected;
  ++g_modalDepth;
  const auto ran = qScopeGuard([] { --g_modalDepth; });
  return Dialog.exec();
}

void BeginEnding() {
  g_ending = true;
  // The topmost first. Hidden while still modal, each leaves Qt's modal state as a Cancel does.
  QList<QWidget*> tried;
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (tried.contains(modal)) break;  // neither its Cancel nor hiding it took it down
    tried.append(modal);
    const QPointer<QWidget> open(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    if (open && open->isVisible()) open->hide();
  }
}

bool Ending() { return g_ending; }

void ResetEnding() { g_ending = false; }

}  // namespace platform::waits
