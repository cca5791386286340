/*
 * Lays out and runs the console's date-range panel. DateControlLayout computes every child's
 * rectangle from widths and heights alone, and resizeEvent feeds it the live sizes and applies the
 * result. The height is pinned to caption plus picker plus option row, both at construction and at
 * each resize, so a caption font change shows on the next resize. Reads of either date go through
 * OrderDates, which may swap the pickers' dates before answering.
 */
#include "app/console/DateControl.h"

#include "app/console/DatePicker.h"
#include "platform/widgets/Twips.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace vorlane {

namespace {

constexpr int LabelWidthTwips = 1005;

QDateEdit* newPicker(const QString& name, QWidget* parent) {
  // Each picker starts on today's date.
  auto* picker = new DatePicker(QDate::currentDate(), parent);
  picker->setObjectName(name);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("MMMM dd, yyyy"));
  return picker;
}

QLabel* newLabel(const QString& caption, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  // Both labels share this object name; tests reach them through lblHdr(Index).
  label->setObjectName(QStringLiteral("lblHdr"));
  label->setBuddy(buddy);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setIndent(4);
  return label;
}

}  // namespace

DateControlGeometry DateControlLayout(int Width, int CaptionHeight, int FromLabelWidth,
                                      int ToLabelWidth, int PickerHeight, int OptionHeight) {
  DateControlGeometry g;
  g.Height = CaptionHeight + PickerHeight + OptionHeight;
  g.Half = platform::widgets::roundHalfEven(Width / 2.0);
  g.Caption = QRect(0, 0, Width, CaptionHeight);
  // Labels and pickers share one row directly under the caption, all at picker height.
  const int rowTop = CaptionHeight;
  g.FromLabel = QRect(0, rowTop, FromLabelWidth, PickerHeight);
  const int fromWidth = g.Half - FromLabelWidth;
  // Example: Width 400 with two 67-wide labels gives Half 200 and a From picker 133 wide at x 67.
  g.FromPicker = QRect(FromLabelWidth, rowTop, fromWidth >= 0 ? fromWidth : -1, PickerHeight);
  // A negative From width counts as 0 here, so the To label never moves left into the From label.
  const int toLabelLeft = FromLabelWidth + std::max(fromWidth, 0);
  g.ToLabel = QRect(toLabelLeft, rowTop, ToLabelWidth, PickerHeight);
  // This uses the unclamped From width. With Width 400 it is 400-67-67-133 = 133, so the To picker
  // sits at x 267 and ends at 400. With Width 100 both widths come out -17 and are returned as -1.
  const int toWidth = Width - FromLabelWidth - ToLabelWidth - fromWidth;
  g.ToPicker = QRect(toLabelLeft + ToLabelWidth, rowTop, toWidth >= 0 ? toWidth : -1, PickerHeight);
  const int optionTop = rowTop + PickerHeight;
  g.TransactionOption = QRect(0, optionTop, g.Half, OptionHeight);
  // The right option takes Width - Half, so an odd width's extra unit goes to the half that
  // rounding made smaller.
  g.ModifiedOption = QRect(g.Half, optionTop, Width - g.Half, OptionHeight);
  return g;
}

DateControl::DateControl(QWidget* parent)
    : CaptionedPanel(QStringLiteral("DateControl"), QStringLiteral("lblHeader"), parent),
      m_from(newPicker(QStringLiteral("dtpFrom"), this)),
      m_to(newPicker(QStringLiteral("dtpTo"), this)),
      m_transaction(new QRadioButton(QStringLiteral("Use Transaction Date"), this)),
      m_modified(new QRadioButton(QStringLiteral("Use Modified Date"), this)),
      m_filter(new QButtonGroup(this)) {
  m_fromLabel = newLabel(QStringLiteral("From Date"), m_from, this);
  m_toLabel = newLabel(QStringLiteral("To Date"), m_to, this);
  m_transaction->setObjectName(QStringLiteral("optType"));
  // Both options share one object name; tests tell them apart through optType(Index).
  m_modified->setObjectName(QStringLiteral("optType"));
  m_filter->addButton(m_transaction, 0);
  m_filter->addButton(m_modified, 1);
  // Transaction date is the initial choice, matching DateFilterType's 1.
  m_transaction->setChecked(true);
  setTabOrder(m_from, m_to);
  setTabOrder(m_to, m_transaction);
  setTabOrder(m_transaction, m_modified);
  // Focus given to the panel lands on the From picker, the first stop in the tab order.
  setFocusProxy(m_from);
  const int labelWidth = platform::widgets::toPixels(LabelWidthTwips);
  // Both labels get the same fixed width, converted from twips; layout and minimumSizeHint read
  // these widths back.
  m_fromLabel->setFixedWidth(labelWidth);
  m_toLabel->setFixedWidth(labelWidth);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(fixedHeight());
}

