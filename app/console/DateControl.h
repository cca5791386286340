#pragma once

#include "app/console/CaptionedPanel.h"

#include <QDate>
#include <QRect>

class QButtonGroup;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace vorlane {

// Where DateControl puts its children for an inner width: pure, in whatever unit it is given
// (the panel uses pixels). Half is Width / 2 to the nearest whole number, an exact half to the
// even one (5295 -> 2648, 353 -> 176). The labels keep their widths; the From picker fills the
// left half after its label, the To picker the right half after its label (its right edge is
// Width), and each option button one half of the row below. A picker width below 0 cannot be
// placed: it comes back as -1 and the panel leaves that picker's width as it was.
struct DateControlGeometry {
  int Half = 0;
  QRect Caption;
  QRect FromLabel;
  QRect FromPicker;
  QRect ToLabel;
  QRect ToPicker;
  QRect TransactionOption;
  QRect ModifiedOption;
  int Height = 0;
};
DateControlGeometry DateControlLayout(int Width, int CaptionHeight, int FromLabelWidth,
                                      int ToLabelWidth, int PickerHeight, int OptionHeight);

// The console's date range: a caption bar, "From Date" and "To Date" with a date picker each
// (calendar popup, "MMMM dd, yyyy"), and "Use Transaction Date" / "Use Modified Date" as one
// choice. Tab order: From, To, the two options. It emits nothing.
//
// Reading either date first puts the two in order, visibly: when From is later than To the
// pickers exchange their dates (equal dates stay). The panel's height is fixed at caption plus
// picker plus option button; a host cannot make it taller or lower. Its minimum size hint is the
// width at which each picker shows its longest date; layouts keep it at least that wide.
class DateControl : public CaptionedPanel {
  Q_OBJECT

 public:
  explicit DateControl(QWidget* parent = nullptr);

  // Puts the dates in order, then the From picker's date.
  QDate FromDate();
  // An invalid date is ignored (the picker keeps its date).
  void setFromDate(const QDate& value);
  // Puts the dates in order, then the To picker's date.
  QDate ToDate();
  void setToDate(const QDate& value);
  // 1 (transaction date) while "Use Transaction Date" is chosen, else 2 (modified date).
  int DateFilterType() const;
  // 1 chooses "Use Transaction Date"; any other value (0, 2, ...) "Use Modified Date".
  void setDateFilterType(int value);
  // The font of the labels, pickers and options (not the caption's). Hides QWidget's setFont
  // on purpose.
  QFont Font() const;
  void setFont(const QFont& value);

  // The children, for tests: dtpFrom, dtpTo, optType(0) and (1), lblHdr(0) and (1).
  QDateEdit* dtpFrom() const { return m_from; }
  QDateEdit* dtpTo() const { return m_to; }
  QRadioButton* optType(int Index) const;
  QLabel* lblHdr(int Index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OrderDates();
  int fixedHeight() const;

  QLabel* m_fromLabel;
  QDateEdit* m_from;
  QLabel* m_toLabel;
  QDateEdit* m_to;
  QRadioButton* m_transaction;
  QRadioButton* m_modified;
  QButtonGroup* m_filter;
};

}  // namespace vorlane
