#pragma once

#include "app/model/QBXMLTag.h"
#include "app/model/View.h"

#include <QList>
#include <QString>
#include <QWidget>

namespace panelory {
class WizardPanel3;
class WizardSteps;
}  // namespace panelory

namespace vorlane {

class ShellContext;

// The preferences wizard proper: the four column panels (ViewSelect, ViewOptions, ViewColumns,
// ViewPreview) in a WizardPanel3 "wizView" filling the control, over one unprotected View, so
// every sequence and heading a panel sets reaches the program-wide tag table at once. The host
// builds the steps through Steps() and starts them.
//
// When it is made, the wizard notes every tag-table row's Sequence and stored user heading.
// - Finished (Finish at the top level): under the wait cursor, every row whose Sequence or
//   stored heading now differs from the noted one, of every request type, is written to
//   "Basics" in one transaction and the tag table is reloaded; then Finished is raised. When
//   the write fails, the rows are put back as noted (the view follows them), the notice says
//   the layout was not saved and why, and the wizard stays as it is: nothing is raised.
// - Cancel (at the top level): the rows are put back as noted, nothing is written; Cancel.
// - Destroyed without a stored Finish: the rows are put back too (a closed window).
// Help opens the help page of the step's number; a step naming no panel gives the notice
// "Control not found ... contact vendor". Help windows are closed when the wizard goes.
class Wizard : public QWidget {
  Q_OBJECT

 public:
  explicit Wizard(ShellContext& Context, QWidget* parent = nullptr);
  ~Wizard() override;

  // The step sequence of wizView now driving.
  panelory::WizardSteps* Steps();
  // Puts every noted row back to its Sequence and stored heading, unless a Finish stored the
  // layout. Safe to call more than once.
  void RestoreLayout();

  panelory::WizardPanel3* wizView() const { return mWizView; }

 signals:
  void Cancel();
  void Finished();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Opening {
    QBXMLTagPtr row;
    int sequence;
    QString heading;
  };

  void finish();
  // Writes the changed rows; false, with the reason, when the write failed.
  bool store(QString& Reason);
  // The view's tags take their rows' values again, without writing the rows.
  void followRows();

  ShellContext& mContext;
  View mView;
  QList<Opening> mOpening;
  bool mStored = false;
  panelory::WizardPanel3* mWizView;
};

}  // namespace vorlane
