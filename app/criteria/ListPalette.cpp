/*
 * Keeps a column of one-line boxes, one per value, that the user fills, extends and shrinks with
 * the keyboard. mLines holds the lines in order, and lines are made and destroyed only at its end,
 * so the index a line captures when it is made stays its position. An event filter on each line
 * sends focus and key events here: KeyPressed moves the focus, ends a value through EndValue or
 * removes the last line. Each change of size runs Layout and then raises CheckSize so the holder
 * can bring a line into view. Colours live in each line's own palette.
 */
#include "app/criteria/ListPalette.h"

#include "app/criteria/InputRules.h"
#include "app/model/CompareData.h"
#include "app/model/Text.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "korcom01/Enums.h"
#include "platform/widgets/OleColor.h"
#include "platform/widgets/Twips.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace vorlane {

using platform::widgets::fromOleColor;
using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// The text whose height, plus 10 twips, makes a line's height for a font.
const char* const kMeasuringText = "ABCDEFGHIJKLMNOPQRSTUVWZYZabcdefghijklmnopqrstuvwzyz0123456789";

void setRole(QLineEdit* line, QPalette::ColorRole role, const QColor& colour) {
  QPalette colours = line->palette();
  // Active and inactive only: a disabled line keeps the style's disabled look.
  colours.setColor(QPalette::Active, role, colour);
  colours.setColor(QPalette::Inactive, role, colour);
  line->setPalette(colours);
}

// The inverse of Alignment: 1 is right, 2 is centred, anything else is left.
Qt::Alignment horizontal(int alignment) {
  switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

}  // namespace

ListPalette::ListPalette(AppContext& Context, QWidget* parent)
    : QWidget(parent),
      mContext(Context),
      mBackColor(fromOleColor(0x80000005u, palette())),
      mForeColor(fromOleColor(0x80000008u, palette())),
      mAttnBackColor(fromOleColor(65535)),
      mAttnForeColor(fromOleColor(255)) {
  mLineHeight = toPixels(285);
  QLineEdit* first = NewLine();
  first->setGeometry(toPixels(0, 0, 1215, 285));
  first->show();
  SetNormalLook(first);
  resize(sizeHint());
}

void ListPalette::setTypeOfData(int value) {
  mTypeOfData = CompareData::NormalType(value);
  mLineAlignment = mTypeOfData == korcom01::tctNUMBER ? Qt::AlignHCenter : Qt::AlignLeft;
  for (QLineEdit* line : mLines) line->setAlignment(mLineAlignment | Qt::AlignVCenter);
}

bool ListPalette::AddData(const CompareData& Data) {
  const int n = Data.Index();
  if (n < 1 || n > Count() + 1) return false;
  const QString text = ListValueText(Data);
  if (n == Count() + 1) {
    QLineEdit* line = NewLine();
    line->setText(text);
    SetNormalLook(line);
    line->show();
    ResizeAndCheck(n - 1);
  } else {
    QLineEdit* line = mLines[static_cast<size_t>(n - 1)];
    line->setText(text);
    SetNormalLook(line);
  }
  return true;
}

bool ListPalette::Remove(int Index) {
  if (Index == Count() && Count() > 1) {
    DestroyLastLine();
    ResizeAndCheck(Count() - 1);
    return true;
  }
  if (Index != Count())
    ShowMessage(mContext, ShellContext::Title(), QStringLiteral("ListPalette::Remove out of sync."));
  return false;
}

// Each line is destroyed before its Removed is raised, so handlers already see the smaller count.
void ListPalette::Clear() {
  while (Count() >= 2) {
    const int last = Count() - 1;
    DestroyLastLine();
    emit Removed(last);
  }
  mLines.front()->setText(QString());
  ResizeAndCheck(0);
}

QVariant ListPalette::ListItem(int Index) const {
  if (Index < 0 || Index >= Count())
    return mTypeOfData == korcom01::tctNUMBER ? QVariant(0) : QVariant(QString());
  const QString text = mLines[static_cast<size_t>(Index)]->text();
  return mTypeOfData == korcom01::tctNUMBER ? QVariant(LeadingNumber(text)) : QVariant(text);
}

