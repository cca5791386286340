#include "app/Program.h"

#include <QApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <functional>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/console/SearchConsole.h"
#include "app/layout/LayoutWizards.h"
#include "app/legacy/Console.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/Startup.h"
#include "app/shell/frmMain.h"
#include "app/shell/frmSplash.h"
#include "platform/waits/SynchronousWait.h"

namespace vorlane {

namespace {

constexpr int kRequestSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the socket pair the handler writes a byte to for each request; -1 until it
// is made. The pair is made once and stays open until the process exits, so that a handler
// running on any thread, at any moment, never writes into a descriptor that was closed (and
// perhaps reused for another file).
std::atomic<int> requestWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void onRequestSignal(int) {
  const int saved = errno;
  const int fd = requestWriteEnd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    // A full pair already holds a request: nothing is lost when this byte is not written.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved;
}

// The read end of the pair, which is made on first use; -1 when it cannot be made.
int requestReadEnd() {
  static const int readEnd = [] {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0) {
      qWarning("Termination requests cannot be taken: socketpair failed (errno %d)", errno);
      return -1;
    }
    requestWriteEnd.store(ends[1]);
    return ends[0];
  }();
  return readEnd;
}

// Empties the pair of the bytes that are in it.
void drain(int readEnd) {
  char bytes[64];
  while (::read(readEnd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

// Termination requests taken on the main thread: the signal handler only writes a byte to the
// socket pair, and a notifier on its read end calls OnRequest from the event loop, once; later
// requests are ignored. The handlers, once installed, stay installed until the process exits:
// a request while no program runs (before the next, or in the last stretch after the last) is
// ignored, never the end of the process. A signal that is ignored when a program starts stays
// ignored (a program started under nohup lives on at hang-up).
class Program::TerminationRequests {
 public:
  explicit TerminationRequests(std::function<void()> OnRequest) {
    const int readEnd = requestReadEnd();
    if (readEnd < 0) return;
    // What came while no program ran is not this one's request.
    drain(readEnd);
    m_notifier = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated,
                     [this, readEnd, OnRequest = std::move(OnRequest)] {
                       drain(readEnd);
                       if (m_taken) return;
                       m_taken = true;
                       OnRequest();
                     });
    installHandlers();
  }

  ~TerminationRequests() { platform::waits::ResetEnding(); }

  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;

 private:
  static void installHandlers() {
    struct sigaction action {};
    action.sa_handler = onRequestSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kRequestSignals) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0) continue;
      if (!(current.sa_flags & SA_SIGINFO) &&
          (current.sa_handler == SIG_IGN || current.sa_handler == onRequestSignal))
        continue;
      ::sigaction(signal, &action, nullptr);
    }
  }

  std::unique_ptr<QSocketNotifier> m_notifier;
  bool m_taken = false;
};

Program::Program(const QString& BaseName) : m_context(std::make_unique<ShellContext>(BaseName)) {
  // The link server keeps the company file it has read while the program runs.
  m_context->setKeepLinkServer(true);
}

Program::~Program() { Finish(); }

int Program::Run() {
  if (!Start()) return 1;
  // exec() clears the quit flag, so a request a start-up dialog's loop took would be lost there.
  const int status = m_endRequested ? 0 : QApplication::exec();
  Finish();
  return status;
}

bool Program::Start() {
  // Before the start-up makes the unclean-exit marker, so that a request never leaves it behind.
  if (!m_requests) {
    m_requests = std::make_unique<TerminationRequests>([this] {
      m_endRequested = true;
      // Waits return and dialogs close as on Cancel before the loops are told to end, so that no
      // exec() returns with its dialog still up; none is shown after this.
      platform::waits::BeginEnding();
      QCoreApplication::exit(0);
    });
  }

  QApplication::setApplicationName(ShellContext::ProductName());
  QApplication::setApplicationVersion(QStringLiteral(VORLANE_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("vorlane"));
  QApplication::setWindowIcon(AppIcon());
  // The program ends when the main window has shut down, not when the splash closes.
  QApplication::setQuitOnLastWindowClosed(false);

  m_started = Main(*m_context, [this] {
    m_window = std::make_unique<frmMain>(*m_context, new SearchConsole(*m_context));
    UseLayoutWizards(*m_context, *m_window);
    DockQuickSearch(*m_context, *m_window);
    QObject::connect(m_window.get(), &frmMain::Unloaded, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    m_window->show();
  });
  return m_started;
}

void Program::Finish() {
  if (!m_window && !m_started) return;
  if (m_window) {
    m_window->ShutDown();
  } else {
    // Still on the splash: it must not hand over now.
    delete m_context->splash();
    ShutDownSequence(*m_context, nullptr, {}).ShutDown();
  }
  m_started = false;
  // The windows the shut-down closed go before the main window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m_window.reset();
}

}  // namespace vorlane
