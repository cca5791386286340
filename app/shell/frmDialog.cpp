/*
 * Builds the shared modal notice and question window, along with the button styling helpers that
 * other dialogs and button strips reuse. The frmDialog constructor lays out an info label, a
 * picture, and a joined OK/Cancel pair. setMessage sets the label's text and stretches the fixed
 * window height by whatever the text needs beyond the picture's height. arrange then places every
 * control against the right and bottom edges. Each button stores its answer and hides the window,
 * which ends the modal run. ShellDialogs builds one dialog per call, runs it with RunModal and
 * reads ButtonPressed, and ShowMessage brackets that run with RepeatGuard calls.
 */
#include "app/shell/frmDialog.h"

#include "app/shell/Pictures.h"
#include "app/shell/RepeatGuard.h"
#include "platform/waits/SynchronousWait.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QLabel>

#include <algorithm>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::JoinedButton;
using platform::widgets::sansSerifFont;
using platform::widgets::toPixels;
using platform::widgets::verdanaFont;

namespace {

// Design client size in pixels; setMessage and arrange measure how much the window grew by
// comparing against this height.
const QSize DesignClient = toPixels(4845, 1455);

}  // namespace

// Sets the font itself, so any caller wanting another font must set it after this call, as
// NewStripButton does.
void StyleDialogButton(JoinedButton* Button) {
  Button->setFont(sansSerifFont());
  Button->setHoverForeColor(fromOleColor(0x00C00000));
  Button->setHoverBackColor(fromOleColor(0x00C0C0C0));
  Button->setGradientColor(fromOleColor(0x808080));
  Button->setGradientMode(JoinedButton::gmTOPBOTTOM);
  // The back colour is the only one resolved with the button's own palette.
  Button->setBackColor(fromOleColor(0x8000000F, Button->palette()));
}

// Shapes join the two buttons, OK as right end and Cancel as left end; arrange in this file then
// puts Cancel just left of OK.
void StyleDialogButtonPair(JoinedButton* Ok, JoinedButton* Cancel, QSize Twips) {
  for (JoinedButton* button : {Ok, Cancel}) {
    StyleDialogButton(button);
    button->resize(toPixels(Twips.width(), Twips.height()));
  }
  Ok->setShape(JoinedButton::bsRIGHTEND);
  Cancel->setShape(JoinedButton::bsLEFTEND);
}

JoinedButton* NewStripButton(const QString& Name, const QString& Caption, const QString& ToolTip,
                             int Shape, QSize Twips, QWidget* Parent) {
  auto* button = new JoinedButton(Caption, Parent);
  button->setObjectName(Name);
  StyleDialogButton(button);
  // Must come after StyleDialogButton, which would otherwise reset the font to sans serif.
  button->setFont(verdanaFont());
  button->setToolTip(ToolTip);
  button->setShape(Shape);
  button->resize(toPixels(Twips.width(), Twips.height()));
  return button;
}