QDate DateControl::FromDate() {
  OrderDates();
  return m_from->date();
}

void DateControl::setFromDate(const QDate& value) {
  if (value.isValid()) m_from->setDate(value);
}

QDate DateControl::ToDate() {
  OrderDates();
  return m_to->date();
}

void DateControl::setToDate(const QDate& value) {
  if (value.isValid()) m_to->setDate(value);
}

// Returns 1 or 2 from the checked button, not from the group's ids 0 and 1.
int DateControl::DateFilterType() const { return m_transaction->isChecked() ? 1 : 2; }

// Only a value of exactly 1 picks the transaction option.
void DateControl::setDateFilterType(int value) {
  (value == 1 ? m_transaction : m_modified)->setChecked(true);
}

QFont DateControl::Font() const { return m_fromLabel->font(); }

void DateControl::setFont(const QFont& value) {
  for (QWidget* child : std::initializer_list<QWidget*>{m_fromLabel, m_toLabel, m_transaction,
                                                        m_modified, m_from, m_to})
    child->setFont(value);
}

QRadioButton* DateControl::optType(int Index) const {
  return Index == 0 ? m_transaction : Index == 1 ? m_modified : nullptr;
}

QLabel* DateControl::lblHdr(int Index) const {
  return Index == 0 ? m_fromLabel : Index == 1 ? m_toLabel : nullptr;
}

QSize DateControl::sizeHint() const { return minimumSizeHint(); }

QSize DateControl::minimumSizeHint() const {
  // Each half holds a label and a picker wide enough for its longest date.
  const int picker = std::max(m_from->sizeHint().width(), m_to->sizeHint().width());
  // The labels' fixed widths are used, not their text hints, so the hint matches what the layout
  // gives them.
  const int label = std::max(m_fromLabel->width(), m_toLabel->width());
  return {2 * (label + picker), fixedHeight()};
}

int DateControl::fixedHeight() const {
  // Summed from the children's current hints, so it changes when the caption font or the
  // children's font changes.
  return captionBar()->height() + m_from->sizeHint().height() + m_transaction->sizeHint().height();
}

void DateControl::OrderDates() {
  const QDate from = m_from->date();
  const QDate to = m_to->date();
  // Equal dates are left alone; only a strictly later From swaps.
  if (from > to) {
    m_from->setDate(to);
    m_to->setDate(from);
  }
}

void DateControl::resizeEvent(QResizeEvent* event) {
  CaptionedPanel::resizeEvent(event);
  // The caption bar may have grown or shrunk since the last resize, so the fixed height is
  // recomputed before laying out.
  if (height() != fixedHeight()) setFixedHeight(fixedHeight());
  const DateControlGeometry g =
      DateControlLayout(width(), captionBar()->height(), m_fromLabel->width(), m_toLabel->width(),
                        m_from->sizeHint().height(), m_transaction->sizeHint().height());
  captionBar()->setGeometry(g.Caption);
  m_fromLabel->setGeometry(g.FromLabel);
  // A picker that cannot be placed keeps its previous width.
  const auto place = [](QWidget* picker, QRect rect) {
    // A -1 width from the layout becomes the picker's current width, keeping its size while its
    // position still moves.
    if (rect.width() < 0) rect.setWidth(picker->width());
    picker->setGeometry(rect);
  };
  place(m_from, g.FromPicker);
  m_toLabel->setGeometry(g.ToLabel);
  place(m_to, g.ToPicker);
  m_transaction->setGeometry(g.TransactionOption);
  m_modified->setGeometry(g.ModifiedOption);
}

}  // namespace vorlane
