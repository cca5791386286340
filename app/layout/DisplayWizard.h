#pragma once

#include "app/model/View.h"

#include <QString>
#include <QWidget>

namespace panelory {
class WizardPanel3;
class WizardSteps;
}  // namespace panelory

namespace vorlane {

class DisplayColumns;
class ShellContext;

// The display-columns wizard proper: ViewColumns and ViewPreview in a WizardPanel3 "wizView"
// filling the control, over a protected View, so the program-wide tag table is never written.
// It edits the display columns of one search rule, which the caller owns and keeps alive while
// the wizard holds them.
//
// setDisplayColumns loads the layout: the tag table's rows of the columns' request type, in
// table order, none shown, then each column's tag shown at the column's Index under its
// Heading (a column whose tag is not among those rows is left out). Finished rewrites the held
// columns from the layout in column order, numbered from 1, then raises Finished; without
// columns it only raises Finished. Cancel leaves the columns alone.
class DisplayWizard : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayWizard(ShellContext& Context, QWidget* parent = nullptr);
  ~DisplayWizard() override;

  // Text with "&requesttitle" and "&requestname" expanded for the layout's request type;
  // unchanged while the layout has none.
  QString FormatText(const QString& Text) const;
  panelory::WizardSteps* Steps();
  // Kept for the caller, not used.
  int SearchObjectID() const { return mSearchObjectID; }
  void setSearchObjectID(int value) { mSearchObjectID = value; }
  vorlane::DisplayColumns* DisplayColumns() const { return mColumns; }
  // Holds Columns (never owned) and loads the layout from them; null only drops the held ones.
  void setDisplayColumns(vorlane::DisplayColumns* Columns);

  panelory::WizardPanel3* wizView() const { return mWizView; }

 signals:
  void Cancel();
  void Finished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void finish();

  ShellContext& mContext;
  View mView;
  vorlane::DisplayColumns* mColumns = nullptr;
  int mSearchObjectID = 0;
  panelory::WizardPanel3* mWizView;
};

}  // namespace vorlane
