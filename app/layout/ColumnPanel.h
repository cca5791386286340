#pragma once

#include "panelory/IWizardPage.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace vorlane {

class AppContext;
class View;

// The frame of the four column-layout panels (ViewSelect, ViewOptions, ViewColumns, ViewPreview):
// a wizard page (panelory::IWizardPage) with the information label "lblInfo" and the column
// layout under edit. Place the panels in a panelory::WizardPanel3 with AddPanel; each panel's
// objectName() is its type name, the name its step uses. Each panel is made with the program's
// AppContext (request vocabulary, tag table, notices), which must outlive it.
//
// - setView keeps the given View (never copied, never owned, never freed). Set it before the
//   first step is shown and keep it alive as long as the panel; a panel without a view shows
//   an empty information label, and its IsValid changes no tag.
// - setInformation keeps the raw text; the label takes it only when the panel is next shown.
//   Information() answers what the label shows now: at first the type name, then the text of
//   the last showing, placeholders expanded (carriage returns kept as they are).
// - At every showing (a non-spontaneous show event: the panel made visible in a displayed
//   window, or its window displayed while the panel is visible; un-minimising changes nothing)
//   the label shows the raw text with "&requesttitle" and "&requestname" replaced for the
//   view's request type, in any letter case; empty without a view. A lone CR (or CR LF) shows
//   as a line break.
// - The label sits in a frameless scroll area ("infoArea"), so a text longer than the panel's
//   fonts allow can still be read; the panel's layout places that area where the label goes.
// - The label starts yellow on RGB 64,64,64 in the font of the widget holding the panel;
//   BackColor, ForeColor and Font change it at once. The other children use the application's
//   default font.
// - ClickBack and ClickFinish do nothing: unvalidated edits are dropped at the next showing.
// - WizardControls gives "lblInfo", then the panel's other child controls in creation order.
// - The dynamic property "HelpContextID" starts as the panel's help number (10052, 10054, 10056
//   or 10058); the host may set another.
class ColumnPanel : public QWidget, public panelory::IWizardPage {
  Q_OBJECT
  Q_INTERFACES(panelory::IWizardPage)

 public:
  ~ColumnPanel() override;

  void setView(View* value) { mView = value; }
  void ClickBack() override {}
  void ClickFinish() override {}
  QString Information() const { return mCaption; }
  void setInformation(const QString& Information) override { mInformation = Information; }
  QList<QObject*> WizardControls() override;

  QColor BackColor() const;
  void setBackColor(const QColor& value);
  QColor ForeColor() const;
  void setForeColor(const QColor& value);
  // The information label's font (hides QWidget::setFont, as WizardPanel3 does).
  QFont Font() const;
  void setFont(const QFont& value);

 protected:
  // TypeName is the panel's objectName and its first information text.
  ColumnPanel(AppContext& Context, const QString& TypeName, int HelpContextID, QWidget* parent);

  AppContext& context() const { return mContext; }
  View* view() const { return mView; }
  QLabel* lblInfo() const { return mLblInfo; }
  // Where the information label is placed: its scroll area.
  QWidget* infoArea() const;

  // What a panel does at each showing besides the label; runs after the label is updated.
  virtual void Showing() {}
  // A new child control of the panel: named, in the application's default font.
  template <typename Control>
  Control* AddControl(const QString& Name) {
    auto* control = new Control(this);
    control->setObjectName(Name);
    useApplicationFont(control);
    return control;
  }

  // The panel's inner size in twips.
  int ScaleWidth() const;
  int ScaleHeight() const;
  // Places a child in twips; a placement with a negative size is skipped.
  static void Place(QWidget* Child, int Left, int Top, int Width, int Height);
  static int WidthOf(const QWidget* Child);
  static int HeightOf(const QWidget* Child);
  static int LeftOf(const QWidget* Child);
  static int TopOf(const QWidget* Child);

  void showEvent(QShowEvent* event) override;

 private:
  static void useApplicationFont(QWidget* control);

  AppContext& mContext;
  View* mView = nullptr;
  QString mInformation;
  QString mCaption;
  QScrollArea* mInfoArea;
  QLabel* mLblInfo;
};

}  // namespace vorlane
