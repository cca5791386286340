#include "app/criteria/NarrowComboBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace vorlane {

NarrowComboBox::NarrowComboBox(QWidget* parent) : QComboBox(parent) {}

QString NarrowComboBox::ShownText() const {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // The label's room: the edit field less the pixel the style keeps free on each side, and less
  // the icon when there is one.
  int room = style()
                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
                 .width() -
             2;
  if (!option.currentIcon.isNull()) room -= option.iconSize.width() + 4;
  return fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, room);
}

void NarrowComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  option.currentText = ShownText();
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void NarrowComboBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // The letters searched for are those typed within the keyboard interval of each other.
  const bool goingOn = !mTyped.isEmpty() && mTyping.isValid() &&
                       mTyping.elapsed() <= QApplication::keyboardInputInterval();
  // A space that does not go on with a search opens the list, as in every drop-down list.
  if (isEditable() || text.isEmpty() || !text.at(0).isPrint() || (text == u' ' && !goingOn) ||
      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QComboBox::keyPressEvent(event);
    return;
  }
  if (!goingOn) mTyped.clear();
  mTyped += text;
  mTyping.start();
  event->accept();

  const int count = this->count();
  const auto firstFrom = [this, count](int from, const QString& letters) {
    for (int step = 0; step < count; ++step) {
      const int at = (from + step) % count;
      if (itemText(at).startsWith(letters, Qt::CaseInsensitive)) return at;
    }
    return -1;
  };
  const int current = std::max(0, currentIndex());
  int chosen = -1;
  if (mTyped.count(mTyped.front()) == mTyped.size()) {
    // A new search, or one letter again and again: the next entry that begins with it.
    chosen = firstFrom(current + 1, mTyped.left(1));
  } else {
    chosen = findText(mTyped, Qt::MatchFixedString);
    if (chosen < 0) chosen = firstFrom(current, mTyped);
  }
  if (chosen < 0 || chosen == currentIndex()) return;
  setCurrentIndex(chosen);
  emit activated(chosen);
  emit textActivated(itemText(chosen));
}

}  // namespace vorlane
