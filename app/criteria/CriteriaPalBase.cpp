/*
 * Keeps the palettes' rows as a vector whose first entry is made by Initialize through the twin's
 * NewRow and never removed. More and Less grow and shrink the vector at its end and then restack
 * it with Layout, which sizes the palette from row 0's size. More also gives the new row the
 * palette's font and colour and links its tab stops after the row above.
 */
#include "app/criteria/CriteriaPalBase.h"

#include "app/criteria/CriterionRow.h"
#include "platform/widgets/Twips.h"

namespace vorlane {

namespace {

// The widgets under Root that take the focus by Tab, in the window's current tab order.
QList<QWidget*> TabChain(QWidget* Root) {
  QList<QWidget*> chain;
  for (QWidget* at = Root->nextInFocusChain(); at != Root; at = at->nextInFocusChain())
    if (Root->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus)) chain << at;
  return chain;
}

// Puts the tab stops of Row right after those of Above.
void ChainAfter(QWidget* Above, QWidget* Row) {
  const QList<QWidget*> above = TabChain(Above);
  // When the row above has no tab stops, the new row keeps the order Qt gave it.
  if (above.isEmpty()) return;
  QWidget* previous = above.back();
  for (QWidget* stop : TabChain(Row)) {
    QWidget::setTabOrder(previous, stop);
    previous = stop;
  }
}

}  // namespace

CriteriaPalBase::CriteriaPalBase(AppContext& Context, QWidget* parent)
    : QWidget(parent), mContext(Context) {}

CriteriaPalBase::~CriteriaPalBase() = default;

void CriteriaPalBase::Initialize() {
  CriterionRow* row = NewRow();
  row->setObjectName(QStringLiteral("criView(0)"));
  mRows.push_back(row);
  row->setFont(font());
  Layout();
}

bool CriteriaPalBase::Changed() const {
  for (const CriterionRow* row : mRows)
    if (row->Changed()) return true;
  return false;
}

void CriteriaPalBase::Clear() {
  while (Count() > 1) Less();
  mRows.front()->Clear();
}

bool CriteriaPalBase::ContainsData() const {
  for (const CriterionRow* row : mRows)
    if (row->ContainsData()) return true;
  return false;
}

LabelCoords& CriteriaPalBase::LabelCoordinates() { return mRows.front()->LabelCoordinates(); }

void CriteriaPalBase::More() {
  // Taken before the push, so the new row is named criView(n) and its upper neighbour is index n -
  // 1. Row 0 always exists, so that index is never negative.
  const int index = Count();
  CriterionRow* row = NewRow();
  row->setObjectName(QStringLiteral("criView(%1)").arg(index));
  row->setFont(font());
  row->setForeColor(ForeColor());
  mRows.push_back(row);
  row->show();
  row->ShowBool();
  // The twin's additions come before Layout, so the stacking sees the row as the twin left it.
  RowAdded(row);
  ChainAfter(mRows[static_cast<size_t>(index - 1)], row);
  Layout();
}

void CriteriaPalBase::Less() {
  if (Count() <= 1) return;
  CriterionRow* row = mRows.back();
  mRows.pop_back();
  // Later, so that a row may be removed from inside one of its own events.
  disconnect(row, nullptr, this, nullptr);
  // The name is dropped so that a row added before the deletion runs is the only one called
  // criView(n).
  row->setObjectName(QString());
  row->hide();
  row->deleteLater();
  Layout();
}

double CriteriaPalBase::LineHeight() const {
  return platform::widgets::toTwips(mRows.front()->height());
}

void CriteriaPalBase::setFont(const QFont& value) {
  QWidget::setFont(value);
  for (CriterionRow* row : mRows) row->setFont(value);
  Layout();
}

QColor CriteriaPalBase::ForeColor() const { return palette().color(QPalette::WindowText); }

void CriteriaPalBase::setForeColor(const QColor& value) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, value);
  setPalette(colours);
  for (CriterionRow* row : mRows) row->setForeColor(value);
}

void CriteriaPalBase::Layout() {
  const CriterionRow* first = mRows.front();
  // Every row is taken to be row 0's size: three rows of 20 pixels give a palette 60 high, with
  // rows at 0, 20 and 40.
  resize(first->width(), first->height() * Count());
  for (int i = 0; i < Count(); ++i) {
    CriterionRow* row = Row(i);
    row->move(0, i * row->height());
  }
}

void CriteriaPalBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

}  // namespace vorlane
