#pragma once

#include <QDateTime>

namespace vorlane {

// Dates on the automation scale: a double counting days from 1899-12-30 00:00, the time of day
// as the fraction. Before the zero date the whole part counts days back and the fraction still
// counts time forward from that day's midnight (-1.25 is 1899-12-29 06:00). Values are
// wall-clock times; conversions go to and from millisecond precision.

// An invalid date-time gives 0.
double ToAutomationDate(const QDateTime& value);

// A local date-time with the value's calendar date and time of day; invalid for NaN or infinity.
QDateTime FromAutomationDate(double value);

// The value's calendar date as "yyyy-MM-dd" (the time of day left out).
QString FormatAutomationDate(double value);

}  // namespace vorlane
