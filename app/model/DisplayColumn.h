#pragma once

#include "app/model/Collection.h"
#include "app/model/QBXMLTag.h"

#include <QString>

namespace vorlane {

// One column of a request type's result list: a tag table row and its heading.
class DisplayColumn {
 public:
  // Copies Tag (the same row) and Heading; Direction 0 into Target, 1 from Target, any other
  // value does nothing.
  void Copy(DisplayColumn& Target, int Direction);
  int Index() const { return mIndex; }
  QBXMLTagPtr Tag() const { return mTag; }
  QString Heading() const { return mHeading; }
  // A blank value stands for the row's shown heading (nothing changes without a row).
  void setHeading(const QString& value);

  // Internal: set by DisplayColumns. A row given to a column with a blank heading also gives
  // the column the row's shown heading.
  void setIndex(int value) { mIndex = value; }
  void setTag(const QBXMLTagPtr& value);

 private:
  int mIndex = -1;
  QBXMLTagPtr mTag;
  QString mHeading;
};

// The columns of one request type's result list, in list order, keyed by the rows' TagName.
class DisplayColumns : public Collection<DisplayColumn> {
 public:
  int RequestType() const { return mRequestType; }
  // Clears the destination and adds each source column's row and heading in order;
  // RequestType is not copied. Direction 0 into Target, 1 from Target, other values do nothing.
  void Copy(DisplayColumns& Target, int Direction);
  // Get-or-add by the row's TagName: a new column takes the row, then Heading unless it is
  // blank; a present column is returned unchanged. Nothing for no row.
  DisplayColumn* Add(const QBXMLTagPtr& Tag, const QString& Heading);

  // Internal: set by the owning included request or per-request rule.
  void setRequestType(int value) { mRequestType = value; }

 private:
  int mRequestType = 0;
};

}  // namespace vorlane
