#pragma once

#include "app/model/Collection.h"
#include "app/model/QBXMLTag.h"

#include <QString>

namespace vorlane {

// An element of a returned record whose values the global rules test.
class SearchColumn {
 public:
  // Copies Column (the same row) and ElementName; Direction 0 into Target, 1 from Target,
  // any other value does nothing.
  void Copy(SearchColumn& Target, int Direction);
  // The bare element name of the row's path ("//AccountRet/ParentRef/FullName" gives
  // "FullName"); the rules test every element of a record bearing it, at any depth.
  QString ElementName() const { return mElementName; }
  int Index() const { return mIndex; }
  QBXMLTagPtr Column() const { return mColumn; }

  // Internal: set by SearchColumns. Setting no row leaves ElementName as it was.
  void setIndex(int value) { mIndex = value; }
  void setColumn(const QBXMLTagPtr& value);

 private:
  int mIndex = -1;
  QBXMLTagPtr mColumn;
  QString mElementName;
};

// The search columns of one included request, keyed by the rows' TagName.
class SearchColumns : public Collection<SearchColumn> {
 public:
  // Clears the destination and adds each source column's row in order; Direction 0 into
  // Target, 1 from Target, any other value does nothing.
  void Copy(SearchColumns& Target, int Direction);
  // Get-or-add by the row's TagName; nothing for no row.
  SearchColumn* Add(const QBXMLTagPtr& Column);
};

}  // namespace vorlane
