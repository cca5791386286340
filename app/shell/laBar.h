#pragma once

#include "app/model/Collection.h"
#include "platform/widgets/JoinedButton.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vorlane {

// A reference to one toolbar button with a toggle state and the tooltip the button had when it
// was attached. The toolbar's owner switches buttons through these.
class ButtonRef {
 public:
  // The tooltip the button had when attached ("" for none).
  QString DefaultToolTipText() const { return m_defaultToolTipText; }
  // Flips State between 0 and 1.
  void Clicked() { m_state = m_state == 0 ? 1 : 0; }
  // The toggle state: 0 off, anything else on.
  int State() const { return m_state; }
  void setState(int value) { m_state = value; }
  // The button's current tooltip and enabled state ("" and false once the button is gone).
  QString ToolTipText() const;
  void setToolTipText(const QString& value);
  bool Enabled() const;
  void setEnabled(bool value);
  // The running number the collection gave this reference: -1 until added, then 1, 2, ...
  int Index() const { return m_index; }
  void setIndex(int value) { m_index = value; }
  platform::widgets::JoinedButton* Button() const { return m_button.data(); }
  // The button's control name, such as "cmdExport".
  QString Name() const;
  QIcon Picture() const;
  void setPicture(const QIcon& value);

  // Stores the button and, when there is one, copies its tooltip into DefaultToolTipText.
  void Attach(platform::widgets::JoinedButton* Button);

 private:
  int m_index = -1;
  int m_state = 0;
  QPointer<platform::widgets::JoinedButton> m_button;
  QString m_defaultToolTipText;
};

// The toolbar's button references, keyed by the upper-cased button name (so "CMDEXPORT",
// "cmdExport" and "cmdexport" find the same one), 1-based positions in the order of adding.
// A missing key finds nothing; removing one is ignored.
class ButtonRefs : public Collection<ButtonRef> {
 public:
  ButtonRefs() : Collection<ButtonRef>(Keying::Keyed) {}
  // The reference of a button of that name when there is one, unchanged; else a new one, given
  // the next Index. Null for no button.
  ButtonRef* Add(platform::widgets::JoinedButton* Button);
};

// The main window's toolbar: ten picture buttons in one joined strip, plus the help button at
// the right edge, each raising its own signal. cmdShow is a toggle: its first click raises
// HideConsole and shows the "show" picture, the next ShowConsole and the "hide" picture.
// The owner enables buttons and changes tooltips through Buttons().
class laBar : public QWidget {
  Q_OBJECT

 public:
  explicit laBar(QWidget* parent = nullptr);

  QColor BackColor() const;
  void setBackColor(const QColor& value);
  ButtonRefs& Buttons() { return m_buttons; }
  const ButtonRefs& Buttons() const { return m_buttons; }
  // 1 (twips) when made; kept for the owner, the layout does not depend on it.
  short ScaleMode() const { return m_scaleMode; }
  void setScaleMode(short value) { m_scaleMode = value; }

  // The buttons by name ("cmdShow", "cmdExport", ...), null for a name the toolbar has not.
  platform::widgets::JoinedButton* button(const QString& Name) const;
  // The "hide" and "show" pictures of cmdShow.
  static QIcon HidePicture();
  static QIcon ShowPicture();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void Excel();
  void Export();
  void ExportAll();
  void ShowHelp();
  void Preferences();
  void ShowConsole();
  void HideConsole();
  void Cascade();
  void Horizontal();
  void Vertical();
  void Research();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void cmdShow_Click();

  ButtonRefs m_buttons;
  QList<platform::widgets::JoinedButton*> m_all;
  short m_scaleMode = 1;
};

}  // namespace vorlane
