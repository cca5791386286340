#pragma once

// A drop-down list in a box narrower than some of its entries, among them entries that begin
// alike ("Greater Than", "Greater Than or Equal").

#include <QComboBox>
#include <QElapsedTimer>

namespace vorlane {

// - The closed box shows the chosen entry whole when it fits, else shortened in the middle with an
//   ellipsis ("Great…Equal"): entries that differ at their end still look different.
// - Typing searches the entries in list order by the letters typed within the keyboard interval
//   of each other, letter case ignored: a first letter, or the same letter again, goes to the next
//   entry after the current one that begins with it; further letters pick the entry they spell
//   whole, else the first from the current one on that begins with them. So "Greater" picks
//   "Greater Than or Equal" when it comes first, and "Greater Than" picks "Greater Than".
class NarrowComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit NarrowComboBox(QWidget* parent = nullptr);

  // The text the closed box shows for its current entry.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString mTyped;
  QElapsedTimer mTyping;
};

}  // namespace vorlane
