#pragma once

namespace vorlane {

class ShellContext;
class frmMain;

// Puts the column layout wizards into the program's main window: its Preferences command opens
// a new frmWizard owned by the window; when the window's console is the search console, its
// request list's "Change Display Columns" opens the display-columns window, and after each
// preferences Finish the console's rules rebuild their default columns from the reloaded tag
// table (rules showing their old defaults take the new ones). The context must outlive the
// window.
void UseLayoutWizards(ShellContext& Context, frmMain& Window);

}  // namespace vorlane
