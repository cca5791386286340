#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

// The modal error pop-up: the error above (yellow on dark grey), the suggested remedy below,
// OK centred at the bottom. OK, Esc and the close box hide it. The main window keeps one.
class frmPopUp : public QDialog {
  Q_OBJECT

 public:
  // Title: the caption, set again each time the window is shown.
  explicit frmPopUp(const QString& Title, QWidget* parent = nullptr);

  void setMessage(const QString& value);
  void setSolution(const QString& value);

  QPlainTextEdit* txtMessage() const { return m_txtMessage; }
  QPlainTextEdit* txtSolution() const { return m_txtSolution; }
  platform::widgets::JoinedButton* cmdOK() const { return m_cmdOK; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString m_title;
  QPlainTextEdit* m_txtMessage;
  QPlainTextEdit* m_txtSolution;
  platform::widgets::JoinedButton* m_cmdOK;
};

}  // namespace vorlane
