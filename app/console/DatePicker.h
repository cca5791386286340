#pragma once

#include <QDateEdit>

namespace vorlane {

// A date picker that Tab leaves at once; the arrow keys move between its month, day and year.
class DatePicker : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

 protected:
  bool focusNextPrevChild(bool next) override { return QAbstractSpinBox::focusNextPrevChild(next); }
};

}  // namespace vorlane
