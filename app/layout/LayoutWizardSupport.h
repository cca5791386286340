#pragma once

// What the preferences and display-columns wizards share.

#include <QColor>
#include <QCursor>

class QWidget;

namespace panelory {
class WizardPanel3;
}

namespace vorlane {

class ShellContext;

// Makes a column layout wizard of the placed panels: each gets its help number (ViewSelect
// 10052, ViewOptions 10054, ViewColumns 10056, ViewPreview 10058), Help is offered from the
// start, the bar takes the application's default font, HoverColorLocks 3 and this hover text
// colour (the rest keeps the panel's defaults). Help asked on a step opens that number's page
// for Owner's window; a step naming no panel gives the notice "Control not found ... contact
// vendor".
void SetUpLayoutWizard(panelory::WizardPanel3& Wizard, ShellContext& Context, QWidget& Owner,
                       const QColor& HoverForeColor);

// The wait cursor on a widget while the guard lives; the widget's own cursor comes back after.
class WaitCursor {
 public:
  explicit WaitCursor(QWidget* Widget);
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  QWidget* mWidget;
  bool mHadCursor;
  QCursor mCursor;
};

}  // namespace vorlane
