/*
 * Keeps the per-request-type state of a search. IncItems adds items by query name, Copy duplicates
 * them with their rule and column collections, and AllDone reports when every item is marked done.
 * AddSearchColumns picks an item's search columns from the tag table.
 */
#include "app/model/IncItem.h"

#include "app/model/Examinors.h"
#include "app/model/QBXMLTag.h"

#include <algorithm>

namespace vorlane {

void IncItem::Copy(IncItem& Target, int Direction) {
  // CopyEnds orders the two items by Direction; it yields no source for any other Direction, and
  // then nothing is copied.
  const auto [source, destination] = CopyEnds(*this, Target, Direction);
  if (!source) return;
  destination->setDone(source->mDone);
  destination->setMessage(source->mMessage);
  destination->setName(source->mName);
  // Goes through the setter rather than the field, so the destination's display columns get the
  // request type before they are copied over.
  destination->setRequestType(source->mRequestType);
  destination->setResponse(source->mResponse);
  // The nested copies always use direction 0, because source and destination are already ordered.
  source->mFieldExaminors.Copy(destination->mFieldExaminors, 0);
  source->mSearchColumns.Copy(destination->mSearchColumns, 0);
  source->mDisplayColumns.Copy(destination->mDisplayColumns, 0);
}

void IncItem::setRequestType(int value) {
  mRequestType = value;
  mDisplayColumns.setRequestType(value);
}

IncItem* IncItems::ItemByRequestType(int RequestType) const {
  for (IncItem* item : *this) {
    if (item->RequestType() == RequestType) return item;
  }
  return nullptr;
}

void IncItems::Copy(IncItems& Target, int Direction) {
  CopyCollection(*this, Target, Direction, [](IncItems& destination, IncItem* item) {
    item->Copy(*destination.Add(item->Name(), item->RequestType()), 0);
  });
}

bool IncItems::AllDone() const {
  return std::all_of(begin(), end(), [](const IncItem* item) { return item->Done(); });
}

IncItem* IncItems::Add(const QString& Name, int RequestType) {
  // An existing name keeps its own RequestType, even when the argument differs.
  if (IncItem* present = Item(Name)) return present;
  auto item = std::make_unique<IncItem>();
  item->setName(Name);
  item->setRequestType(RequestType);
  item->setIndex(NextIndex());
  return Append(std::move(item), Name);
}

void AddSearchColumns(IncItem& Item, const Examinors& GlobalRules, const QBXMLTags& Tags) {
  // A row is added only when both its request code matches and the global rules refer to its data
  // type; the shared row itself is stored, not a copy.
  for (const QBXMLTagPtr& row : Tags)
    if (row->Code() == Item.RequestType() && GlobalRules.ReferencesDataType(row->DataType()))
      Item.SearchColumns().Add(row);
}

}  // namespace vorlane
