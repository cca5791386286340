#pragma once

#include <QDialog>

namespace vorlane {

class DisplayColumns;
class DisplayWizard;
class ShellContext;

// The display-columns window: a fixed-size dialog with a 393 x 218 px client filled by the
// DisplayWizard "wizView", with the steps ViewColumns and ViewPreview started when made. Its
// place is restored when made and saved when it is done, in the settings section
// "frmDisplayWizard" (a stored maximised state opens maximised, a minimised one normal).
//
// ButtonPressed: 5 as made, 1 after Finish, 2 after Cancel (each also ends exec()); closing the
// window leaves it as it was.
class frmDisplayWizard : public QDialog {
  Q_OBJECT

 public:
  explicit frmDisplayWizard(ShellContext& Context, QWidget* Owner = nullptr);
  ~frmDisplayWizard() override;

  int ButtonPressed() const { return mButtonPressed; }
  vorlane::DisplayColumns* DisplayColumns() const;
  // Hands the columns to wizView; with columns the caption becomes "<request title> Display
  // Columns".
  void setDisplayColumns(vorlane::DisplayColumns* Columns);
  // Defines the two steps anew and starts them.
  void Start();

  DisplayWizard* wizView() const { return mWizView; }

  void done(int result) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ShellContext& mContext;
  DisplayWizard* mWizView;
  int mButtonPressed = 5;
};
}  // namespace vorlane
