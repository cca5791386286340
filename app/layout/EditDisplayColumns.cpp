/*
 * Connects the request list's column editor to a modal display-columns window that works directly
 * on the rule's own columns.
 */
#include "app/layout/EditDisplayColumns.h"

#include "app/console/RequestControl.h"
#include "app/layout/frmDisplayWizard.h"
#include "app/model/RequestSearchRule.h"
#include "platform/waits/SynchronousWait.h"

namespace vorlane {

bool EditDisplayColumns(ShellContext& Context, QWidget* Owner, RequestSearchRule& Rule) {
  frmDisplayWizard window(Context, Owner);
  window.setDisplayColumns(&Rule.DisplayColumns());
  platform::waits::RunModal(window);
  // Only a finish counts as success; a cancel or a close gives any other value.
  return window.ButtonPressed() == 1;
}

void UseDisplayColumnsWizard(RequestControl& List, ShellContext& Context) {
  // The stored lambda holds references, so List and Context must outlive it.
  List.setDisplayColumnsEditor([&List, &Context](RequestSearchRule& Rule) {
    return EditDisplayColumns(Context, List.window(), Rule);
  });
}

}  // namespace vorlane
