#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

namespace platform::help {

// Help by context number. The pages are HTML written for the program and built in as resources
// (":/help/"), with a map from context numbers to pages; they are shown in one non-modal window
// of the program's own, a QTextBrowser that follows links between the pages only (a link
// elsewhere does nothing). Esc closes the window.
class HelpService : public QObject {
  Q_OBJECT

 public:
  explicit HelpService(const QString& WindowTitle, QObject* parent = nullptr);
  ~HelpService() override;

  // Reads the map. Showing a page initializes first when needed.
  void Initialize();
  // Closes and forgets the window; a later call shows help again.
  void Uninitialize();
  // Shows the page of a context number and brings the window forward. A number without a page
  // does nothing and answers false.
  bool ShowContext(int ContextID);
  // Shows the default topic, the contents page.
  void ShowTopic();
  // Hides the help window; a later call shows it again.
  void CloseAll();

  bool HasContext(int ContextID) const;
  // The page of a context number ("qrc:/help/about.html"); empty when there is none.
  QUrl PageOf(int ContextID) const;

  // The window and its browser once a page was shown, else null.
  QWidget* window() const { return m_window.data(); }
  QTextBrowser* browser() const { return m_browser.data(); }

 private:
  bool show(const QUrl& page);

  QString m_windowTitle;
  bool m_initialized = false;
  QUrl m_contents;
  QHash<int, QUrl> m_pages;
  QPointer<QWidget> m_window;
  QPointer<QTextBrowser> m_browser;
};

}  // namespace platform::help
