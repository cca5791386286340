#pragma once

// The qbXML data types that a rule can test, keyed by their names.

#include "app/model/Collection.h"

#include <QString>

namespace vorlane {

// One qbXML data type: its QBXMLDataTypes code and the request vocabulary's name for it
// ("AMTTYPE" for 65, "STRTYPE" for 141).
class RefDataType {
 public:
  int Index() const { return mIndex; }
  int DataType() const { return mDataType; }
  // Also takes the code's name; a code without a name gets the empty text.
  void setDataType(int value);
  QString Text() const { return mText; }

  // Internal: set by RefDataTypes.
  void setIndex(int value) { mIndex = value; }

 private:
  int mIndex = -1;
  int mDataType = 0;
  QString mText;
};

// Data types keyed by Text (case-blind).
class RefDataTypes : public Collection<RefDataType> {
 public:
  // Get-or-add by the code's name; a present entry is returned unchanged.
  RefDataType* Add(int DataType);
};

}  // namespace vorlane
