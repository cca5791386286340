#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QTreeWidget;

namespace vorlane {

class LinkClient;
class ShellContext;

// The link server's error log as a child window of the main window: a list with one column per
// heading of the log's first line and one row per later line, or, when there is no log, the
// notice "There are no errors to display." in green on black. F5 (with any Shift, Ctrl or Alt)
// reads the log again, and so does every event of the window's own link-server handle, which is
// marked as the error log's so that the server tells it of each new error. Its pop-ups go to the
// message hub; bringing the window forward switches the results commands off (the hub's AllOff).
class frmErrorLog : public QWidget {
  Q_OBJECT

 public:
  // The load step: a new handle with the next owner number, marked as the error log's; the
  // notice's text; Display. The window is 4005 x 3345 twips, wider when the list needs more to
  // show its first three columns (the time, the number and the description) whole.
  explicit frmErrorLog(ShellContext& Context, QWidget* parent = nullptr);
  ~frmErrorLog() override;

  // Reads the log file again: no file shows the notice; otherwise the list gets the first
  // line's Tab-separated headings as its columns and a row per later line (as many columns as
  // the line fills, pieces beyond the headings ignored, empty lines skipped), each column as wide
  // as its contents up to 640 pixels (a request text can be very long). A file that cannot be
  // read leaves the list empty and shown. The log is read as UTF-8.
  void Display();

  // False once the window was closed: its handle is then released.
  bool IsLoaded() const { return m_int != nullptr; }

  QTreeWidget* lstView() const { return m_lstView; }
  QLabel* lblInfo() const { return m_lblInfo; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void activated();
  void releaseClient();

  ShellContext& m_context;
  std::unique_ptr<LinkClient> m_int;
  QTreeWidget* m_lstView;
  QLabel* m_lblInfo;
  bool m_watchingFrame = false;
};

}  // namespace vorlane
