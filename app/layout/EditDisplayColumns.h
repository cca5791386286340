#pragma once

class QWidget;

namespace vorlane {

class RequestControl;
class RequestSearchRule;
class ShellContext;

// "Change Display Columns" of the request list: opens the display-columns window modally over
// Owner on the rule's own display columns (rewritten in place on Finish); true when the user
// finished, false when cancelled or closed.
bool EditDisplayColumns(ShellContext& Context, QWidget* Owner, RequestSearchRule& Rule);

// Makes the list's "Change Display Columns" open the display-columns window over the list's
// window. The context must outlive the list.
void UseDisplayColumnsWizard(RequestControl& List, ShellContext& Context);

}  // namespace vorlane
