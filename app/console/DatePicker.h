#pragma once

#include <QDateEdit>
#include <QKeyEvent>

namespace vorlane {

// A date picker that Tab and Shift+Tab leave at once. Within it the separators typed between
// month, day and year (a blank, a comma) move to the next part, as in any date box, so a date
// can be typed over the selected one.
class DatePicker : public QDateEdit {
 public:
  using QDateEdit::QDateEdit;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
      if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QAbstractSpinBox::focusNextPrevChild(next);
        return true;
      }
    }
    return QDateEdit::event(event);
  }
};

}  // namespace vorlane
