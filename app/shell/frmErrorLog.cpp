#include "app/shell/frmErrorLog.h"

#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "platform/files/Files.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStringDecoder>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace vorlane {

using platform::widgets::designFont;
using platform::widgets::fromOleColor;
using platform::widgets::toPixels;

namespace {

const QString RefreshTip = QStringLiteral("Press F5 to refresh.");
constexpr int MaxColumnWidth = 640;
// The most rows of one reading whose texts the columns are fitted to: the newest.
constexpr int MeasuredRows = 1000;
// The columns the window opens wide enough for: the time, the number and the description.
constexpr int OpeningColumns = 3;

bool isRefreshKey(const QEvent* event) {
  return event->type() == QEvent::KeyPress &&
         static_cast<const QKeyEvent*>(event)->key() == Qt::Key_F5;
}

// Stateless, so that a line ending in what starts a UTF-8 sequence (Latin-1 "é") is an error, not
// a sequence kept back for bytes that never come.
QString decode(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// A line ends at CR LF, LF or CR; empty lines are kept, so that the first is the file's first,
// and nothing follows the last line end. Each line is UTF-8, or Latin-1 where its bytes are not
// UTF-8, whatever was read with it.
QStringList splitLines(QByteArrayView bytes) {
  QStringList lines;
  for (qsizetype start = 0; start < bytes.size();) {
    qsizetype end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    lines.append(decode(bytes.sliced(start, end - start)));
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return lines;
}

// The text in lines of even length, about 80 characters at most, broken at spaces, for a tip.
QString brokenAtSpaces(QString text) {
  constexpr qsizetype LongestLine = 80;
  const qsizetype lines = (text.size() + LongestLine - 1) / LongestLine;
  if (lines < 2) return text;
  const qsizetype length = (text.size() + lines - 1) / lines;
  for (qsizetype space = text.indexOf(u' ', length); space >= 0;
       space = text.indexOf(u' ', space + 1 + length)) {
    while (space + 1 < text.size() && text.at(space + 1) == u' ') ++space;  // the last of a run
    if (space + 1 == text.size()) break;
    text[space] = u'\n';
  }
  return text;
}

// A cell that shows only part of its text (its column too narrow, or the cell partly out of
// view) has the whole text as its tip, in lines; anywhere else the list's own tip shows.
class WholeTextTips : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip)
      return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data().toString();
    const QRect shown = option.rect.intersected(view->viewport()->rect());
    if (!text.isEmpty() && sizeHint(option, index).width() > shown.width())
      QToolTip::showText(event->globalPos(),
                         QStringLiteral("<p style=\"white-space:pre\">%1</p>")
                             .arg(brokenAtSpaces(text).toHtmlEscaped()),
                         view->viewport(), shown);
    else
      QToolTip::showText(event->globalPos(), view->toolTip(), view->viewport());
    return true;
  }
};

}  // namespace

// Reads the log as it grows at its end: each read gives the lines written since the last one,
// or every line when the file is new to it, shorter than what it had read, or another file: one
// whose last line read, time stamp and all, is not there where it was read.
class frmErrorLog::LogTail {
 public:
  struct Lines {
    bool Whole = false;     // from the file's first line on
    QStringList Text;       // without their line ends
    bool LastOpen = false;  // the last line had no line end yet: it is read again next time
  };

  // False when the file cannot be opened; the next read then starts at the file's beginning.
  bool read(const QString& path, Lines& lines) {
    lines = Lines();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      restart();
      return false;
    }
    bool same = m_end > 0 && file.size() >= m_end && file.seek(m_end - m_mark.size()) &&
                file.read(m_mark.size()) == m_mark;
    if (!same) {
      restart();
      file.seek(0);
    }
    const QByteArray bytes = file.readAll();
    const qsizetype closed = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
    lines.Whole = !same;
    lines.Text = splitLines(bytes);
    lines.LastOpen = closed < bytes.size();
    if (closed > 0) {
      m_end += closed;
      m_mark = lastLine(m_mark + bytes.left(closed).right(MarkSize));
    }
    return true;
  }

  void restart() {
    m_end = 0;
    m_mark.clear();
  }

 private:
  // The last line of bytes that end with a line end, that end included; its last MarkSize bytes
  // at most.
  static QByteArray lastLine(const QByteArray& bytes) {
    qsizetype end = bytes.size();
    while (end > 0 && (bytes.at(end - 1) == '\n' || bytes.at(end - 1) == '\r')) --end;
    qsizetype start = end;
    while (start > 0 && bytes.at(start - 1) != '\n' && bytes.at(start - 1) != '\r') --start;
    return bytes.mid(std::max(start, bytes.size() - MarkSize));
  }

  static constexpr qsizetype MarkSize = 1024;
  qint64 m_end = 0;   // the end of the last line read whole
  QByteArray m_mark;  // the last line read whole, as read, just before m_end
};