QString ListPalette::LineText(int Index) const {
  return Index < 0 || Index >= Count() ? QString() : mLines[static_cast<size_t>(Index)]->text();
}

void ListPalette::Attention(int Index, const QString& Tip) {
  if (Index < 0 || Index >= Count()) return;
  QLineEdit* line = mLines[static_cast<size_t>(Index)];
  SetColours(line, mAttnBackColor, mAttnForeColor);
  line->setToolTip(Tip);
}

void ListPalette::ClearAttention(int Index) {
  if (Index == -1) {
    for (QLineEdit* line : mLines) SetNormalLook(line);
  } else if (Index >= 0 && Index < Count()) {
    SetNormalLook(mLines[static_cast<size_t>(Index)]);
  }
}

double ListPalette::LineHeight() const { return toTwips(mLineHeight); }

// Negative heights are clamped to 0 pixels.
void ListPalette::setLineHeight(double value) {
  mLineHeight = std::max(0, toPixels(value));
  Layout();
}

void ListPalette::setBackColor(const QColor& value) {
  mBackColor = value;
  for (QLineEdit* line : mLines) setRole(line, QPalette::Base, value);
}

void ListPalette::setForeColor(const QColor& value) {
  mForeColor = value;
  for (QLineEdit* line : mLines) setRole(line, QPalette::Text, value);
}

// Right is tested before centred; anything else counts as left.
int ListPalette::Alignment() const {
  const Qt::Alignment alignment = mLines.front()->alignment();
  if (alignment & Qt::AlignRight) return 1;
  if (alignment & Qt::AlignHCenter) return 2;
  return 0;
}

void ListPalette::setAlignment(int value) {
  for (QLineEdit* line : mLines) line->setAlignment(horizontal(value) | Qt::AlignVCenter);
}

QFont ListPalette::Font() const { return mLines.front()->font(); }

// The 10-twip margin is added in twips and the result is turned back into pixels: text 16 pixels
// high is 240 twips, or 250 with the margin.
void ListPalette::setFont(const QFont& value) {
  const int textHeight = QFontMetrics(value).boundingRect(QLatin1String(kMeasuringText)).height();
  mLineHeight = toPixels(toTwips(textHeight) + 10);
  for (QLineEdit* line : mLines) line->setFont(value);
  Layout();
}

QSize ListPalette::sizeHint() const { return toPixels(1350, 315); }

QLineEdit* ListPalette::NewLine() {
  const int index = Count();
  auto* line = new QLineEdit(this);
  line->setObjectName(QStringLiteral("txtDta(%1)").arg(index));
  line->hide();
  if (!mLines.empty()) {
    // A new line looks like line 0.
    const QLineEdit* first = mLines.front();
    line->setFont(first->font());
    line->setAlignment(first->alignment());
    line->setPalette(first->palette());
    line->setToolTip(first->toolTip());
    line->setGeometry(0, index * mLineHeight, width(), mLineHeight);
    QWidget::setTabOrder(mLines.back(), line);
  } else {
    line->setAlignment(mLineAlignment | Qt::AlignVCenter);
  }
  line->installEventFilter(this);
  // Every text change, including one made by setText, raises Change with this line's index and the
  // value read for the type in force at that moment.
  connect(line, &QLineEdit::textChanged, this, [this, index](const QString& text) {
    emit Change(index, mTypeOfData == korcom01::tctNUMBER ? QVariant(LeadingNumber(text))
                                                          : QVariant(text));
  });
  mLines.push_back(line);
  return line;
}

// The line leaves mLines first, so Count already reflects the removal and IndexOf no longer finds
// it.
void ListPalette::DestroyLastLine() {
  QLineEdit* line = mLines.back();
  mLines.pop_back();
  // Later: the line may be the one whose key press is being handled.
  line->blockSignals(true);
  line->removeEventFilter(this);
  line->setObjectName(QString());
  line->hide();
  line->deleteLater();
}

// The palette becomes exactly as high as its lines, and every line gets the data type's alignment
// again, which undoes setAlignment.
void ListPalette::Layout() {
  resize(width(), mLineHeight * Count());
  for (int i = 0; i < Count(); ++i) {
    QLineEdit* line = mLines[static_cast<size_t>(i)];
    line->setGeometry(0, i * mLineHeight, width(), mLineHeight);
    line->setAlignment(mLineAlignment | Qt::AlignVCenter);
  }
}

