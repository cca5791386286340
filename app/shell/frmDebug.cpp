/*
 * Builds the trace set-up dialog: ten rows, each a grey caption label with a check box at its
 * right, above OK and Cancel buttons, on black. The constructor makes the widgets and connects the
 * buttons so that each sets the answer and hides the dialog. It also sets the tab order, restores
 * the placement from "frmDebug", sets the answer to 5 and fills in the captions. resizeEvent lays
 * the rows and buttons out again for each new size. The placement is saved when the frame closes
 * the dialog and again when it is deleted.
 */
#include "app/shell/frmDebug.h"

#include "app/shell/Pictures.h"
#include "app/shell/WindowPlacement.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::toPixels;
using platform::widgets::verdanaFont;

namespace {

const QString Section = QStringLiteral("frmDebug");

// Captions follow the order of the Options enum: entry i captions row i.
const char* const Captions[frmDebug::OptionCount] = {
    "Function Start", "Function End",   "Procedure Start",    "Procedure End", "Object Creation",
    "MDI Form Load",  "MDI Form Unload", "MDI Form Terminate", "Log As Event",  "Write To File"};

}  // namespace

frmDebug::frmDebug(platform::settings::Settings& Settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_settings(Settings),
      m_cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      m_cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)) {
  setObjectName(Section);
  setWindowTitle(QStringLiteral("Debug/Trace Setup"));
  setWindowIcon(AppIcon());
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, fromOleColor(0x000000));
  setPalette(pal);
  resize(toPixels(3840, 3330));

  for (int i = 0; i < OptionCount; ++i) {
    auto* label = new QLabel(this);
    label->setAutoFillBackground(true);
    QPalette lp = label->palette();
    lp.setColor(QPalette::Window, fromOleColor(0x808080));
    lp.setColor(QPalette::WindowText, fromOleColor(0xFFFFFF));
    label->setPalette(lp);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFont(verdanaFont());
    // The label's height, 285 twips, sets the row spacing that resizeEvent uses.
    label->resize(toPixels(2775, 285));
    m_lblHdr.append(label);

    auto* box = new QCheckBox(this);
    box->setAutoFillBackground(true);
    QPalette bp = box->palette();
    bp.setColor(QPalette::Window, fromOleColor(0x000000));
    box->setPalette(bp);
    box->setGeometry(toPixels(3240, 0, 220, 285));
    m_chkD.append(box);
  }
  for (QPushButton* button : {m_cmdOK, m_cmdCancel}) {
    button->setFont(verdanaFont());
    // With auto-default off, Enter does not press OK or Cancel just because it has focus.
    button->setAutoDefault(false);
  }
  m_cmdOK->setGeometry(toPixels(2760, 2880, 1000, 285));
  m_cmdCancel->setGeometry(toPixels(1680, 2880, 1000, 285));
  // Hiding a dialog that runs modally ends that run, so the answer set here is what the caller
  // reads.
  connect(m_cmdOK, &QPushButton::clicked, this, [this] {
    m_buttonPressed = 1;
    hide();
  });
  connect(m_cmdCancel, &QPushButton::clicked, this, [this] {
    m_buttonPressed = 2;
    hide();
  });
  // Tab order: the options from the top, then Cancel, then OK.
  QWidget* previous = m_chkD.first();
  for (int i = 1; i < OptionCount; ++i) {
    setTabOrder(previous, m_chkD[i]);
    previous = m_chkD[i];
  }
  setTabOrder(previous, m_cmdCancel);
  setTabOrder(m_cmdCancel, m_cmdOK);

  // The load step.
  RestoreWindowPlacement(*this, m_settings, Section, pvDIALOG);
  // Set after the placement is restored: 5 stays the answer unless a button or Esc changes it.
  m_buttonPressed = 5;
  for (int i = 0; i < m_lblHdr.size(); ++i) m_lblHdr[i]->setText(QString::fromLatin1(Captions[i]));
}

frmDebug::~frmDebug() { savePlacement(); }

bool frmDebug::Option(int Index) const {
  // value() gives null for an index outside 0 to 9, so such an index reads false.
  const QCheckBox* box = m_chkD.value(Index);
  return box && box->checkState() == Qt::Checked;
}

void frmDebug::setOption(int Index, bool value) {
  if (QCheckBox* box = m_chkD.value(Index)) box->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

void frmDebug::reject() {
  // Esc reaches reject and answers 2, as the Cancel button does.
  m_buttonPressed = 2;
  hide();
}

void frmDebug::closeEvent(QCloseEvent* event) {
  // The frame's close box: the answer stays as it was (5 unless a button was pressed before).
  savePlacement();
  event->accept();
  hide();
}

void frmDebug::savePlacement() { SaveWindowPlacement(*this, m_settings, Section, pvDIALOG); }

void frmDebug::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A minimized window is not laid out again.
  if (isMinimized()) return;
  const int scaleWidth = width();
  const int scaleHeight = height();
  // The labels take the width left beside the check boxes, e.g. a 256-pixel window with 15-pixel
  // boxes gives 241-pixel labels.
  const int labelWidth = scaleWidth - m_chkD.first()->width();
  for (int i = 0; i < m_lblHdr.size(); ++i) {
    QLabel* label = m_lblHdr[i];
    // Rows are stacked by label height, so row i starts at i times that height.
    const int top = i * label->height();
    label->setGeometry(0, top, std::max(0, labelWidth), label->height());
    if (QCheckBox* box = m_chkD.value(i)) box->move(std::max(0, labelWidth), top);
  }
  m_cmdOK->move(scaleWidth - m_cmdOK->width(), scaleHeight - m_cmdOK->height());
  // Cancel sits left of OK on the same line, with a gap of 80 twips between them.
  m_cmdCancel->move(m_cmdOK->x() - (m_cmdCancel->width() + toPixels(80)), m_cmdOK->y());
}

}  // namespace vorlane
