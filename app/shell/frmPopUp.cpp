/*
 * Builds the pop-up's widgets once: setMessage and setSolution fill the boxes through LineFeeds,
 * showEvent puts focus on OK, and resizeEvent lays out both boxes and the button from the window's
 * size.
 */
#include "app/shell/frmPopUp.h"

#include "app/shell/Pictures.h"
#include "app/shell/frmDialog.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QPlainTextEdit>

#include <algorithm>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::JoinedButton;
using platform::widgets::toPixels;

frmPopUp::frmPopUp(const QString& Title, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_title(Title),
      m_txtMessage(new QPlainTextEdit(this)),
      m_txtSolution(new QPlainTextEdit(this)),
      m_cmdOK(new JoinedButton(QStringLiteral("OK"), this)) {
  setWindowIcon(AppIcon());
  setWindowTitle(m_title);
  // Both boxes are read-only and Tab moves focus instead of typing a tab, so the tab order set
  // below runs message, solution, OK.
  for (QPlainTextEdit* box : {m_txtMessage, m_txtSolution}) {
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
  }
  QPalette pal = m_txtMessage->palette();
  pal.setColor(QPalette::Base, fromOleColor(0x404040));
  pal.setColor(QPalette::Text, fromOleColor(0x00FFFF));
  m_txtMessage->setPalette(pal);

  StyleDialogButton(m_cmdOK);
  m_cmdOK->resize(toPixels(1335, 495));
  // OK only hides the dialog; nothing deletes it, so the owner can fill and show it again.
  connect(m_cmdOK, &JoinedButton::clicked, this, &QDialog::hide);

  setTabOrder(m_txtMessage, m_txtSolution);
  setTabOrder(m_txtSolution, m_cmdOK);
  setFixedSize(toPixels(4980, 2415));
}

void frmPopUp::setMessage(const QString& value) { m_txtMessage->setPlainText(LineFeeds(value)); }

void frmPopUp::setSolution(const QString& value) {
  m_txtSolution->setPlainText(LineFeeds(value));
}

void frmPopUp::showEvent(QShowEvent* event) {
  setWindowTitle(m_title);
  QDialog::showEvent(event);
  // Focus goes to OK after the base show, so it does not start in a text box.
  m_cmdOK->setFocus();
}

void frmPopUp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isMinimized()) return;
  const int w = width();
  const int h = height();
  const int button = m_cmdOK->height();
  // The boxes share the height above the button evenly. For example, h 161 and button 33 give
  // upper 64, a solution box of 161 - 97 = 64 and OK at y 128. max(0, ...) keeps both heights from
  // going negative when the window is shorter than the button.
  const int upper = std::max(0, (h - button) / 2);
  m_txtMessage->setGeometry(0, 0, w, upper);
  m_txtSolution->setGeometry(0, upper, w, std::max(0, h - (button + upper)));
  m_cmdOK->move(w / 2 - m_cmdOK->width() / 2, h - button);
}

}  // namespace vorlane
