/*
 * Ends a results window's busy state by stopping its check timer once every included request is
 * done.
 */
#include "app/results/ResultsBusy.h"

#include "app/model/IncItem.h"

#include <QTimer>

namespace vorlane {

bool StopTimerWhenAllDone(QTimer& Check, bool Closing, const IncItems* Items) {
  if (Closing || !Check.isActive() || (Items && !Items->AllDone())) return false;
  Check.stop();
  return true;
}

}  // namespace vorlane
