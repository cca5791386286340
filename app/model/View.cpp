/*
 * Keeps a view's editable column candidates in step with their tag table rows. Each ViewTag copies
 * its row's Sequence and shown heading when bound, and writes later changes back to the row unless
 * it is protected. ViewTags finds entries by the row's TagName. Sort rebuilds the list in column
 * order by re-adding values it snapshots first.
 */
#include "app/model/View.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vorlane {

// The row is written first, and only when the entry is unprotected and bound; the entry keeps the
// value in every case.
void ViewTag::setSequence(int value) {
  if (!mProtect && mTag) mTag->setSequence(value);
  mSequence = value;
}

void ViewTag::setHeading(const QString& value) {
  if (!mProtect && mTag) mTag->setUserHeading(value);
  mHeading = value;
}

int ViewTag::Level() const { return mTag ? mTag->Level() : 0; }

QString ViewTag::TagName() const { return mTag ? mTag->TagName() : QString(); }

// A null row unbinds the entry but leaves its last heading and Sequence in place.
void ViewTag::setTag(const QBXMLTagPtr& value) {
  mTag = value;
  if (!value) return;
  mHeading = value->UserHeading();
  mSequence = value->Sequence();
}

void ViewTags::setProtect(bool value) {
  mProtect = value;
  for (ViewTag* entry : *this) entry->setProtect(value);
}

bool ViewTags::IsSequenced() const {
  return std::any_of(begin(), end(), [](const ViewTag* entry) { return entry->Sequence() >= 1; });
}

bool ViewTags::Sort(bool IncludeUnsequenced) {
  if (Count() == 0) return false;

  struct Values {
    QBXMLTagPtr tag;
    int sequence;
    QString heading;
  };
  // Values are copied out before Clear empties the list. When IncludeUnsequenced is false, entries
  // below 1 never enter the work list, so they are dropped from the rebuilt list.
  std::vector<Values> work;
  for (const ViewTag* entry : *this) {
    if (IncludeUnsequenced || entry->Sequence() >= 1)
      work.push_back({entry->Tag(), entry->Sequence(), entry->Heading()});
  }
  // The layout's own exchange order: ascending by Sequence; entries of equal Sequence end in
  // the order this particular exchange gives (2, 1a, 1b, 0 ends 0, 1b, 1a, 2).
  for (size_t j = 0; j < work.size(); ++j) {
    for (size_t k = 0; k < work.size(); ++k) {
      if (work[k].sequence > work[j].sequence) std::swap(work[k], work[j]);
    }
  }

  Clear();
  const auto readd = [this](const Values& values) {
    ViewTag* entry = Add(values.tag);
    entry->setSequence(values.sequence);
    entry->setHeading(values.heading);
  };
  // After the ascending pass the unsequenced entries sit first, so two passes move them to the
  // end: Sequences 0, 2, 1 sort to 0, 1, 2 and are re-added as 1, 2, 0.
  for (const Values& values : work) {
    if (values.sequence >= 1) readd(values);
  }
  for (const Values& values : work) {
    if (values.sequence < 1) readd(values);
  }
  return true;
}

// Re-adding through Add gives each entry the list's protect flag, so an unprotected entry writes
// its Sequence and Heading back into its row during Sort.
ViewTag* ViewTags::Add(const QBXMLTagPtr& Tag) {
  if (!Tag) return nullptr;
  if (ViewTag* present = Item(Tag->TagName())) return present;
  auto entry = std::make_unique<ViewTag>();
  entry->setTag(Tag);
  entry->setProtect(mProtect);
  entry->setIndex(NextIndex());
  return Append(std::move(entry), Tag->TagName());
}

}  // namespace vorlane
