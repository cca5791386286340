/*
 * Every trigger (the timer, a key, a click on the picture, focus loss, deactivation) goes through
 * GoAway. m_pending holds a trigger that came before StartupFinished. m_gone makes every call
 * after the first do nothing.
 */
#include "app/shell/frmSplash.h"

#include "app/shell/Pictures.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace vorlane {

using platform::widgets::designFont;
using platform::widgets::toPixels;

frmSplash::frmSplash(std::function<void()> HandOver, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_handOver(std::move(HandOver)),
      m_imgCustom(new QLabel(this)),
      m_lblInfo(new QLabel(this)),
      m_tmrCheck(new QTimer(this)) {
  // Closing deletes the window later through deleteLater. Because it is not the last window that
  // counts for quitting, the application keeps running through the hand-over.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowIcon(AppIcon());
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setFixedSize(toPixels(8970, 4470));

  m_imgCustom->setPixmap(SplashPicture());
  // The picture's geometry is in pixels, not twips like the rest.
  m_imgCustom->setGeometry(0, 0, 600, 300);
  m_imgCustom->installEventFilter(this);

  m_lblInfo->setGeometry(toPixels(240, 3840, 8535, 525));
  m_lblInfo->setAttribute(Qt::WA_TranslucentBackground);
  QPalette text = m_lblInfo->palette();
  text.setColor(QPalette::WindowText, QColor(255, 255, 0));
  m_lblInfo->setPalette(text);
  m_lblInfo->setFont(designFont(QStringLiteral("Arial"), 9.75));
  m_lblInfo->setText(QStringLiteral("Starting Vorlane, please wait ...  "
                                    "Press any key or click to go on."));

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Centres the window on the primary screen's available area; without a screen it stays where
    // Qt places it.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }

  // Shown at once so it is up while the start-up goes on; the countdown starts with it.
  show();
  m_tmrCheck->setInterval(1000);
  connect(m_tmrCheck, &QTimer::timeout, this, &frmSplash::tick);
  m_tmrCheck->start();
}

void frmSplash::StartupFinished() {
  m_ready = true;
  if (m_pending) GoAway();
}

void frmSplash::GoAway() {
  if (m_gone) return;
  if (!m_ready) {
    m_pending = true;
    return;
  }
  // m_gone is set before close(), so a focus-out or deactivation caused by closing returns at
  // once. Deletion is deferred, so the hand-over still runs on a live object.
  m_gone = true;
  m_tmrCheck->stop();
  close();
  if (m_handOver) m_handOver();
}

void frmSplash::tick() {
  ++m_ticks;
  // The second one-second timeout calls GoAway. If start-up has not finished, that only marks it
  // pending, and the stopped timer does not tick again.
  if (m_ticks >= TickLimit) {
    m_tmrCheck->stop();
    GoAway();
  }
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  event->accept();
  GoAway();
}

void frmSplash::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  GoAway();
}

void frmSplash::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) GoAway();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  // Only a press on the picture is consumed; every other event passes to the base filter.
  if (watched == m_imgCustom && event->type() == QEvent::MouseButtonPress) {
    GoAway();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vorlane
