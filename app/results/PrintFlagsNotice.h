#pragma once

// What the results windows tell once the accounting program has set the print flags of a list.

#include <QString>

namespace vorlane {

// When the accounting program changed fewer of the listed records than were listed (it refuses
// a record whose edit sequence is out of date, say, and the link server logs why): "3 of 5
// listed records were changed. The reasons the others were not are in the error log." While the
// link server keeps no error log, the second sentence says how to have the reasons kept. ""
// when every listed record was changed.
QString RefusedPrintFlagsNotice(int Changed, int Listed, bool ErrorLogOn);

}  // namespace vorlane
