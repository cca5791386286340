/*
 * Sets up the main window's layout wizards. It links the search console's list to the
 * display-columns editor and installs a preferences factory whose wizard refreshes the console
 * rules' default columns after each finish.
 */
#include "app/layout/LayoutWizards.h"

#include "app/console/ConsoleSearch.h"
#include "app/console/RequestControl.h"
#include "app/console/SearchConsole.h"
#include "app/layout/EditDisplayColumns.h"
#include "app/layout/Wizard.h"
#include "app/layout/frmWizard.h"
#include "app/shell/ShellContext.h"
#include "app/shell/frmMain.h"

#include <QPointer>

namespace vorlane {

void UseLayoutWizards(ShellContext& Context, frmMain& Window) {
  // A QPointer becomes null if the console is destroyed, so the factory and the Finished handler
  // can check it before use.
  QPointer<SearchConsole> console = dynamic_cast<SearchConsole*>(Window.conView());
  if (console) UseDisplayColumnsWizard(*console->lstView(), Context);
  Window.setPreferencesFactory([&Context, console](QWidget* Owner) {
    auto wizard = std::make_unique<frmWizard>(Context, Owner);
    if (console) {
      // The console is the context object, so this connection ends when the console is gone.
      QObject::connect(wizard->wizView(), &Wizard::Finished, console, [&Context, console] {
        RefreshDefaultColumns(console->lstView()->RequestSearchRules(), Context.app().tagTable());
      });
    }
    return wizard;
  });
}

}  // namespace vorlane
