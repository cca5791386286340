#pragma once

#include <QDialog>

class QLabel;
class QTimer;

namespace vorlane {

class IOManager;

// The progress window of the tag table jobs. About a second after it is shown, its timer runs
// the job of its UpdateType once on the manager (utINIT InitDataA, utUPDATE InitDataB, utRESET
// InitDataC), then the window hides, which ends its modal display. The user cannot close it;
// the program can.
class frmInit : public QDialog {
  Q_OBJECT

 public:
  explicit frmInit(IOManager& manager, QWidget* parent = nullptr);

  void setUpdateType(int value) { m_updateType = value; }
  QLabel* lblInfo() const { return m_lblInfo; }
  QTimer* tmrCheck() const { return m_tmrCheck; }

 public slots:
  // Escape and the like do not close the window.
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void tick();

  IOManager& m_manager;
  QLabel* m_lblInfo;
  QTimer* m_tmrCheck;
  int m_updateType = 0;
  bool m_done = false;
};

// The shell's runs of the jobs: each shows a new progress window modally with its text and job.
// RunUpdate and RunReset load the tag table from the database afterwards when it is empty.
void RunFirstTimeInit(IOManager& manager);
void RunUpdate(IOManager& manager);
void RunReset(IOManager& manager);

}  // namespace vorlane