// The list's rows: the log's first line gives the columns, every later line a row. A row keeps
// its line as read and gives its pieces when asked, those beyond the headings left out.
class frmErrorLog::Rows : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : int(m_lines.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : int(m_headings.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return text(index.row(), index.column());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_headings.size())
      return {};
    return m_headings.at(section);
  }

  // The row's piece in the column; empty where the line has fewer pieces.
  QString text(int row, int column) const {
    const QString& line = m_lines.at(row);
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
      start = line.indexOf(u'\t', start);
      if (start < 0) return QString();
      ++start;
    }
    const qsizetype end = line.indexOf(u'\t', start);
    return line.mid(start, end < 0 ? -1 : end - start);
  }

  // Takes in lines of the log: from its first line, all anew; else after the rows there are,
  // the first line in place of the last row when that one was read before its line ended.
  // Returns the first row taken in.
  int takeIn(const LogTail::Lines& lines) {
    QStringList headings = lines.Whole ? QStringList() : m_headings;
    QStringList rows;
    bool lastIsRow = false;
    for (qsizetype n = 0; n < lines.Text.size(); ++n) {
      const QString& line = lines.Text.at(n);
      lastIsRow = false;
      if (line.isEmpty()) continue;  // no pieces: no column, no row
      if (lines.Whole && n == 0) {
        headings = line.split(u'\t');
        continue;
      }
      if (headings.isEmpty()) continue;
      rows.append(line);
      lastIsRow = true;
    }
    const bool open = lines.LastOpen && lastIsRow;
    if (lines.Whole) {
      beginResetModel();
      m_headings = headings;
      m_lines = std::move(rows);
      m_lastOpen = open;
      endResetModel();
      return 0;
    }
    int first = int(m_lines.size());
    if (rows.isEmpty()) return first;
    if (m_lastOpen) {  // its line again, now longer or ended
      --first;
      if (m_lines.last() != rows.first()) {
        m_lines.last() = rows.first();
        emit dataChanged(index(first, 0), index(first, columnCount() - 1));
      }
      rows.removeFirst();
    }
    if (!rows.isEmpty()) {
      beginInsertRows(QModelIndex(), int(m_lines.size()), int(m_lines.size() + rows.size() - 1));
      m_lines.append(std::move(rows));
      endInsertRows();
    }
    m_lastOpen = open;
    return first;
  }

  void clear() {
    beginResetModel();
    m_headings.clear();
    m_lines.clear();
    m_lastOpen = false;
    endResetModel();
  }

 private:
  QStringList m_headings;
  QStringList m_lines;
  bool m_lastOpen = false;  // the last row's line had no line end when read
};

frmErrorLog::frmErrorLog(ShellContext& Context, QWidget* parent)
    : QWidget(parent),
      m_context(Context),
      m_lstView(new QTreeView(this)),
      m_lblInfo(new QLabel(this)),
      m_rows(new Rows(this)),
      m_tail(std::make_unique<LogTail>()) {
  setObjectName(QStringLiteral("frmErrorLog"));
  setWindowTitle(QStringLiteral("Error Log"));
  setWindowIcon(AppIcon());
  resize(toPixels(4005, 3345));
  setFocusPolicy(Qt::StrongFocus);

  m_lstView->setGeometry(toPixels(0, 480, 3855, 2415));
  m_lstView->hide();
  m_lstView->setToolTip(RefreshTip);
  m_lstView->setRootIsDecorated(false);
  m_lstView->setUniformRowHeights(true);
  m_lstView->setAllColumnsShowFocus(true);
  m_lstView->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_lstView->setItemDelegate(new WholeTextTips(m_lstView));
  m_lstView->setModel(m_rows);
  m_lstView->header()->setSectionsMovable(false);
  m_lstView->installEventFilter(this);

  m_lblInfo->setGeometry(toPixels(0, 0, 2895, 495));
  m_lblInfo->setAutoFillBackground(true);
  QPalette pal = m_lblInfo->palette();
  pal.setColor(QPalette::Window, fromOleColor(0x000000));
  pal.setColor(QPalette::WindowText, fromOleColor(0x00FF00));
  m_lblInfo->setPalette(pal);
  QFont font = designFont(QStringLiteral("MS Sans Serif"), 12);
  font.setBold(true);
  m_lblInfo->setFont(font);
  m_lblInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_lblInfo->setWordWrap(true);
  m_lblInfo->setToolTip(RefreshTip);
  m_lblInfo->installEventFilter(this);

  // The load step.
  m_int = m_context.NewLinkClient();
  if (m_int) {
    m_int->setOwnerID(m_context.app().NextOwnerID());
    m_int->setForErrorLog(true);
    // Each newly logged error raises events; they come many to a turn when errors pour in.
    connect(m_int.get(), &LinkClient::Response, this, &frmErrorLog::displaySoon);
    connect(m_int.get(), &LinkClient::Message, this, &frmErrorLog::displaySoon);
    connect(m_int.get(), &LinkClient::PopUp, this, [this](int ErrorNumber, const QString& Text) {
      if (MsgInterface* hub = m_context.msgInterface()) hub->ShowPopUp(ErrorNumber, Text);
    });
  }
  m_lblInfo->setText(QStringLiteral("There are no errors to display."));
  Display();
  if (m_lstView->isVisibleTo(this)) {
    int wanted = 2 * m_lstView->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < std::min(OpeningColumns, m_rows->columnCount()); ++c)
      wanted += m_lstView->columnWidth(c);
    if (wanted > width()) resize(wanted, height());
  }
}

