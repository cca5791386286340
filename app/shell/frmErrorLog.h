#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QTreeView;

namespace vorlane {

class LinkClient;
class ShellContext;

// The link server's error log as a child window of the main window: a list with one column per
// heading of the log's first line and one row per later line, or, when there is no log, the
// notice "There are no errors to display." in green on black. The window's own link-server
// handle is marked as the error log's, so that the server tells it of each new error: the list
// then takes in what was added to the log, once an event-loop turn however many events came in.
// F5 (with any Shift, Ctrl or Alt) reads the whole log again. A cell that shows only part of its
// text has the whole text as its tip; elsewhere the list's tip is "Press F5 to refresh.". Its
// pop-ups go to the message hub; bringing the window forward switches the results commands off
// (the hub's AllOff).
class frmErrorLog : public QWidget {
  Q_OBJECT

 public:
  // The load step: a new handle with the next owner number, marked as the error log's; the
  // notice's text; the log's path asked of the handle; Display. The window is 4005 x 3345 twips,
  // wider when the list needs more to show its first three columns (the time, the number and
  // the description) whole.
  explicit frmErrorLog(ShellContext& Context, QWidget* parent = nullptr);
  ~frmErrorLog() override;

  // Brings the list up to date with the log file: no file shows the notice; otherwise the list
  // takes in the lines written since it last read the file, or reads the whole file when it is
  // new to the list, shorter than what was read, or another one. The first line's Tab-separated
  // headings are the columns; every later line is a row (as many columns as the line fills,
  // pieces beyond the headings ignored, empty lines skipped); a last line without its line end
  // is listed and read again once more is written. Columns widen to the texts of the rows taken
  // in (the newest 1,000 of them at most) up to 640 pixels (a request text can be very long);
  // rows listed before are not measured again. A file that cannot be read leaves the list empty
  // and shown. Each line is read as UTF-8, or as Latin-1 where its bytes are not UTF-8.
  void Display();

  // False once the window was closed: its handle is then released.
  bool IsLoaded() const { return m_int != nullptr; }

  QTreeView* lstView() const { return m_lstView; }
  QLabel* lblInfo() const { return m_lblInfo; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class LogTail;
  class Rows;

  // F5: the path asked again, the whole log read again.
  void reload();
  // One Display at the end of the current event-loop turn, however often asked in it.
  void displaySoon();
  void fitColumns(int firstRow, bool anew);
  void activated();
  void releaseClient();

  ShellContext& m_context;
  std::unique_ptr<LinkClient> m_int;
  QTreeView* m_lstView;
  QLabel* m_lblInfo;
  Rows* m_rows;
  std::unique_ptr<LogTail> m_tail;
  QString m_path;
  bool m_displayPosted = false;
  // Per column: the widest text measured so far, and the width the list last gave the column.
  QList<int> m_textWidths;
  QList<int> m_fittedWidths;
  int m_cellPadding = -1;  // a cell's width beyond its text's, once known
  bool m_watchingFrame = false;
};

}  // namespace vorlane
