/*
 * Builds the request processor form as a label over a check box, both kept in step with the
 * request loop.
 */
#include "suite/linkserver/core/frmQBRP.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "suite/linkserver/core/RequestLoop.h"

namespace korqbcom {

frmQBRP::frmQBRP(RequestLoop& loop, QWidget* parent)
    : QWidget(parent),
      lblInfo_(new QLabel(loop.StatusText(), this)),
      chkLogErrors_(new QCheckBox(QStringLiteral("Write errors to a log file."), this)) {
  setObjectName(QStringLiteral("frmQBRP"));
  setWindowTitle(QApplication::applicationDisplayName());
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));
  lblInfo_->setTextFormat(Qt::PlainText);  // request names come from clients
  lblInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblInfo_->setWordWrap(true);
  chkLogErrors_->setObjectName(QStringLiteral("chkLogErrors"));
  // Both widgets start from the loop's current state before the connections below are made.
  chkLogErrors_->setChecked(loop.LogErrorsChecked());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Stretch 1 gives the label all the spare height.
  layout->addWidget(lblInfo_, 1);
  layout->addWidget(chkLogErrors_);

  connect(&loop, &RequestLoop::statusTextChanged, lblInfo_, &QLabel::setText);
  connect(&loop, &RequestLoop::logErrorsCheckedChanged, chkLogErrors_, &QCheckBox::setChecked);
  // The check box and the loop feed each other, but setChecked with an unchanged state emits no
  // toggled, so the echo stops there.
  connect(chkLogErrors_, &QCheckBox::toggled, &loop, &RequestLoop::setLogErrorsChecked);
}

}  // namespace korqbcom
