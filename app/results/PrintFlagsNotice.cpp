#include "app/results/PrintFlagsNotice.h"

namespace vorlane {

QString RefusedPrintFlagsNotice(int Changed, int Listed, bool ErrorLogOn) {
  if (Changed >= Listed) return {};
  return QStringLiteral("%1 of %2 listed records were changed. ").arg(Changed).arg(Listed) +
         (ErrorLogOn ? QStringLiteral("The reasons the others were not are in the error log.")
                     : QStringLiteral("Switch on Log Errors (File, Advanced) and try again to "
                                      "see why the others were not."));
}

}  // namespace vorlane
