/*
 * Binds two line edits, split by an "and" label, to the two bounds of a CompareRange and filters
 * what is typed into them. Every text change, typed or set, runs through textChanged, which writes
 * the text into the matching bound when a range is bound and then emits Change. eventFilter is
 * installed on both boxes: it selects a box's text on focus and passes each typed key to the input
 * rules. Reading either number first calls OrderRange, which may swap the texts and so fire two
 * more changes. resizeEvent lays the children out again.
 */
#include "app/criteria/txtRange.h"

#include "app/criteria/InputRules.h"
#include "app/model/CompareData.h"
#include "app/model/Text.h"
#include "app/shell/ShellUtilities.h"
#include "platform/widgets/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// Fixed: the constructor places the label at this width, and every resize hands the same width to
// RangeBoxWidths.
constexpr int kLabelWidth = 500;  // twips

QLineEdit* makeBox(const QString& name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignCenter);
  return box;
}

}  // namespace

// Initial layout in twips: txtFrom from 0 to 1215, the label from 1215 to 1715, and txtTo from
// 1715 to 2930. The focus proxy passes focus given to the widget on to txtFrom. The lambda
// captures which box changed, so one slot serves both bounds.
txtRange::txtRange(QWidget* parent)
    : QWidget(parent),
      txtFrom(makeBox(QStringLiteral("txtFrom"), this)),
      lblHdr(new QLabel(QStringLiteral("and"), this)),
      txtTo(makeBox(QStringLiteral("txtTo"), this)) {
  lblHdr->setObjectName(QStringLiteral("lblHdr"));
  lblHdr->setAlignment(Qt::AlignCenter);
  txtFrom->setGeometry(toPixels(0, 0, 1215, 285));
  lblHdr->setGeometry(toPixels(1215, 0, kLabelWidth, 285));
  txtTo->setGeometry(toPixels(1715, 0, 1215, 285));
  setFocusProxy(txtFrom);
  for (QLineEdit* box : {txtFrom, txtTo}) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this,
            [this, box](const QString& text) { textChanged(box, text); });
  }
  resize(sizeHint());
  setEnabled(false);
}

int txtRange::TypeOfData() const { return mRange ? mRange->TypeOfData() : 0; }

void txtRange::setTypeOfData(int value) {
  if (mRange) mRange->setTypeOfData(value);
}

QColor txtRange::ForeColor() const { return txtFrom->palette().color(QPalette::Text); }

// Only the Active and Inactive groups change, so a disabled box keeps the palette's disabled text
// colour.
void txtRange::setForeColor(const QColor& value) {
  for (QLineEdit* box : {txtFrom, txtTo}) {
    QPalette colours = box->palette();
    colours.setColor(QPalette::Active, QPalette::Text, value);
    colours.setColor(QPalette::Inactive, QPalette::Text, value);
    box->setPalette(colours);
  }
}

double txtRange::FromNumber() {
  OrderRange();
  return LeadingNumber(txtFrom->text());
}

// setText emits textChanged, so the number also reaches the bound range and raises Change.
void txtRange::setFromNumber(double value) { txtFrom->setText(PlainNumberText(value)); }

double txtRange::ToNumber() {
  OrderRange();
  return LeadingNumber(txtTo->text());
}

void txtRange::setToNumber(double value) { txtTo->setText(PlainNumberText(value)); }

void txtRange::Clear() {
  txtFrom->setText(QString());
  txtTo->setText(QString());
}

QSize txtRange::sizeHint() const { return platform::widgets::toPixels(2970, 360); }

// The bound is picked by which box sent the text. A partial entry such as "-" is stored as an
// empty value. Change is emitted even while no range is bound.
void txtRange::textChanged(QLineEdit* box, const QString& text) {
  if (mRange) {
    CompareData& bound = box == txtFrom ? mRange->A() : mRange->B();
    bound.setValue(HoldsValue(bound.TypeOfData(), text) ? text : QString());
  }
  emit Change();
}

// Example: txtFrom "20" and txtTo "5" give 20 > 5, so txtTo becomes "20" and then txtFrom becomes
// "5", each setText emitting Change.
void txtRange::OrderRange() {
  const QString lower = txtFrom->text();
  const QString upper = txtTo->text();
  if (LeadingNumber(lower) > LeadingNumber(upper)) {
    txtTo->setText(lower);
    txtFrom->setText(upper);
  }
}

bool txtRange::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // Queued, so that the caret placed by the mouse press that gave the focus does not undo it.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  } else if (event->type() == QEvent::KeyPress) {
    const int key = TypedCharacter(*static_cast<QKeyEvent*>(event));
    // Returning false lets the line edit take the key. 0 stands for a key that types no character,
    // and 9 for Tab; digits always pass.
    if (key == 0 || key == 9 || IsDigitKey(key)) return false;
    if (key == 13) {
      if (box == txtFrom) txtTo->setFocus(Qt::OtherFocusReason);
      return true;
    }
    // FilterRangeKey answers whether the key may join this text, so its answer is inverted here:
    // returning true swallows the key.
    return !FilterRangeKey(box->text(), key);
  }
  return QWidget::eventFilter(watched, event);
}

void txtRange::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Each step on its own: a box narrower than the label leaves a width below 0, which is skipped.
  const RangeWidths widths = RangeBoxWidths(toTwips(width()), kLabelWidth);
  // Boxes and label take the widget's full height. The label keeps its pixel width, and txtTo
  // starts at the label's right edge.
  const int h = height();
  if (widths.From >= 0) txtFrom->setGeometry(0, 0, toPixels(widths.From), h);
  if (widths.From >= 0) lblHdr->setGeometry(toPixels(widths.From), 0, lblHdr->width(), h);
  if (widths.To >= 0) txtTo->setGeometry(lblHdr->x() + lblHdr->width(), 0, toPixels(widths.To), h);
}

}  // namespace vorlane
