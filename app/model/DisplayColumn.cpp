/*
 * Builds the column list of a request type's result view, keyed by tag name. Each column shares
 * its tag row and falls back to that row's user heading when it is given no heading of its own.
 */
#include "app/model/DisplayColumn.h"

#include "app/model/Text.h"

namespace vorlane {

void DisplayColumn::Copy(DisplayColumn& Target, int Direction) {
  const auto [source, destination] = CopyEnds(*this, Target, Direction);
  if (!source) return;
  // The tag pointer itself is copied, so both columns refer to the same row.
  destination->mTag = source->mTag;
  destination->mHeading = source->mHeading;
}

void DisplayColumn::setHeading(const QString& value) {
  if (!IsBlank(value)) {
    mHeading = value;
  } else if (mTag) {
    mHeading = mTag->UserHeading();
  }
}

void DisplayColumn::setTag(const QBXMLTagPtr& value) {
  mTag = value;
  if (value && IsBlank(mHeading)) mHeading = value->UserHeading();
}

void DisplayColumns::Copy(DisplayColumns& Target, int Direction) {
  CopyCollection(*this, Target, Direction,
                 [](DisplayColumns& destination, const DisplayColumn* column) {
                   destination.Add(column->Tag(), column->Heading());
                 });
}

DisplayColumn* DisplayColumns::Add(const QBXMLTagPtr& Tag, const QString& Heading) {
  if (!Tag) return nullptr;
  if (DisplayColumn* present = Item(Tag->TagName())) return present;
  auto column = std::make_unique<DisplayColumn>();
  column->setTag(Tag);
  // The heading is set after the tag, so a blank Heading keeps the row heading that setTag filled
  // in.
  if (!IsBlank(Heading)) column->setHeading(Heading);
  column->setIndex(NextIndex());
  return Append(std::move(column), Tag->TagName());
}

}  // namespace vorlane