void ListPalette::ResizeAndCheck(int Index) {
  Layout();
  emit CheckSize(Index);
}

// The new line stays hidden while Added is raised, so the holder can add the matching list value
// first. The checks compare position added with this line, because handlers of Added or CheckSize
// may have destroyed or replaced it.
void ListPalette::EndValue(int Index) {
  QLineEdit* line = NewLine();
  const int added = Index + 1;
  emit Added(added);
  // The handlers of Added may have emptied the palette.
  if (Count() <= added || mLines[static_cast<size_t>(added)] != line) return;
  line->setText(QString());
  if (mTypeOfData == 128) SetNormalLook(line);
  line->show();
  ResizeAndCheck(added);
  if (Count() > added && mLines[static_cast<size_t>(added)] == line) line->setFocus(Qt::OtherFocusReason);
}

void ListPalette::SetNormalLook(QLineEdit* line) {
  SetColours(line, mBackColor, mForeColor);
  line->setToolTip(QString());
}

void ListPalette::SetColours(QLineEdit* line, const QColor& back, const QColor& fore) {
  QPalette colours = line->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Base, back);
    colours.setColor(group, QPalette::Text, fore);
  }
  line->setPalette(colours);
}

// Gives -1 for any object that is not a current line, including a line already taken out of
// mLines.
int ListPalette::IndexOf(const QObject* line) const {
  const auto at = std::find(mLines.begin(), mLines.end(), line);
  return at == mLines.end() ? -1 : static_cast<int>(at - mLines.begin());
}

bool ListPalette::eventFilter(QObject* watched, QEvent* event) {
  const int index = IndexOf(watched);
  if (index < 0) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // Queued, so that the caret placed by the mouse press that gave the focus does not undo it.
    auto* line = static_cast<QLineEdit*>(watched);
    QTimer::singleShot(0, line, [line] { line->selectAll(); });
  } else if (event->type() == QEvent::KeyPress) {
    // A true result consumes the key; false lets the line handle it.
    return KeyPressed(index, *static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

// Backspace moves the focus up before the empty last line is destroyed, so the focus never stays
// on a dying line. Up and Down are consumed only when there is a line to move to.
bool ListPalette::KeyPressed(int Index, QKeyEvent& event) {
  QLineEdit* line = mLines[static_cast<size_t>(Index)];
  const int last = Count() - 1;
  switch (event.key()) {
    case Qt::Key_Backspace:
      if (Index == last && Index > 0 && line->text().isEmpty()) {
        mLines[static_cast<size_t>(Index - 1)]->setFocus(Qt::OtherFocusReason);
        DestroyLastLine();
        emit Removed(Index);
        ResizeAndCheck(Index - 1);
        return true;
      }
      break;
    case Qt::Key_Up:
      if (Index > 0) {
        mLines[static_cast<size_t>(Index - 1)]->setFocus(Qt::OtherFocusReason);
        emit CheckSize(Index - 1);
        return true;
      }
      return false;
    case Qt::Key_Down:
      if (Index < last) {
        mLines[static_cast<size_t>(Index + 1)]->setFocus(Qt::OtherFocusReason);
        emit CheckSize(Index + 1);
        return true;
      }
      return false;
    default: break;
  }

  // A 0 means the key types no character and is left to the line. Otherwise ListLineKey decides
  // from the type, the text, the key and whether this is the last line.
  const int key = TypedCharacter(event);
  if (key == 0) return false;
  switch (ListLineKey(mTypeOfData, line->text(), key, Index == last)) {
    case LineKey::Pass: return false;
    case LineKey::PadThenPass:
      // The typed key is not inserted here. The group is padded, the caret goes to the end, and
      // returning false lets the line append the key: "1,5" becomes "1,005,".
      line->setText(PadThousandsGroup(line->text()));
      line->end(false);
      return false;
    case LineKey::EndValue: EndValue(Index); return true;
    case LineKey::Drop: return key != 9;  // Tab still moves the focus on
  }
  return false;
}

// A new width reaches every line through Layout.
void ListPalette::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

}  // namespace vorlane
