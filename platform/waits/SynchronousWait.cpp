#include "platform/waits/SynchronousWait.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <vector>

namespace platform::waits {

using Windows = std::vector<QPointer<QWidget>>;

// A wait under way, or a dialog RunModal runs: the windows there when it began (the dialog's
// own is its business, not the caller's).
class Frame {
 public:
  explicit Frame(bool dropsInput, const QWidget* dialog = nullptr) : dropsInput(dropsInput) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != dialog) windows.emplace_back(window);
    if (!dropsInput) return;
    deaf = windows;
    for (const QPointer<QWidget>& window : windows)
      if (!window->isVisible()) closed.push_back(window);
  }
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  const bool dropsInput;
  Windows windows;
  // Of those, the ones that take no input (a wait's): a window opened modally since takes it.
  Windows deaf;
  // Of the deaf, the ones closed (hidden, not minimized): showing one opens it.
  Windows closed;
  std::vector<QPointer<QObject>> held;
};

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

bool contains(const Windows& windows, const QWidget* window) {
  return std::any_of(windows.begin(), windows.end(),
                     [window](const QPointer<QWidget>& w) { return w == window; });
}

// Whether the event's receiver belongs to one of `windows`: a widget by its window, a window
// system window by the widget it shows, anything else (an action, a shortcut) by its owner. What
// belongs to no window counts as theirs.
bool belongsTo(const Windows& windows, const QObject* receiver) {
  for (const QObject* object = receiver; object; object = object->parent()) {
    if (object->isWidgetType()) return contains(windows, static_cast<const QWidget*>(object)->window());
    if (object->isWindowType()) {
      const QWindow* top = static_cast<const QWindow*>(object);
      while (top->parent()) top = top->parent();
      return std::any_of(windows.begin(), windows.end(), [top](const QPointer<QWidget>& w) {
        return w && w->windowHandle() == top;
      });
    }
  }
  return true;
}

// Window thread only, but for the ending flag, which a wait on another thread reads.
std::atomic<bool> g_ending{false};
// The waits and modal dialogs under way, innermost last.
std::vector<Frame*> g_frames;

// Holds the deletion of a widget of a window older than the innermost frame until the frame ends.
// False when no frame holds it.
bool holdDeletion(QObject* object) {
  if (g_frames.empty() || !object->isWidgetType()) return false;
  Frame& innermost = *g_frames.back();
  if (!contains(innermost.windows, static_cast<QWidget*>(object)->window())) return false;
  if (!std::count(innermost.held.begin(), innermost.held.end(), object))
    innermost.held.emplace_back(object);
  return true;
}

// What a frame held, deleted with this object. A frame's end deletes it later: Qt defers that
// until the code that asked for it (the frame's) has returned to its event loop. An object that a
// frame still under way holds then (an enclosing wait's older window) waits for that frame's end.
// The held objects' own deferred deletions were eaten, and Qt would not defer them twice.
class HeldDeletions : public QObject {
 public:
  explicit HeldDeletions(std::vector<QPointer<QObject>> held) : m_held(std::move(held)) {}
  ~HeldDeletions() override {
    for (const QPointer<QObject>& object : m_held)
      if (object && !holdDeletion(object)) delete object.data();
  }

 private:
  const std::vector<QPointer<QObject>> m_held;
};

class Filter : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DeferredDelete:
        return holdDeletion(receiver);
      case QEvent::Hide:
        // Minimized by the window system, a window stays open.
        if (!event->spontaneous()) closedWindow(receiver);
        return false;
      case QEvent::Show:
        openedModally(receiver);
        return false;
      default:
        return dropInput(receiver, *event);
    }
  }

 private:
  static QWidget* asWindow(QObject* receiver) {
    if (!receiver->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(receiver);
    return widget->isWindow() ? widget : nullptr;
  }

  static void closedWindow(QObject* receiver) {
    QWidget* window = asWindow(receiver);
    if (!window) return;
    for (Frame* frame : g_frames)
      if (contains(frame->deaf, window) && !contains(frame->closed, window))
        frame->closed.emplace_back(window);
  }

  // A closed dialog shown modally during a wait (one made before and shown again and again) has
  // opened since, as a new one would have. One shown while open (restored from minimized, or shown
  // again by Qt) has not.
  static void openedModally(QObject* receiver) {
    QWidget* window = asWindow(receiver);
    if (!window || !window->isModal()) return;
    for (Frame* frame : g_frames) {
      if (!contains(frame->closed, window)) continue;
      std::erase(frame->closed, window);
      std::erase(frame->deaf, window);
    }
  }

  static bool dropInput(QObject* receiver, QEvent& event) {
    const auto wait = std::find_if(g_frames.rbegin(), g_frames.rend(),
                                   [](const Frame* frame) { return frame->dropsInput; });
    if (wait == g_frames.rend()) return false;
    // A window's close box reaches its widget as a spontaneous close, refused here. The program's
    // own closes come as others (their window's is spontaneous as well, and goes on).
    if (event.type() == QEvent::Close && event.spontaneous() && receiver->isWidgetType()) {
      if (!belongsTo((*wait)->deaf, receiver)) return false;
      event.ignore();
      return true;
    }
    return isUserInput(event) && belongsTo((*wait)->deaf, receiver);
  }
};

Filter* g_filter = nullptr;

bool onWindowThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}

void enter(Frame& frame) {
  g_frames.push_back(&frame);
  if (g_frames.size() > 1) return;
  g_filter = new Filter;
  QCoreApplication::instance()->installEventFilter(g_filter);
}

void leave(Frame& frame) {
  g_frames.erase(std::remove(g_frames.begin(), g_frames.end(), &frame), g_frames.end());
  if (!g_frames.empty()) return;
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeEventFilter(g_filter);
  delete g_filter;
  g_filter = nullptr;
}

}  // namespace

Frame::~Frame() {
  if (!held.empty()) (new HeldDeletions(std::move(held)))->deleteLater();
}

SynchronousWait::SynchronousWait() {
  if (!onWindowThread()) return;
  m_frame = std::make_unique<Frame>(true);
  enter(*m_frame);
}

SynchronousWait::~SynchronousWait() {
  if (m_frame) leave(*m_frame);
}

bool SynchronousWait::Turn() {
  if (g_ending) return false;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return !g_ending;
}

int RunModal(QDialog& Dialog) {
  if (g_ending) return QDialog::Rejected;
  Frame frame(false, &Dialog);
  enter(frame);
  const auto left = qScopeGuard([&frame] { leave(frame); });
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
