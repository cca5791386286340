#pragma once

#include <QFrame>
#include <QWidget>

#include <array>

class QCheckBox;
class QScrollBar;

namespace vorlane {

class AppContext;

// The quick search's column of request type check boxes: box i (0 to 34) stands for request
// type i + 1 and is captioned with its request title. Items (type 14) is disabled and never
// ticked. The boxes are one box height apart, and the column is always as tall as all 35 boxes
// (its width follows its container).
class IncPal : public QWidget {
  Q_OBJECT

 public:
  // Without a request vocabulary in App one is made there first.
  explicit IncPal(AppContext& App, QWidget* parent = nullptr);

  // True when the box of the request type is ticked; a box in the grey third state, and a type
  // outside 1 to 35, count as not ticked.
  bool IsChecked(int RequestType) const;
  // Ticks or clears the box of the request type. Type 14 and types outside 1 to 35 are ignored.
  void Checked(int RequestType, bool Value);

  QCheckBox* chkInclude(int Index) const;
  // The height of one box, in pixels.
  int BoxHeight() const { return m_boxHeight; }

  static constexpr int Count = 35;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::array<QCheckBox*, Count> m_boxes{};
  int m_boxHeight = 0;
};

// What the check list's scroll bar does for a frame, in twips: whether it shows, its maximum,
// its small step (one box) and its large step (one frame less one box, to the nearest whole
// number, an exact half to the even one; never below 0). Without the bar the numbers are 0.
struct IncludesScroll {
  bool Visible = false;
  int Maximum = 0;
  int SmallChange = 0;
  int LargeChange = 0;
};
IncludesScroll IncludesScrollBar(double ListHeight, double FrameHeight, double BoxHeight = 285);

// The check list frame: shows as much of the column of boxes (incView) as fits and scrolls the
// rest with a vertical scroll bar (vsbView) at its right. The bar counts twips: its value is how
// far the column is scrolled up. Every resize that needs the bar starts again at the first box.
// The wheel over the boxes scrolls, and a box that takes the focus is scrolled into view.
class Includes : public QFrame {
  Q_OBJECT

 public:
  explicit Includes(AppContext& App, QWidget* parent = nullptr);

  // Forwarded to the column.
  bool IsChecked(int RequestType) const { return m_list->IsChecked(RequestType); }
  void Checked(int RequestType, bool Value) { m_list->Checked(RequestType, Value); }

  IncPal* incView() const { return m_list; }
  QScrollBar* vsbView() const { return m_bar; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutList();
  void scrollTo(int Value);
  void showBox(int Index);

  QWidget* m_viewport;
  IncPal* m_list;
  QScrollBar* m_bar;
};

}  // namespace vorlane
