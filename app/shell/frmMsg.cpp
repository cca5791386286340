#include "app/shell/frmMsg.h"

#include "app/shell/Pictures.h"
#include "app/shell/frmDialog.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QLabel>

namespace vorlane {

frmMsg::frmMsg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_lblInfo(new QLabel(this)) {
  setWindowIcon(AppIcon());
  m_lblInfo->setTextFormat(Qt::PlainText);
  m_lblInfo->setWordWrap(true);
  m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_lblInfo->setMargin(4);
  resize(platform::widgets::toPixels(4860, 855));
}

void frmMsg::setMessage(const QString& value) { m_lblInfo->setText(LineFeeds(value)); }

void frmMsg::closeEvent(QCloseEvent* event) {
  // A close the user asks for arrives from the window system; the program's own does not.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  QDialog::reject();  // hides; reject() itself is kept from the user
  event->accept();
}

void frmMsg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!isMinimized()) m_lblInfo->setGeometry(rect());
}

}  // namespace vorlane
