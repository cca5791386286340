#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class ShellContext;

// "Save Search Rules As ...": the modal dialog in which the user names the rule set the search
// console is about to store and may describe it. It stores nothing itself.
//
// The caller sets Message, SearchName and Description, shows it modally (exec), then reads
// ButtonPressed: 1 Save, 2 Cancel, 5 closed any other way (Esc, the close box). Save refuses a
// name that is empty or only blanks with the shell's "Cannot Save Search" notice and stays open;
// a name is otherwise handed back exactly as typed, blanks included. The name box takes at most
// 50 characters (a stored set's name), counted and cut as whole characters, so a character beyond
// the first 65536 (an emoji) is never split. Enter in the name box is Save. Entering either box
// selects its text.
//
// The window's placement is kept in the settings section "frmSaveSearch": restored when the
// dialog is made (centred when none is stored; a stored minimised state opens it normal), saved
// whenever it is hidden.
class frmSaveSearch : public QDialog {
  Q_OBJECT

 public:
  // In whole characters (code points), as the database's name field counts them.
  static constexpr int MaxNameLength = 50;

  explicit frmSaveSearch(ShellContext& Context, QWidget* parent = nullptr);
  ~frmSaveSearch() override;

  void setMessage(const QString& value);
  QString Message() const;
  QString SearchName() const;
  void setSearchName(const QString& value);
  QString Description() const;
  void setDescription(const QString& value);
  int ButtonPressed() const { return m_buttonPressed; }
  // Readies the dialog to be shown again when its name was not taken (the user chose to enter a
  // different one): ButtonPressed back to 5, the texts kept, the name box focused with its whole
  // text selected.
  void ReturnToName();

  QLabel* lblInfo() const { return m_lblInfo; }
  QLabel* imgView() const { return m_imgView; }
  QLabel* lblName() const { return m_lblName; }
  QLineEdit* txtName() const { return m_txtName; }
  QLabel* lblDesc() const { return m_lblDesc; }
  QPlainTextEdit* txtDesc() const { return m_txtDesc; }
  platform::widgets::JoinedButton* cmdSave() const { return m_cmdSave; }
  platform::widgets::JoinedButton* cmdCancel() const { return m_cmdCancel; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void arrange();
  void Save();
  bool ValidName();

  ShellContext& m_context;
  QLabel* m_lblInfo;
  QLabel* m_imgView;
  QLabel* m_lblName;
  QLineEdit* m_txtName;
  QLabel* m_lblDesc;
  QPlainTextEdit* m_txtDesc;
  platform::widgets::JoinedButton* m_cmdSave;
  platform::widgets::JoinedButton* m_cmdCancel;
  int m_buttonPressed = 5;
};

}  // namespace vorlane
