#pragma once

#include <QWidget>

namespace vorlane {

class IOManager;

// The search console as the main window docks it: main() makes the real one and hands it over.
class ConsolePanel : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  // Fills the console from its settings; called once by the main window's load step, before
  // setIOManager.
  virtual void InitControl() = 0;
  // Hands over the database manager (kept by the caller), passed on to the saved searches.
  virtual void setIOManager(IOManager* value) = 0;

 signals:
  // The console swapped its editors or opened a results window: re-arrange the child windows.
  void ArrangeNeeded();
};

}  // namespace vorlane
