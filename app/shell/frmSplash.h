#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

namespace vorlane {

// The splash window: the product picture on black while the start-up runs. It gives way to the
// main window on its second tick of a 1000 ms timer, or at once on a key, a click on the picture,
// its deactivation or its loss of focus, but never before StartupFinished(): a trigger that comes
// earlier (during a database prompt, say) is remembered and acted on then. Giving way stops the
// timer, closes and deletes the window and calls the hand-over, once.
class frmSplash : public QWidget {
  Q_OBJECT

 public:
  static constexpr int TickLimit = 2;

  // HandOver: shows the main window.
  explicit frmSplash(std::function<void()> HandOver, QWidget* parent = nullptr);

  // The start-up has returned: from now on a trigger gives way at once.
  void StartupFinished();
  // Gives way (or remembers to, before StartupFinished). Later calls do nothing.
  void GoAway();

  bool isGone() const { return m_gone; }
  int TickCount() const { return m_ticks; }
  QLabel* imgCustom() const { return m_imgCustom; }
  QLabel* lblInfo() const { return m_lblInfo; }
  QTimer* tmrCheck() const { return m_tmrCheck; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tick();

  std::function<void()> m_handOver;
  QLabel* m_imgCustom;
  QLabel* m_lblInfo;
  QTimer* m_tmrCheck;
  int m_ticks = 0;
  bool m_ready = false;
  bool m_pending = false;
  bool m_gone = false;
};

}  // namespace vorlane
