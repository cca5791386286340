#pragma once

#include "app/model/IncItem.h"
#include "app/model/SearchColumn.h"

#include <QString>

#include <memory>

namespace vorlane {

// The search definition of the quick search: search words and how they are matched, the request
// types to query, the date filter with its range, the maximum of records per request, and
// optionally the columns the word scan reads in place of each request type's own. It lives in
// memory only. Dates are on the automation scale (see AutomationDate.h).
class SearchObject {
 public:
  // The columns the word scan reads in place of each request type's search columns; null for
  // none. Shared with whoever chose them.
  std::shared_ptr<SearchColumns> DataColumn() const { return mDataColumn; }
  // Search & " " & FormatFrom when both dates are equal, else
  // Search & " (" & FormatFrom & " and " & FormatTo & ")". Reading it puts a reversed range in
  // order: FromDate and ToDate are exchanged when FromDate is the later.
  QString Caption();
  // FromDate and ToDate as "yyyy-MM-dd".
  QString FormatFrom() const;
  QString FormatTo() const;
  // Appends " " and Text, unchanged, to Search and returns true; returns false and changes
  // nothing when Text is blank or already occurs anywhere in Search (a plain substring test,
  // case-sensitive for the case-sensitive word-scan modes only).
  bool AddSearch(const QString& Text);
  // A WordScanTypes value: none, any word, any word with case, phrase, phrase with case.
  int WordScan() const { return mWordScan; }
  // The most records each request may return; 0 when nobody sets it.
  int Max() const { return mMax; }
  double FromDate() const { return mFromDate; }
  double ToDate() const { return mToDate; }
  // A DateFilterTypes value: none, transaction date or modification date.
  int DateFilter() const { return mDateFilter; }
  QString Search() const { return mSearch; }
  // The request types to query; callers add to it directly.
  IncItems& IncludeItems() { return mIncludeItems; }
  const IncItems& IncludeItems() const { return mIncludeItems; }

  // Internal: set by the quick-search panel and the results window's re-search tools. Values
  // are stored unchecked.
  void setDataColumn(std::shared_ptr<SearchColumns> value) { mDataColumn = std::move(value); }
  void setWordScan(int value) { mWordScan = value; }
  void setMax(int value) { mMax = value; }
  void setFromDate(double value) { mFromDate = value; }
  void setToDate(double value) { mToDate = value; }
  void setDateFilter(int value) { mDateFilter = value; }
  void setSearch(const QString& value) { mSearch = value; }

 private:
  IncItems mIncludeItems;
  QString mSearch;
  double mFromDate = 0.0;
  double mToDate = 0.0;
  int mDateFilter = 0;
  int mMax = 0;
  int mWordScan = 0;
  std::shared_ptr<SearchColumns> mDataColumn;
};

}  // namespace vorlane
