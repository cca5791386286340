#pragma once

#include <QDialog>

namespace vorlane {

class ShellContext;
class Wizard;

// The preferences window "Search Results Preferences": a fixed-size dialog with a 530 x 297 px
// client filled by the Wizard "wizView", centred on its screen when made. Give the main window
// as Owner (no taskbar entry of its own) and run it with exec(). Made with the steps built and
// started: ViewSelect, ViewOptions, and under ViewOptions the branches "opttype(0)"
// (ViewColumns, ViewPreview) and "opttype(1)" (ViewPreview).
//
// The wizard's Finished accepts the dialog, its Cancel rejects it. Closing the window (or Esc
// outside the wizard's pages) also rejects it, and the layout goes back to what it was.
class frmWizard : public QDialog {
  Q_OBJECT

 public:
  explicit frmWizard(ShellContext& Context, QWidget* Owner = nullptr);
  ~frmWizard() override;

  Wizard* wizView() const { return mWizView; }

  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Wizard* mWizView;
};

}  // namespace vorlane
