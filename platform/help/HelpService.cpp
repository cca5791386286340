/*
 * Reads a map from the built-in resources that ties context numbers to help pages, and shows those
 * pages in one window made on first use. Initialize fills m_pages and m_contents once; HasContext,
 * ShowContext and ShowTopic call it themselves, so no explicit call is needed first. show() builds
 * the HelpWindow and connects its browser so that a clicked link is resolved and followed only
 * when it stays under the help resources. The window is held through QPointer and deleted by
 * Uninitialize or the destructor.
 */
#include "platform/help/HelpService.h"

#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace platform::help {

namespace {

const QString Root = QStringLiteral("qrc:/help/");

// A link stays inside the built-in pages.
bool isHelpPage(const QUrl& url) {
  // Both scheme and path are tested, so a file link or another resource folder is refused.
  return url.scheme() == QLatin1String("qrc") && url.path().startsWith(QLatin1String("/help/"));
}

// The help window: the browser filling it; Esc hides it.
class HelpWindow : public QWidget {
 public:
  // No parent and Qt::Window make it a top-level window; with WA_QuitOnClose off, closing it does
  // not count when the application decides to quit.
  explicit HelpWindow(const QString& title) : QWidget(nullptr, Qt::Window) {
    setWindowTitle(title);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser = new QTextBrowser(this);
    // Automatic link handling is off; show() handles anchorClicked itself and filters the target.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    QFile css(QStringLiteral(":/help/style.css"));
    // A missing style sheet is ignored and the pages show unstyled.
    if (css.open(QIODevice::ReadOnly))
      browser->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    layout->addWidget(browser);
    resize(560, 480);
  }
  QTextBrowser* browser;

 protected:
  // Esc only hides the window, so the service's pointers stay valid and the next page reuses it.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape) {
      hide();
      return;
    }
    QWidget::keyPressEvent(event);
  }
};

}  // namespace

HelpService::HelpService(const QString& WindowTitle, QObject* parent)
    : QObject(parent), m_windowTitle(WindowTitle) {}

// The window has no parent, so the service deletes it; deleting through a null QPointer does
// nothing.
HelpService::~HelpService() { delete m_window.data(); }

void HelpService::Initialize() {
  if (m_initialized) return;
  // Each line holds a number or "contents", a space, and a page path relative to Root; blank, "#"
  // and malformed lines are skipped. A repeated number keeps the last page given for it.
  m_pages.clear();
  QFile map(QStringLiteral(":/help/map.txt"));
  if (map.open(QIODevice::ReadOnly | QIODevice::Text)) {
    while (!map.atEnd()) {
      const QString line = QString::fromUtf8(map.readLine()).trimmed();
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (parts.size() != 2) continue;
      const QUrl page(Root + parts.at(1));
      bool number = false;
      const int id = parts.at(0).toInt(&number);
      if (number)
        m_pages.insert(id, page);
      else if (parts.at(0) == QLatin1String("contents"))
        m_contents = page;
    }
  }
  // Set even when the map could not be opened, so a missing map gives no pages and is not read
  // again.
  m_initialized = true;
}

void HelpService::Uninitialize() {
  // Deleting the window also deletes its browser child, so both QPointers become null and show()
  // builds a fresh window.
  delete m_window.data();
  m_initialized = false;
}

bool HelpService::HasContext(int ContextID) const {
  // The map is loaded lazily even from this const query, hence the const_cast.
  const_cast<HelpService*>(this)->Initialize();
  return m_pages.contains(ContextID);
}

QUrl HelpService::PageOf(int ContextID) const {
  return HasContext(ContextID) ? m_pages.value(ContextID) : QUrl();
}

bool HelpService::ShowContext(int ContextID) {
  const QUrl page = PageOf(ContextID);
  return !page.isEmpty() && show(page);
}

void HelpService::ShowTopic() {
  Initialize();
  if (!m_contents.isEmpty()) show(m_contents);
}

void HelpService::CloseAll() {
  if (m_window) m_window->hide();
}

bool HelpService::show(const QUrl& page) {
  if (!m_window) {
    auto* window = new HelpWindow(m_windowTitle);
    m_window = window;
    m_browser = window->browser;
    // The browser is the connection's context object, so the connection ends with it. The link is
    // resolved against the current page, so a relative "about.html" becomes a help page, and any
    // other target is ignored.
    connect(window->browser, &QTextBrowser::anchorClicked, window->browser, [browser = window->browser](const QUrl& link) {
      const QUrl target = browser->source().resolved(link);
      if (isHelpPage(target)) browser->setSource(target);
    });
  }
  m_browser->setSource(page);
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
  return true;
}

}  // namespace platform::help
