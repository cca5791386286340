/*
 * Shows a ListPalette inside a viewport with a vertical scroll bar and keeps the palette's lines
 * and a bound CompareList in step. Every size change, from a resize, a line height, a font or the
 * palette's CheckSize, goes through Layout, which sets up the bar and then calls PlacePalette to
 * move the palette to the bar's position. The palette's Added, Removed and Change signals become
 * changes of the list, each behind its own re-entry flag. The list's Added signal comes back as
 * the palette's AddData.
 */
#include "app/criteria/ListCanvas.h"

#include "app/criteria/InputRules.h"
#include "app/criteria/ListPalette.h"
#include "app/model/CompareData.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "platform/widgets/Twips.h"

#include <QScrollBar>

namespace vorlane {

using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// Sets a re-entry flag for one handling; a handler that finds its flag set returns at once.
class Guard {
 public:
  explicit Guard(bool& flag) : mFlag(flag) { mFlag = true; }
  ~Guard() { mFlag = false; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  bool& mFlag;
};

}  // namespace

// Geometries are given in twips and turned into pixels. The bar starts hidden and disabled until
// Layout finds the palette higher than the viewport. With tracking off, valueChanged, and so
// PlacePalette, fires only for committed positions.
ListCanvas::ListCanvas(AppContext& Context, QWidget* parent)
    : QWidget(parent),
      mContext(Context),
      dylView(new ListPalette(Context, this)),
      vsbView(new QScrollBar(Qt::Vertical, this)) {
  dylView->setObjectName(QStringLiteral("dylView"));
  dylView->setGeometry(toPixels(0, 0, 1455, 285));
  vsbView->setObjectName(QStringLiteral("vsbView"));
  vsbView->setGeometry(toPixels(1440, 0, 200, 1215));
  vsbView->setMinimum(0);
  vsbView->setTracking(false);
  vsbView->setEnabled(false);
  vsbView->hide();

  connect(vsbView, &QScrollBar::valueChanged, this, &ListCanvas::PlacePalette);
  connect(dylView, &ListPalette::CheckSize, this, &ListCanvas::PaletteCheckSize);
  connect(dylView, &ListPalette::Added, this, &ListCanvas::PaletteAdded);
  connect(dylView, &ListPalette::Removed, this, &ListCanvas::PaletteRemoved);
  connect(dylView, &ListPalette::Change, this, &ListCanvas::PaletteChange);
  resize(sizeHint());
}

void ListCanvas::Clear() { dylView->Clear(); }

void ListCanvas::AddData(const CompareData& Data) { dylView->AddData(Data); }

void ListCanvas::setList(CompareList* value) {
  if (mList) disconnect(mList, nullptr, this, nullptr);
  mList = value;
  if (!value) return;
  connect(value, &CompareList::Added, this, &ListCanvas::ListAdded);
  if (value->Count() == 0) value->Add(QString());
}

double ListCanvas::LineHeight() const { return dylView->LineHeight(); }

void ListCanvas::setLineHeight(double value) {
  dylView->setLineHeight(value);
  Layout();
}

QColor ListCanvas::BackColor() const { return dylView->BackColor(); }
void ListCanvas::setBackColor(const QColor& value) { dylView->setBackColor(value); }
QColor ListCanvas::ForeColor() const { return dylView->ForeColor(); }
void ListCanvas::setForeColor(const QColor& value) { dylView->setForeColor(value); }
QFont ListCanvas::Font() const { return dylView->Font(); }

void ListCanvas::setFont(const QFont& value) {
  dylView->setFont(value);
  Layout();
}

QColor ListCanvas::AttnBackColor() const { return dylView->AttnBackColor(); }
void ListCanvas::setAttnBackColor(const QColor& value) { dylView->setAttnBackColor(value); }
QColor ListCanvas::AttnForeColor() const { return dylView->AttnForeColor(); }
void ListCanvas::setAttnForeColor(const QColor& value) { dylView->setAttnForeColor(value); }
QString ListCanvas::ListItem(int Index) const { return ValueText(dylView->ListItem(Index)); }
void ListCanvas::Attention(int Index, const QString& Tip) { dylView->Attention(Index, Tip); }
void ListCanvas::ClearAttention(int Index) { dylView->ClearAttention(Index); }
int ListCanvas::TypeOfData() const { return dylView->TypeOfData(); }
void ListCanvas::setTypeOfData(int value) { dylView->setTypeOfData(value); }
int ListCanvas::Count() const { return dylView->Count(); }

QSize ListCanvas::sizeHint() const { return toPixels(1830, 1365); }

void ListCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

// Heights go to ListScrollSettings in twips, and the bar's range and steps come back in twips.
// While scrolling is needed, the palette narrows by the bar's width so the bar does not cover the
// lines.
void ListCanvas::Layout() {
  const int w = width();
  const int h = height();
  const ScrollSettings scroll =
      ListScrollSettings(toTwips(dylView->height()), toTwips(h), dylView->LineHeight());
  if (scroll.Needed) {
    const int bar = vsbView->width();
    dylView->resize(w - bar, dylView->height());
    vsbView->setGeometry(w - bar, 0, bar, h);
    vsbView->setMaximum(scroll.Maximum);
    vsbView->setSingleStep(scroll.SmallChange);
    // A LargeChange below 1 leaves the page step as it was.
    if (scroll.LargeChange >= 1) vsbView->setPageStep(scroll.LargeChange);
    vsbView->setEnabled(true);
    vsbView->show();
    emit ScrollInfo(vsbView->minimum(), vsbView->maximum(), vsbView->singleStep(),
                    vsbView->pageStep(), vsbView->value());
  } else {
    emit ScrollInfo(0, 0, 0, 0, 0);
    // The bar is hidden before its value is reset, so PlacePalette, run through valueChanged or at
    // the end, puts the palette at the top.
    vsbView->setEnabled(false);
    vsbView->hide();
    vsbView->setValue(0);
    dylView->resize(w, dylView->height());
  }
  PlacePalette();
}

// The bar's value is in twips and the offset is in pixels: a value of 1500 moves the palette 100
// pixels up, at 15 twips a pixel.
void ListCanvas::PlacePalette() {
  // The palette stays where the scroll bar says, also after a resize.
  dylView->move(0, vsbView->isHidden() ? 0 : -toPixels(vsbView->value()));
}

// Layout runs first so that the bar's range fits the palette's current height before the position
// is set. setValue raises nothing when the value is unchanged, so PlacePalette is called
// explicitly.
void ListCanvas::PaletteCheckSize(int Index) {
  Layout();
  if (!vsbView->isHidden()) {
    vsbView->setValue(ScrollTopForLine(dylView->LineHeight(), Index, toTwips(height())));
    PlacePalette();
  }
  emit TotalLines(dylView->Count());
}

void ListCanvas::PaletteAdded(int Index) {
  if (mInAdded || !mList) return;
  Guard guard(mInAdded);
  if (mList->Item(Index + 1)) {
    Notice(QStringLiteral("ListCanvas::Add out of sync."));
    return;
  }
  const int number = mList->Add(QString())->Index();
  if (number != Index + 1) Notice(QStringLiteral("ListCanvas::Add out of sync. Check!"));
}

// Only the list's last value may go. Example: Clear on four lines raises Removed(3), (2) and (1),
// each removing the then-last value (4, 3, 2).
void ListCanvas::PaletteRemoved(int Index) {
  if (mInRemoved || !mList) return;
  Guard guard(mInRemoved);
  if (Index + 1 == mList->Count()) {
    mList->Remove(Index + 1);
  } else {
    Notice(QStringLiteral("ListCanvas::Removed out of sync."));
  }
}

void ListCanvas::PaletteChange(int Index, const QVariant& Value) {
  if (mInChange || !mList) return;
  Guard guard(mInChange);
  // A line without a value writes none: an empty line, and in a number palette (which reads them
  // as 0) also a line without a number, such as "-", "." or "-.".
  const QVariant written = HoldsValue(dylView->TypeOfData(), dylView->LineText(Index))
                               ? Value
                               : QVariant(QString());
  if (CompareData* value = mList->Item(Index + 1)) {
    value->setValue(written);
  } else if (Index == mList->Count()) {
    mList->Add(written);
  }
  emit Change();
}

void ListCanvas::ListAdded(int Index) {
  if (!mList) return;
  if (const CompareData* value = mList->Item(Index)) dylView->AddData(*value);
}

void ListCanvas::Notice(const QString& Text) { ShowMessage(mContext, ShellContext::Title(), Text); }

}  // namespace vorlane
