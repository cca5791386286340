/*
 * Builds the messages shown after a print-flag update. A failed call comes first; otherwise the
 * tally of sent against confirmed keys decides whether the refusal notice is needed.
 */
#include "app/results/PrintFlagsNotice.h"

#include "app/shell/LinkClient.h"

namespace vorlane {

QString RefusedPrintFlagsNotice(int Changed, int Listed, bool ErrorLogOn) {
  if (Changed >= Listed) return {};
  return QStringLiteral("%1 of %2 listed records were changed. ").arg(Changed).arg(Listed) +
         (ErrorLogOn ? QStringLiteral("The reasons the others were not are in the error log.")
                     : QStringLiteral("Switch on Log Errors (File, Advanced) and try again to "
                                      "see why the others were not."));
}

QString PrintFlagsCallFailure(const LinkClient* Link) {
  // A missing handle counts as failure number -1 with no description, so the message ends in
  // "error -1".
  const korqbcom::CallError failure = Link ? Link->LastError() : korqbcom::CallError{-1, QString()};
  if (failure.Number == 0) return {};
  return QStringLiteral("The print flags could not be set: %1")
      .arg(failure.Description.isEmpty() ? QStringLiteral("error %1").arg(failure.Number)
                                         : failure.Description);
}

QString PrintFlagTally::Notice(LinkClient* Link) const {
  const QString failure = PrintFlagsCallFailure(Link);
  // Link is non-null past this line: a null Link always gives a non-empty failure and returns
  // here, so UseErrorLog below is reached only through a real handle.
  if (!failure.isEmpty() || mChanged.size() >= mSent.size()) return failure;
  return RefusedPrintFlagsNotice(static_cast<int>(mChanged.size()), static_cast<int>(mSent.size()),
                                 Link->UseErrorLog());
}

}  // namespace vorlane