frmErrorLog::~frmErrorLog() = default;

void frmErrorLog::Display() {
  m_displayPosted = false;
  if (m_path.isEmpty() && m_int) m_path = m_int->LogFile();
  if (m_path.isEmpty() || !platform::files::fileExists(m_path)) {
    m_tail->restart();
    m_rows->clear();
    m_lstView->hide();
    m_lblInfo->show();
    return;
  }
  m_lblInfo->hide();
  LogTail::Lines lines;
  if (m_tail->read(m_path, lines)) {
    const int first = m_rows->takeIn(lines);
    fitColumns(first, lines.Whole);
  } else {
    m_rows->clear();
  }
  m_lstView->show();
}

void frmErrorLog::reload() {
  if (m_int) m_path = m_int->LogFile();
  m_tail->restart();
  Display();
}

void frmErrorLog::displaySoon() {
  if (m_displayPosted) return;
  m_displayPosted = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (m_displayPosted) Display();  // else a Display called meanwhile took its place
      },
      Qt::QueuedConnection);
}

void frmErrorLog::fitColumns(int firstRow, bool anew) {
  const int columns = m_rows->columnCount();
  if (anew || m_textWidths.size() != columns) {
    m_textWidths = QList<int>(columns, 0);
    m_fittedWidths = QList<int>(columns, -1);
  }
  // The rows taken in are measured once, the newest of them only when there are many; a column
  // only widens until the next whole read.
  const int rows = m_rows->rowCount();
  firstRow = std::max(firstRow, rows - MeasuredRows);
  const QFontMetricsF metrics(m_lstView->font());
  const auto textWidth = [&metrics](const QString& text) {
    return int(std::ceil(metrics.horizontalAdvance(text)));
  };
  for (int r = firstRow; m_cellPadding < 0 && r < rows; ++r) {
    const QString text = m_rows->text(r, 0);
    if (!text.isEmpty())
      m_cellPadding = m_lstView->sizeHintForIndex(m_rows->index(r, 0)).width() - textWidth(text);
  }
  const int padding = std::max(m_cellPadding, 0);
  for (int c = 0; c < columns; ++c) {
    int& widest = m_textWidths[c];
    for (int r = firstRow; r < rows && widest + padding < MaxColumnWidth; ++r)
      widest = std::max(widest, textWidth(m_rows->text(r, c)));
    const int wanted = std::min(std::max(m_lstView->header()->sectionSizeHint(c), widest + padding),
                                MaxColumnWidth);
    if (wanted > m_fittedWidths[c]) {
      m_fittedWidths[c] = wanted;
      m_lstView->setColumnWidth(c, wanted);
    }
  }
}

bool frmErrorLog::eventFilter(QObject* watched, QEvent* event) {
  // The window sees keys before its controls.
  if ((watched == m_lstView || watched == m_lblInfo) && isRefreshKey(event)) {
    reload();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmErrorLog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    reload();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmErrorLog::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  activated();
}

void frmErrorLog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_watchingFrame) return;
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    m_watchingFrame = true;
    connect(frame, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
              if ((now & Qt::WindowActive) && !(before & Qt::WindowActive)) activated();
            });
    if (frame->windowState() & Qt::WindowActive) activated();
  }
}

void frmErrorLog::activated() {
  if (MsgInterface* hub = m_context.msgInterface()) hub->AllOff();
}

void frmErrorLog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (isMinimized()) return;
  m_lblInfo->setGeometry(rect());
  m_lstView->setGeometry(rect());
}

void frmErrorLog::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) releaseClient();
}

void frmErrorLog::releaseClient() {
  // The close may come from inside one of the handle's own events.
  if (m_int) m_int.release()->deleteLater();
}

}  // namespace vorlane
