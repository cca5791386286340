/*
 * Resets, copies and captions a search definition, keeps a keyed list of definitions, and rebuilds
 * each included request's search columns after the global rules change.
 */
#include "app/model/SearchObject2.h"

#include "app/model/AutomationDate.h"
#include "app/model/Text.h"

#include <utility>

namespace vorlane {

void SearchObject2::Clear() {
  mID = 0;
  mName.clear();
  mDescription.clear();
  mExaminors.Clear();
  for (IncItem* item : mIncludeItems) {
    item->FieldExaminors().Clear();
    item->DisplayColumns().Clear();
  }
}

void SearchObject2::Copy(SearchObject2& Target, int Direction) {
  // CopyEnds picks which object is read and which is written from Direction; it gives a null
  // source for any other value.
  const auto [source, destination] = CopyEnds(*this, Target, Direction);
  if (!source) return;
  destination->mID = source->mID;
  destination->mName = source->mName;
  destination->mDescription = source->mDescription;
  destination->mDateFilter = source->mDateFilter;
  destination->mFromDate = source->mFromDate;
  destination->mToDate = source->mToDate;
  destination->mMax = source->mMax;
  // Direction 0 here because source and destination are already resolved above.
  source->mExaminors.Copy(destination->mExaminors, 0);
  source->mIncludeItems.Copy(destination->mIncludeItems, 0);
}

QString SearchObject2::Caption() {
  // A non-blank name returns before the swap, so a reversed date range stays reversed in that
  // case.
  if (!IsBlank(mName)) return mName;
  if (mFromDate > mToDate) std::swap(mFromDate, mToDate);
  if (mFromDate == mToDate) return FormatFrom();
  return QStringLiteral("(") + FormatFrom() + QStringLiteral(" and ") + FormatTo() +
         QStringLiteral(")");
}

QString SearchObject2::FormatFrom() const { return FormatAutomationDate(mFromDate); }

QString SearchObject2::FormatTo() const { return FormatAutomationDate(mToDate); }

SearchObject2* SearchObject2s::Add(const QString& Name) {
  if (SearchObject2* present = Item(Name)) return present;
  auto search = std::make_unique<SearchObject2>();
  search->setName(Name);
  // The index is taken from the collection before the new entry is appended.
  search->setIndex(NextIndex());
  return Append(std::move(search), Name);
}

void RebuildSearchColumns(SearchObject2& Search, const QBXMLTags* Tags) {
  // Evaluated once, so every included request is judged against the same state of the global
  // rules.
  const bool globalRules = Search.Examinors().ContainsData();
  for (IncItem* item : Search.IncludeItems()) {
    // Columns are cleared even when Tags is null or no global rule holds data, so stale columns
    // never survive a rebuild.
    item->SearchColumns().Clear();
    if (Tags && globalRules && !item->FieldExaminors().ContainsData())
      AddSearchColumns(*item, Search.Examinors(), *Tags);
  }
}

}  // namespace vorlane
