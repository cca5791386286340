#pragma once

#include "app/model/Dialogs.h"

#include <QDialog>
#include <QSize>

#include <memory>

class QLabel;

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class RepeatGuard;

// The shared modal notice and question: a message on dark grey, a picture, OK and (for a
// question) Cancel joined to its left. The buttons only hide the window, which ends exec(); the
// caller then reads ButtonPressed: 1 OK, 2 Cancel, 5 closed without a button (Esc, close box).
// A message too long for the design size makes the window taller.
class frmDialog : public QDialog {
  Q_OBJECT

 public:
  explicit frmDialog(QWidget* parent = nullptr);

  int ButtonPressed() const { return m_buttonPressed; }
  // The message; CR, LF or CR LF break lines.
  void setMessage(const QString& value);
  QString Message() const;
  // Cancel is shown when every bit of 2 is set in value; nothing hides it again.
  void setAdditionalButtons(int value);

  QLabel* lblInfo() const { return m_lblInfo; }
  QLabel* imgView() const { return m_imgView; }
  platform::widgets::JoinedButton* cmdOk() const { return m_cmdOk; }
  platform::widgets::JoinedButton* cmdCancel() const { return m_cmdCancel; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();

  QLabel* m_lblInfo;
  QLabel* m_imgView;
  platform::widgets::JoinedButton* m_cmdOk;
  platform::widgets::JoinedButton* m_cmdCancel;
  int m_buttonPressed = 5;
};

// The program's Dialogs: each notice or question is a new frmDialog shown modally without an
// owner and deleted afterwards; its caption is the window title. A notice with the caption and
// text of one still up, or of one just shown (the user has pressed no key or mouse button since),
// is not shown again: one fault, one notice.
class ShellDialogs : public Dialogs {
 public:
  ShellDialogs();
  ~ShellDialogs() override;
  void ShowMessage(const QString& Caption, const QString& Message) override;
  int ShowQuestion(const QString& Caption, const QString& Message, int AdditionalButtons,
                   const QString& OkCaption, const QString& CancelCaption) override;
  using Dialogs::ShowQuestion;

 private:
  std::unique_ptr<RepeatGuard> m_repeats;
};

// The shared dialogs' button look: MS Sans Serif 8.25 pt, a grey gradient downwards over the
// button face, dark blue text on light grey under the mouse.
void StyleDialogButton(platform::widgets::JoinedButton* Button);
// The dialogs' joined pair of buttons in that look, each Twips in size: Cancel the left end, OK
// the right end (the caller places them).
void StyleDialogButtonPair(platform::widgets::JoinedButton* Ok,
                           platform::widgets::JoinedButton* Cancel, QSize Twips);
// A command button of the consoles' button strips: the dialogs' button look in Verdana 8.25 pt,
// with its object name, caption, tooltip, shape and size (in twips), a child of Parent.
platform::widgets::JoinedButton* NewStripButton(const QString& Name, const QString& Caption,
                                                const QString& ToolTip, int Shape, QSize Twips,
                                                QWidget* Parent);

// Text with CR LF and lone CR turned into the line feeds Qt breaks lines at.
QString LineFeeds(const QString& Text);

}  // namespace vorlane
