#pragma once

#include <QWidget>

class QLabel;

namespace vorlane {

// The busy indicator a window shows over its contents while work is outstanding: a strip of
// blocks whose highlight moves one column per Tick, with a caption below. It has no timer: the
// host calls Tick from its own.
class BusyPane : public QWidget {
  Q_OBJECT

 public:
  explicit BusyPane(QWidget* parent = nullptr);

  // While true, resizing leaves picture and caption where they are.
  bool Scrolling() const { return m_scrolling; }
  void setScrolling(bool value) { m_scrolling = value; }
  // The caption under the strip; "BusyPane" when the pane is made.
  QString Caption() const;
  void setCaption(const QString& value);
  // Shows the next frame: 1, 2, 3, 4, 5, 0, 1, ... (the frame is 0 when the pane is made).
  void Tick();

  int Frame() const { return m_frame; }
  // The frame's key, "bb_00" to "bb_05".
  QString FrameKey() const;
  QLabel* imgView() const { return m_imgView; }
  QLabel* lblInfo() const { return m_lblInfo; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int m_frame = 0;
  bool m_scrolling = false;
  QLabel* m_imgView;
  QLabel* m_lblInfo;
};

}  // namespace vorlane
