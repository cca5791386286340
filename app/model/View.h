#pragma once

#include "app/model/Collection.h"
#include "app/model/QBXMLTag.h"

#include <QString>

namespace vorlane {

// One column candidate under edit, bound to a tag table row. Unprotected, every change of
// Sequence or Heading is written into the row at once; protected, it stays in the entry.
class ViewTag {
 public:
  bool Protect() const { return mProtect; }
  void setProtect(bool value) { mProtect = value; }
  int Sequence() const { return mSequence; }
  void setSequence(int value);
  QString Heading() const { return mHeading; }
  void setHeading(const QString& value);
  // The row's Level and TagName (0 and empty without a row).
  int Level() const;
  QString TagName() const;
  QBXMLTagPtr Tag() const { return mTag; }
  int Index() const { return mIndex; }

  // Internal: set by ViewTags. Setting a row takes its shown heading and its Sequence.
  void setTag(const QBXMLTagPtr& value);
  void setIndex(int value) { mIndex = value; }

 private:
  int mIndex = -1;
  QBXMLTagPtr mTag;
  QString mHeading;
  int mSequence = 0;
  bool mProtect = false;
};

// The column candidates of one request type, keyed by the rows' TagName.
class ViewTags : public Collection<ViewTag> {
 public:
  bool Protect() const { return mProtect; }
  // Also protects or unprotects every entry present; later entries take the list's flag.
  void setProtect(bool value);
  // True when at least one entry has Sequence 1 or more.
  bool IsSequenced() const;
  // Rebuilds the list in column order: the entries with Sequence 1 or more ascending, then,
  // when IncludeUnsequenced, the others. The entries are new objects numbered from 1, carrying
  // the old entries' Sequence and Heading. False, changing nothing, when the list is empty.
  bool Sort(bool IncludeUnsequenced);
  // Get-or-add by the row's TagName; nothing for no row.
  ViewTag* Add(const QBXMLTagPtr& Tag);

 private:
  bool mProtect = false;
};

// A request type's column layout under edit. Releasing the view clears its list.
class View {
 public:
  bool Protect() const { return mTags.Protect(); }
  void setProtect(bool value) { mTags.setProtect(value); }
  ViewTags& Tags() { return mTags; }
  const ViewTags& Tags() const { return mTags; }
  int RequestType() const { return mRequestType; }
  void setRequestType(int value) { mRequestType = value; }

 private:
  ViewTags mTags;
  int mRequestType = 0;
};

}  // namespace vorlane