// CR LF is replaced before lone CR: "a\r\nb" becomes "a\nb", whereas the other order would give
// "a\n\nb".
QString LineFeeds(const QString& Text) {
  QString result = Text;
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

frmDialog::frmDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lblInfo(new QLabel(this)),
      m_imgView(new QLabel(this)),
      m_cmdOk(new JoinedButton(QStringLiteral("OK"), this)),
      m_cmdCancel(new JoinedButton(QStringLiteral("Cancel"), this)) {
  setWindowIcon(AppIcon());

  m_lblInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_lblInfo->setTextFormat(Qt::PlainText);
  m_lblInfo->setWordWrap(true);
  m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_lblInfo->setMargin(2);
  m_lblInfo->setAutoFillBackground(true);
  QPalette pal = m_lblInfo->palette();
  pal.setColor(QPalette::Window, fromOleColor(0x404040));
  pal.setColor(QPalette::WindowText, fromOleColor(0x00FFFF));
  m_lblInfo->setPalette(pal);
  m_lblInfo->setFont(verdanaFont());

  m_imgView->setPixmap(BinocularsPicture());
  m_imgView->setAlignment(Qt::AlignCenter);
  m_imgView->resize(toPixels(1290, 900));

  StyleDialogButtonPair(m_cmdOk, m_cmdCancel, QSize(1335, 450));
  // A plain notice shows only OK; setAdditionalButtons is the only code that reveals Cancel.
  m_cmdCancel->hide();
  m_cmdCancel->setEnabled(false);
  setTabOrder(m_cmdCancel, m_cmdOk);
  // Hiding rather than calling done() leaves the answer in m_buttonPressed for the caller after
  // the modal run ends.
  connect(m_cmdOk, &JoinedButton::clicked, this, [this] {
    m_buttonPressed = 1;
    hide();
  });
  connect(m_cmdCancel, &JoinedButton::clicked, this, [this] {
    m_buttonPressed = 2;
    hide();
  });

  setFixedSize(DesignClient);
  m_cmdOk->setFocus();
}

void frmDialog::setMessage(const QString& value) {
  m_lblInfo->setText(LineFeeds(value));
  // Grow when the message needs more lines than the design leaves it.
  const int designLabel = m_imgView->height();
  // Label width is the design width minus the picture's width. Example: if the label needs 80 px
  // and the picture is 60 px tall, the window grows by 20 px, while a short text keeps the design
  // height because of the max with 0.
  const int needed = m_lblInfo->heightForWidth(DesignClient.width() - m_imgView->width());
  setFixedSize(DesignClient.width(), DesignClient.height() + std::max(0, needed - designLabel));
  // Called directly so the label takes its new height at once, whether or not a resize event
  // follows.
  arrange();
}

QString frmDialog::Message() const { return m_lblInfo->text(); }

void frmDialog::setAdditionalButtons(int value) {
  // Only bit 2 is tested: 3 or 2 shows Cancel, while 1 or 0 leaves it hidden.
  if ((value & 2) == 2) {
    m_cmdCancel->setEnabled(true);
    m_cmdCancel->show();
  }
}

void frmDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  arrange();
}

void frmDialog::arrange() {
  // Skipped while minimized so the layout is not computed from a collapsed size.
  if (isMinimized()) return;
  const int w = width();
  const int h = height();
  // The label keeps the picture's height, plus what the window grew for a long message.
  m_lblInfo->setGeometry(0, 0, std::max(0, w - m_imgView->width()),
                         m_imgView->height() + std::max(0, h - DesignClient.height()));
  m_imgView->move(w - m_imgView->width(), 0);
  m_cmdOk->move(w - m_cmdOk->width(), h - m_cmdOk->height());
  // Cancel's right edge sits at OK's x plus edgeOffset, so the joined ends of the two buttons
  // meet.
  m_cmdCancel->move(m_cmdOk->x() + m_cmdOk->edgeOffset() - m_cmdCancel->width(), m_cmdOk->y());
}

// One guard serves every notice shown through this instance.
ShellDialogs::ShellDialogs() : m_repeats(std::make_unique<RepeatGuard>()) {}

ShellDialogs::~ShellDialogs() = default;

void ShellDialogs::ShowMessage(const QString& Caption, const QString& Message) {
  // The guard knows a notice by one text: caption and message apart by a line end.
  const QString notice = Caption + QLatin1Char('\n') + Message;
  // Returns before any window is built when the guard reports a repeat.
  if (m_repeats->IsRepeat(0, notice)) return;
  frmDialog dialog;
  dialog.setWindowTitle(Caption);
  dialog.setMessage(Message);
  // Showing and Closed bracket exactly the modal run, after the dialog is fully set up.
  m_repeats->Showing(0, notice);
  platform::waits::RunModal(dialog);
  m_repeats->Closed(0, notice);
}

// Questions bypass the repeat guard. The answer is 1, 2, or 5 when closed without a button, and is
// read before the local dialog is destroyed.
int ShellDialogs::ShowQuestion(const QString& Caption, const QString& Message,
                               int AdditionalButtons, const QString& OkCaption,
                               const QString& CancelCaption) {
  frmDialog dialog;
  dialog.setAdditionalButtons(AdditionalButtons);
  dialog.setMessage(Message);
  dialog.setWindowTitle(Caption);
  dialog.cmdCancel()->setCaption(CancelCaption);
  dialog.cmdOk()->setCaption(OkCaption);
  platform::waits::RunModal(dialog);
  return dialog.ButtonPressed();
}

}  // namespace vorlane
