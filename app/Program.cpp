#include "app/Program.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <functional>
#include <iterator>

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

// The write end of the live TerminationRequests' socket pair; -1 when there is none.
volatile sig_atomic_t requestWriteEnd = -1;
// Set when a request reached the live TerminationRequests, taken or not yet.
volatile sig_atomic_t requestCame = 0;

void onRequestSignal(int) {
  const int saved = errno;
  const char byte = 1;
  const int fd = requestWriteEnd;
  if (fd >= 0) {
    requestCame = 1;
    // A full pair already holds a request: nothing is lost when this byte is not written.
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

// Termination requests taken on the main thread: the signal handler only writes a byte to a
// socket pair, and a notifier on its read end calls OnRequest from the event loop, once. Once a
// request has come, later ones are ignored until the process has exited (the handler stays
// installed, writing nowhere). A signal that is ignored now stays ignored (a program started
// under nohup lives on at hang-up).
class Program::TerminationRequests {
 public:
  explicit TerminationRequests(std::function<void()> OnRequest) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_ends) != 0) {
      qWarning("Termination requests cannot be taken: socketpair failed (errno %d)", errno);
      m_ends[0] = m_ends[1] = -1;
      return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_ends[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated,
                     [this, OnRequest = std::move(OnRequest)] {
                       char bytes[64];
                       while (::read(m_ends[0], bytes, sizeof bytes) > 0) {
                       }
                       if (m_taken) return;
                       m_taken = true;
                       OnRequest();
                     });
    requestCame = 0;
    requestWriteEnd = m_ends[1];

    struct sigaction action {};
    action.sa_handler = onRequestSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kCount; ++i) {
      if (::sigaction(kRequestSignals[i], nullptr, &m_previous[i]) != 0) continue;
      if (!(m_previous[i].sa_flags & SA_SIGINFO) && m_previous[i].sa_handler == SIG_IGN) continue;
      m_installed[i] = ::sigaction(kRequestSignals[i], &action, nullptr) == 0;
    }
  }

  ~TerminationRequests() {
    // Once a request has come, one in the last stretch before the process exits must not kill it.
    const bool keepHandlers = m_taken || requestCame;
    for (int i = 0; i < kCount && !keepHandlers; ++i)
      if (m_installed[i]) ::sigaction(kRequestSignals[i], &m_previous[i], nullptr);
    requestWriteEnd = -1;
    platform::waits::ResetEnding();
    m_notifier.reset();
    for (const int end : m_ends)
      if (end >= 0) ::close(end);
  }

  TerminationRequests(const TerminationRequests&) = delete;
  TerminationRequests& operator=(const TerminationRequests&) = delete;

 private:
  static constexpr int kCount = int(std::size(kRequestSignals));

  int m_ends[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> m_notifier;
  struct sigaction m_previous[kCount] = {};
  bool m_installed[kCount] = {};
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
