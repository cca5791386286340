#pragma once

// What the results windows tell once the accounting program has set the print flags of a list.

#include <QSet>
#include <QString>

namespace vorlane {

class LinkClient;

// When the accounting program changed fewer of the listed records than were listed (it refuses
// a record whose edit sequence is out of date, say, and the link server logs why): "3 of 5
// listed records were changed. The reasons the others were not are in the error log." While the
// link server keeps no error log, the second sentence says how to have the reasons kept. ""
// when every listed record was changed.
QString RefusedPrintFlagsNotice(int Changed, int Listed, bool ErrorLogOn);

// Why a print-flag call of the handle failed, from its LastError: "The print flags could not be
// set: " and the reason (or the error number); "" when it did not fail. No handle fails.
QString PrintFlagsCallFailure(const LinkClient* Link);

// The rows of a list whose print flags were sent to the link server, by row key, and those of
// them that it confirmed as changed.
class PrintFlagTally {
 public:
  void Sent(const QString& Key) { mSent.insert(Key); }
  // A key that was not sent is not counted.
  void Confirmed(const QString& Key) {
    if (mSent.contains(Key)) mChanged.insert(Key);
  }
  // What to tell once the call has returned, "" for nothing: why the call failed
  // (PrintFlagsCallFailure), else, when not every row sent was changed, RefusedPrintFlagsNotice
  // (asking the handle whether the link server keeps an error log).
  QString Notice(LinkClient* Link) const;

 private:
  QSet<QString> mSent;
  QSet<QString> mChanged;
};

}  // namespace vorlane
