#pragma once

#include "app/model/Collection.h"
#include "app/model/Examinors.h"
#include "app/model/IncItem.h"

#include <QString>

namespace vorlane {

class QBXMLTags;

// A search definition: name and description when saved, the global rules, the included
// request types, the date filter with its range and the maximum of records per request.
// Dates are on the automation scale (see AutomationDate.h).
class SearchObject2 {
 public:
  // Makes the definition unsaved and without rules: ID 0, no name or description, no global
  // rules, and no field rules or display columns on any included request. The included
  // requests with their search columns, the dates, the date filter and Max stay.
  void Clear();
  int Index() const { return mIndex; }
  // Copies ID, Name, Description, DateFilter, FromDate, ToDate, Max and, deeply, the global
  // rules and included requests; Index is not copied. Direction 0 into Target, 1 from Target,
  // any other value does nothing.
  void Copy(SearchObject2& Target, int Direction);
  int ID() const { return mID; }
  QString Name() const { return mName; }
  void setName(const QString& value) { mName = value; }
  QString Description() const { return mDescription; }
  void setDescription(const QString& value) { mDescription = value; }
  vorlane::Examinors& Examinors() { return mExaminors; }
  const vorlane::Examinors& Examinors() const { return mExaminors; }
  IncItems& IncludeItems() { return mIncludeItems; }
  const IncItems& IncludeItems() const { return mIncludeItems; }
  // The display title: Name when it is not blank, else the date range, "(2004-01-01 and
  // 2004-03-31)", or the single date when both are equal. Reading it puts a reversed range in
  // order: FromDate and ToDate are exchanged when FromDate is the later.
  QString Caption();
  // FromDate and ToDate as "yyyy-MM-dd".
  QString FormatFrom() const;
  QString FormatTo() const;
  int Max() const { return mMax; }
  double FromDate() const { return mFromDate; }
  double ToDate() const { return mToDate; }
  // A DateFilterTypes value: none, transaction date or modification date.
  int DateFilter() const { return mDateFilter; }

  // Internal: set by SearchObject2s.Add, Copy, the database manager and the search console.
  void setIndex(int value) { mIndex = value; }
  void setID(int value) { mID = value; }
  void setMax(int value) { mMax = value; }
  void setFromDate(double value) { mFromDate = value; }
  void setToDate(double value) { mToDate = value; }
  void setDateFilter(int value) { mDateFilter = value; }

 private:
  int mIndex = -1;
  int mID = 0;
  QString mName;
  QString mDescription;
  vorlane::Examinors mExaminors;
  IncItems mIncludeItems;
  double mFromDate = 0.0;
  double mToDate = 0.0;
  int mDateFilter = 0;
  int mMax = 9000;
};

// Search definitions keyed by Name.
class SearchObject2s : public Collection<SearchObject2> {
 public:
  // Get-or-add by Name; a present definition is returned unchanged.
  SearchObject2* Add(const QString& Name);
};

// What a search goes by when its global rules have changed: each included request's search
// columns are emptied; a request without field rules then gets, while the global rules hold a
// rule, its search columns from Tags (AddSearchColumns). A request with field rules keeps none:
// its field rules decide alone. Without Tags every request is left without search columns.
void RebuildSearchColumns(SearchObject2& Search, const QBXMLTags* Tags);

}  // namespace vorlane
