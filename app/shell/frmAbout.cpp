/*
 * Builds the About box: a frameless black dialog of fixed size with the splash picture scaled over
 * it, a version line and a link label, all placed in twips converted to pixels. Presses and
 * releases on the link label reach eventFilter. There a press draws a box around the label, and a
 * release hides the dialog and asks the hub for help. Key presses that type a character and mouse
 * presses on the dialog itself hide it. The version line joins the title with the three version
 * macros.
 */
#include "app/shell/frmAbout.h"

#include "app/shell/MsgInterface.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QKeyEvent>
#include <QLabel>

#ifndef VORLANE_VERSION_MAJOR
// Each version part the build does not define shows as 0, so with none given the line ends
// "Version: 0.0.0".
#define VORLANE_VERSION_MAJOR 0
#endif
#ifndef VORLANE_VERSION_MINOR
#define VORLANE_VERSION_MINOR 0
#endif
#ifndef VORLANE_VERSION_PATCH
#define VORLANE_VERSION_PATCH 0
#endif

namespace vorlane {

using platform::widgets::designFont;
using platform::widgets::fromOleColor;
using platform::widgets::toPixels;

namespace {

// The help topic opened when the link is released.
constexpr int PurchaseInfoContext = 10009;

void colour(QLabel* label, quint32 text) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, fromOleColor(text));
  label->setPalette(pal);
  // The label paints no background, so the splash picture under it shows through around the text.
  label->setAttribute(Qt::WA_TranslucentBackground);
  label->setAutoFillBackground(false);
}

}  // namespace

frmAbout::frmAbout(ShellContext& Context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_context(Context),
      m_imgCustom(new QLabel(this)),
      m_lblInfo(new QLabel(this)),
      m_lblOpt(new QLabel(this)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowIcon(AppIcon());
  setWindowTitle(ShellContext::Title());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, fromOleColor(0x000000));
  setPalette(pal);
  // The picture label is 30 twips larger each way than this fixed size, so its edge is clipped.
  setFixedSize(toPixels(8970, 4470));

  m_imgCustom->setGeometry(toPixels(0, 0, 9000, 4500));
  // QPixmap::scaled ignores the aspect ratio by default, so the picture is stretched to fill the
  // label exactly.
  m_imgCustom->setPixmap(SplashPicture().scaled(m_imgCustom->size()));

  m_lblInfo->setGeometry(toPixels(240, 3840, 5775, 525));
  colour(m_lblInfo, 0x00FFFF);
  m_lblInfo->setFont(designFont(QStringLiteral("Arial"), 9.75));
  m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_lblInfo->setText(ProgramVersionText());

  m_lblOpt->setGeometry(toPixels(6000, 4080, 2775, 285));
  colour(m_lblOpt, 0x00FF00);
  m_lblOpt->setAlignment(Qt::AlignCenter);
  m_lblOpt->setFrameStyle(QFrame::NoFrame);
  m_lblOpt->setCursor(Qt::PointingHandCursor);
  m_lblOpt->setText(QStringLiteral("Click Here for Purchase Info"));
  // Without this filter, presses and releases on the link would reach only the label and never the
  // handler below.
  m_lblOpt->installEventFilter(this);
}

QString frmAbout::VersionText(const QString& Title, int Major, int Minor, int Patch) {
  return Title + QStringLiteral("    Version: ") + QString::number(Major) + QLatin1Char('.') +
         QString::number(Minor) + QLatin1Char('.') + QString::number(Patch);
}

QString frmAbout::ProgramVersionText() {
  return VersionText(ShellContext::Title(), VORLANE_VERSION_MAJOR, VORLANE_VERSION_MINOR,
                     VORLANE_VERSION_PATCH);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_lblOpt) {
    if (event->type() == QEvent::MouseButtonPress) {
      m_lblOpt->setFrameStyle(QFrame::Box | QFrame::Plain);
      // Returning true keeps the label from handling the press itself.
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      // The label keeps the mouse from the press on, so the release comes here wherever it is.
      m_lblOpt->setFrameStyle(QFrame::NoFrame);
      hide();
      // With no hub the box is only hidden and no help is shown.
      if (MsgInterface* hub = m_context.msgInterface()) hub->ShowContextHelp(PurchaseInfoContext);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
  // Enter, Esc and Backspace carry text and hide the box; keys without text, such as F1 or the
  // arrows, are left ignored.
  if (!event->text().isEmpty()) {
    hide();
    return;
  }
  event->ignore();
}

void frmAbout::mousePressEvent(QMouseEvent*) { hide(); }

}  // namespace vorlane
