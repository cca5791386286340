#pragma once

// Doubles for the main window's tests: a results window that records the commands it is given,
// a console that records its calls, and a helper that answers the next modal window.

#include "app/shell/ConsolePanel.h"
#include "app/shell/ResultsCommands.h"
#include "app/shell/SaveFileDialog.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace vorlane::shelltest {

// A results window: its owner number is set by the test; every command is recorded.
class FakeResults : public QWidget, public ResultsCommands {
 public:
  explicit FakeResults(int Owner, const QString& Caption = QStringLiteral("Search Results"))
      : m_owner(Owner) {
    setWindowTitle(Caption);
    resize(300, 200);
  }

  int OwnerID() const override { return m_owner; }
  bool Export(int& RequestType, const QString& FileName, SaveFileDialog& Dialog,
              const QString& Path, int& Filter, bool Silent) override {
    calls << QStringLiteral("Export(%1, %2, %3, %4, %5)")
                 .arg(RequestType)
                 .arg(FileName, Path)
                 .arg(Filter)
                 .arg(Silent ? "silent" : "dialog");
    Dialog.setFileName(Path + FileName);
    if (!Dialog.ShowSave()) return false;
    Filter = Dialog.FilterIndex() == 1 ? 1 : 2;
    return exportWrites;
  }
  void Excel() override { calls << QStringLiteral("Excel"); }
  bool OffersWorkbook() const override { return offersMore; }
  bool OffersReSearch() const override { return offersMore; }
  void ReSearch() override { calls << QStringLiteral("ReSearch"); }
  void SetToPrint(bool Enable, const QString& Caption, const QString& Message) override {
    calls << QStringLiteral("SetToPrint(%1, %2, %3)")
                 .arg(Enable ? "true" : "false", Caption, Message);
  }

  QStringList calls;
  bool exportWrites = true;
  bool offersMore = true;  // false: no workbook and no search-again window

 private:
  int m_owner;
};

// A console that records what the main window calls.
class RecordingConsole : public ConsolePanel {
 public:
  void InitControl() override { calls << QStringLiteral("InitControl"); }
  void setIOManager(IOManager* value) override {
    calls << (value ? QStringLiteral("setIOManager") : QStringLiteral("setIOManager(null)"));
  }
  QSize minimumSizeHint() const override { return {100, 100}; }
  QStringList calls;
};

// Calls Answer with the next modal window once it is up (polled from the event loop), so a test
// can drive a window shown with exec(). Matching: the window must pass Accept.
inline void AnswerNextModal(std::function<void(QWidget*)> Answer,
                            std::function<bool(QWidget*)> Accept = {}) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, Answer, Accept] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || (Accept && !Accept(modal))) return;
    timer->stop();
    timer->deleteLater();
    Answer(modal);
  });
  timer->start();
}

}  // namespace vorlane::shelltest
