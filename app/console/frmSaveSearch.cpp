/*
 * Builds the modal dialog that asks for a name and a description for a set of search rules, and
 * records which button closed it in m_buttonPressed: 1 after Save, which needs a non-blank name,
 * and 2 after Cancel; ReturnToName sets it back to 5. Both buttons only hide the dialog, so the
 * caller reads the name, the description and the result afterwards and may show it again. Children
 * are placed by hand in arrange on every resize. The window placement is restored from the
 * settings when the dialog is built and stored whenever the program hides it.
 */
#include "app/console/frmSaveSearch.h"

#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/WindowPlacement.h"
#include "app/shell/frmDialog.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::JoinedButton;
using platform::widgets::toPixels;
using platform::widgets::verdanaFont;

namespace {

// Used both as the dialog's object name and as the settings section for its placement.
const QString PlacementSection = QStringLiteral("frmSaveSearch");
// The design client size, given in twips and converted to pixels.
const QSize DesignClient = toPixels(5700, 3600);

// The name box's limit in whole characters (code points), as the database counts a name: the
// box's own limit counts UTF-16 units and would keep half of a character beyond the first 65536.
// A change that makes the name too long loses the characters it brought in from their end (those
// just before the caret), so a full box refuses what is typed into it; a text set as a whole
// loses its end.
class NameLengthValidator : public QValidator {
 public:
  NameLengthValidator(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

  State validate(QString& input, int& pos) const override {
    // Example: with a limit of 5, "abcdefg" and the caret at 7 give an excess of 2, so "g" and
    // then "f" are removed, leaving "abcde" with the caret at 5.
    qsizetype excess = input.toUcs4().size() - m_limit;
    // The caret is clamped first, so an out-of-range position cannot index outside the text.
    pos = std::clamp(pos, 0, int(input.size()));
    while (excess > 0) {
      // The character just before the caret, else the last one.
      qsizetype end = pos > 0 ? pos : input.size();
      const qsizetype width =
          end >= 2 && input.at(end - 1).isLowSurrogate() && input.at(end - 2).isHighSurrogate() ? 2 : 1;
      input.remove(end - width, width);
      // The caret moves back only when the removal happened at the caret; removals at the end of
      // the text leave a caret of 0 where it is.
      if (pos == end) pos -= int(width);
      --excess;
    }
    // Always Acceptable, because the excess has already been cut from the input in place.
    return Acceptable;
  }

 private:
  int m_limit;
};

}  // namespace

frmSaveSearch::frmSaveSearch(ShellContext& Context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_context(Context),
      m_lblInfo(new QLabel(QStringLiteral("Label1"), this)),
      m_imgView(new QLabel(this)),
      m_lblName(new QLabel(QStringLiteral("Search Name"), this)),
      m_txtName(new QLineEdit(this)),
      m_lblDesc(new QLabel(QStringLiteral("Description of Search Rules"), this)),
      m_txtDesc(new QPlainTextEdit(this)),
      m_cmdSave(new JoinedButton(QStringLiteral("Save"), this)),
      m_cmdCancel(new JoinedButton(QStringLiteral("Cancel"), this)) {
  setObjectName(PlacementSection);
  setWindowTitle(QStringLiteral("Save Search Rules As ..."));
  setWindowIcon(AppIcon());

  m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
  m_lblInfo->setTextFormat(Qt::PlainText);
  m_lblInfo->setWordWrap(true);
  m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_lblInfo->setMargin(4);
  m_lblInfo->setAutoFillBackground(true);
  QPalette info = m_lblInfo->palette();
  info.setColor(QPalette::Window, fromOleColor(0x404040));
  info.setColor(QPalette::WindowText, fromOleColor(0x00FFFF));
  m_lblInfo->setPalette(info);

  m_imgView->setObjectName(QStringLiteral("imgView"));
  m_imgView->setPixmap(BinocularsPicture());
  m_imgView->setAlignment(Qt::AlignCenter);
  m_imgView->setAutoFillBackground(true);
  m_imgView->setPalette(info);
  m_imgView->resize(toPixels(1290, 900));

  m_txtName->setObjectName(QStringLiteral("txtName"));
  // Parented to the name box, so it is deleted with the box.
  m_txtName->setValidator(new NameLengthValidator(MaxNameLength, m_txtName));
  m_txtName->setToolTip(QStringLiteral("Enter the name you want to use, for the search you defined."));
  m_txtDesc->setObjectName(QStringLiteral("txtDesc"));
  m_txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_txtDesc->setTabChangesFocus(true);
  m_txtDesc->setToolTip(
      QStringLiteral("This description is displayed as tooltip text, when the search is listed."));

  m_lblName->setObjectName(QStringLiteral("lblName"));
  m_lblDesc->setObjectName(QStringLiteral("lblDesc"));
  for (QWidget* widget : {static_cast<QWidget*>(m_lblInfo), static_cast<QWidget*>(m_lblName),
                          static_cast<QWidget*>(m_txtName), static_cast<QWidget*>(m_lblDesc),
                          static_cast<QWidget*>(m_txtDesc)})
    widget->setFont(verdanaFont());
  m_lblName->setIndent(4);
  m_lblDesc->setIndent(4);
  // Eight pixels wider than the label's hint and as high as the name box, so arrange lines the two
  // up on one row.
  m_lblName->resize(m_lblName->sizeHint().width() + 8, m_txtName->sizeHint().height());
  m_lblDesc->resize(m_lblDesc->sizeHint().width(), m_lblDesc->sizeHint().height() + 4);
  m_lblName->setBuddy(m_txtName);
  // Both boxes are filtered so that gaining the focus selects their text (see eventFilter).
  m_txtName->installEventFilter(this);
  m_txtDesc->installEventFilter(this);

  m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
  m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  StyleDialogButtonPair(m_cmdSave, m_cmdCancel, QSize(1335, 450));
  connect(m_cmdSave, &JoinedButton::clicked, this, &frmSaveSearch::Save);
  // Enter in the name box saves as the button does (in the description it starts a new line).
  connect(m_txtName, &QLineEdit::returnPressed, this, &frmSaveSearch::Save);
  connect(m_cmdCancel, &JoinedButton::clicked, this, [this] {
    // Only the result is set and the dialog hidden; the typed name and description stay readable.
    m_buttonPressed = 2;
    hide();
  });

  setTabOrder(m_txtName, m_txtDesc);
  setTabOrder(m_txtDesc, m_cmdCancel);
  setTabOrder(m_cmdCancel, m_cmdSave);

  const int least = m_lblInfo->fontMetrics().height();
  // The minimum fits the picture beside the name row plus four font heights across, and every
  // fixed row plus two font heights down.
  setMinimumSize(m_imgView->width() + m_lblName->width() + 4 * least,
                 m_imgView->height() + m_lblName->height() + m_lblDesc->height() +
                     m_cmdSave->height() + 2 * least);
  resize(DesignClient);
  arrange();

  // Load: ButtonPressed is 5 until a button is pressed; then the stored placement.
  RestoreWindowPlacement(*this, m_context.settings(), PlacementSection, pvDIALOG);
  // A stored minimized state is dropped so the modal dialog opens visible.
  if (windowState() & Qt::WindowMinimized)
    setWindowState(windowState() & ~Qt::WindowMinimized);
  m_txtName->setFocus();
}

frmSaveSearch::~frmSaveSearch() = default;

void frmSaveSearch::setMessage(const QString& value) { m_lblInfo->setText(LineFeeds(value)); }
QString frmSaveSearch::Message() const { return m_lblInfo->text(); }
QString frmSaveSearch::SearchName() const { return m_txtName->text(); }
void frmSaveSearch::setSearchName(const QString& value) { m_txtName->setText(value); }
QString frmSaveSearch::Description() const { return m_txtDesc->toPlainText(); }
void frmSaveSearch::setDescription(const QString& value) { m_txtDesc->setPlainText(value); }

void frmSaveSearch::ReturnToName() {
  // Reset to 5 so that the Save press of the last pass is not read again; the whole name is
  // selected so that typing replaces it.
  m_buttonPressed = 5;
  m_txtName->setFocus();
  m_txtName->selectAll();
}

void frmSaveSearch::Save() {
  // With a blank name the message is shown, and the dialog stays open with m_buttonPressed
  // unchanged.
  if (!ValidName()) return;
  m_buttonPressed = 1;
  hide();
}

bool frmSaveSearch::ValidName() {
  // A name of spaces only counts as blank, but a valid name is returned untrimmed by SearchName.
  if (!m_txtName->text().trimmed().isEmpty()) return true;
  ShowMessage(m_context.app(), QStringLiteral("Cannot Save Search"),
              QStringLiteral("You must enter a name for the search, before you can save it."));
  return false;
}

void frmSaveSearch::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  arrange();
}

// Every placement is made only when its size comes out positive; the others still run.
void frmSaveSearch::arrange() {
  // Skipped while minimized; the next resize places the children again.
  if (isMinimized()) return;
  const int sw = width();
  const int sh = height();
  const auto place = [](QWidget* widget, int left, int top, int w, int h) {
    if (w > 0 && h > 0) widget->setGeometry(left, top, w, h);
  };
  // The info label takes the width left of the picture and the picture's height.
  place(m_lblInfo, 0, 0, sw - m_imgView->width(), m_imgView->height());
  m_imgView->move(sw - m_imgView->width(), 0);
  m_lblName->move(0, m_lblInfo->height());
  place(m_txtName, m_lblName->width(), m_lblName->y(), sw - m_lblName->width(),
        m_lblName->height());
  place(m_lblDesc, 0, m_lblName->y() + m_lblName->height(), sw, m_lblDesc->height());
  // Example: a height of 300 with Save 30, info 60, name 22 and description label 20 leaves 168
  // for the description box.
  place(m_txtDesc, 0, m_lblDesc->y() + m_lblDesc->height(), sw,
        sh - (m_cmdSave->height() + m_lblInfo->height() + m_lblName->height() +
              m_lblDesc->height()));
  m_cmdSave->move(sw - m_cmdSave->width(), sh - m_cmdSave->height());
  // Cancel overlaps Save by edgeOffset, so the pair looks joined like the console's Save and
  // Search.
  m_cmdCancel->move(m_cmdSave->x() + m_cmdSave->edgeOffset() - m_cmdCancel->width(),
                    m_cmdSave->y());
}

void frmSaveSearch::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Spontaneous hides, which come from the window system, are skipped, so only hides by the
  // program store the placement.
  if (!event->spontaneous()) SaveWindowPlacement(*this, m_context.settings(), PlacementSection, pvDIALOG);
}

void frmSaveSearch::keyPressEvent(QKeyEvent* event) {
  // F1 without modifiers opens help and is not passed on.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowHelpTopic(m_context, this);
    return;
  }
  QDialog::keyPressEvent(event);
}

bool frmSaveSearch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Queued, so that the caret placed by the mouse press that gave the focus does not undo it.
    if (watched == m_txtName)
      QTimer::singleShot(0, m_txtName, [this] { m_txtName->selectAll(); });
    else if (watched == m_txtDesc)
      QTimer::singleShot(0, m_txtDesc, [this] { m_txtDesc->selectAll(); });
  }
  // Every event, the handled FocusIn included, is passed on to the dialog.
  return QDialog::eventFilter(watched, event);
}

}  // namespace vorlane
