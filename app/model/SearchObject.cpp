/*
 * Builds the quick search's caption from its words and date range, and appends search words while
 * skipping any already present.
 */
#include "app/model/SearchObject.h"

#include "app/model/AutomationDate.h"
#include "app/model/Text.h"
#include "kordocs/Enums.h"

#include <utility>

namespace vorlane {

QString SearchObject::Caption() {
  // This exchange changes the stored dates, which is why Caption is not const.
  if (mFromDate > mToDate) std::swap(mFromDate, mToDate);
  if (mFromDate == mToDate) return mSearch + QLatin1Char(' ') + FormatFrom();
  return mSearch + QStringLiteral(" (") + FormatFrom() + QStringLiteral(" and ") + FormatTo() +
         QLatin1Char(')');
}

QString SearchObject::FormatFrom() const { return FormatAutomationDate(mFromDate); }

QString SearchObject::FormatTo() const { return FormatAutomationDate(mToDate); }

bool SearchObject::AddSearch(const QString& Text) {
  if (IsBlank(Text)) return false;
  // Only these two word-scan modes make the duplicate test case-sensitive.
  const bool withCase = mWordScan == kordocs::wsANYCASE || mWordScan == kordocs::wsPHRASECASE;
  if (mSearch.contains(Text, withCase ? Qt::CaseSensitive : Qt::CaseInsensitive)) return false;
  // A space always goes first, so adding "tax" to an empty Search gives " tax".
  mSearch += QLatin1Char(' ') + Text;
  return true;
}

}  // namespace vorlane
