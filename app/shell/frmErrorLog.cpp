#include "app/shell/frmErrorLog.h"

#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "platform/files/Files.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace vorlane {

using platform::widgets::designFont;
using platform::widgets::fromOleColor;
using platform::widgets::toPixels;

namespace {

const QString RefreshTip = QStringLiteral("Press F5 to refresh.");
constexpr int MaxColumnWidth = 640;
// The columns the window opens wide enough for: the time, the number and the description.
constexpr int OpeningColumns = 3;

bool isRefreshKey(const QEvent* event) {
  return event->type() == QEvent::KeyPress &&
         static_cast<const QKeyEvent*>(event)->key() == Qt::Key_F5;
}

}  // namespace

frmErrorLog::frmErrorLog(ShellContext& Context, QWidget* parent)
    : QWidget(parent),
      m_context(Context),
      m_lstView(new QTreeWidget(this)),
      m_lblInfo(new QLabel(this)) {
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
  m_lstView->setColumnCount(0);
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
    connect(m_int.get(), &LinkClient::Response, this, [this] { Display(); });
    connect(m_int.get(), &LinkClient::Message, this, [this] { Display(); });
    connect(m_int.get(), &LinkClient::PopUp, this, [this](int ErrorNumber, const QString& Text) {
      if (MsgInterface* hub = m_context.msgInterface()) hub->ShowPopUp(ErrorNumber, Text);
    });
  }
  m_lblInfo->setText(QStringLiteral("There are no errors to display."));
  Display();
  if (m_lstView->isVisibleTo(this)) {
    int wanted = 2 * m_lstView->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < std::min(OpeningColumns, m_lstView->columnCount()); ++c)
      wanted += m_lstView->columnWidth(c);
    if (wanted > width()) resize(wanted, height());
  }
}

frmErrorLog::~frmErrorLog() = default;

void frmErrorLog::Display() {
  // Every step runs on its own; a step that cannot run is skipped.
  const QString path = m_int ? m_int->LogFile() : QString();
  if (path.isEmpty() || !platform::files::fileExists(path)) {
    m_lstView->hide();
    m_lblInfo->show();
    return;
  }
  m_lblInfo->hide();
  m_lstView->clear();
  m_lstView->setColumnCount(0);

  QStringList lines;
  platform::files::readTextLines(path, lines);
  QStringList headings;
  QList<QTreeWidgetItem*> rows;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString& line = lines[n];
    if (line.isEmpty()) continue;  // no pieces: no column, no row
    const QStringList pieces = line.split(QLatin1Char('\t'));
    if (n == 0) {
      headings = pieces;
      continue;
    }
    if (headings.isEmpty()) continue;
    auto* row = new QTreeWidgetItem;
    const qsizetype filled = std::min(pieces.size(), headings.size());
    for (qsizetype i = 0; i < filled; ++i) row->setText(int(i), pieces[i]);
    rows.append(row);
  }
  m_lstView->setColumnCount(int(headings.size()));
  if (!headings.isEmpty()) m_lstView->setHeaderLabels(headings);
  m_lstView->addTopLevelItems(rows);
  // Columns as wide as their contents, within reason: the request text can be very long.
  for (int c = 0; c < m_lstView->columnCount(); ++c) {
    m_lstView->resizeColumnToContents(c);
    m_lstView->setColumnWidth(c, std::min(m_lstView->columnWidth(c), MaxColumnWidth));
  }
  m_lstView->show();
}

bool frmErrorLog::eventFilter(QObject* watched, QEvent* event) {
  // The window sees keys before its controls.
  if ((watched == m_lstView || watched == m_lblInfo) && isRefreshKey(event)) {
    Display();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmErrorLog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    Display();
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
