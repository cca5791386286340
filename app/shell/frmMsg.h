#pragma once

#include <QDialog>

class QLabel;

namespace vorlane {

// The please-wait notice shown modeless while work runs. The user cannot close it (close box,
// Alt+F4, Esc); the program closes it with close() or by deleting it.
class frmMsg : public QDialog {
  Q_OBJECT

 public:
  explicit frmMsg(QWidget* parent = nullptr);

  void setMessage(const QString& value);
  QLabel* lblInfo() const { return m_lblInfo; }

 public slots:
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* m_lblInfo;
};

}  // namespace vorlane
