#pragma once

#include <QDialog>

class QLabel;

namespace vorlane {

class ShellContext;

// The About box: the product picture on black without a title bar, the version line in yellow
// over its lower part, and a green link. A click on the window or any key that types a character
// (Enter, Esc and Backspace included; not F1 or the arrows) hides it. The link, pressed and
// released (wherever the mouse then is), hides it and asks the message hub for help topic 10009.
// The owner shows it modally and deletes it afterwards.
class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(ShellContext& Context, QWidget* parent = nullptr);

  // Title, four blanks, "Version: " and the three numbers joined by ".":
  // "Vorlane 2004    Version: 2.1.37".
  static QString VersionText(const QString& Title, int Major, int Minor, int Patch);
  // The program's own version line.
  static QString ProgramVersionText();

  QLabel* imgCustom() const { return m_imgCustom; }
  QLabel* lblInfo() const { return m_lblInfo; }
  QLabel* lblOpt() const { return m_lblOpt; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  ShellContext& m_context;
  QLabel* m_imgCustom;
  QLabel* m_lblInfo;
  QLabel* m_lblOpt;
};

}  // namespace vorlane
