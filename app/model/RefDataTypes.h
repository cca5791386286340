#pragma once

// The qbXML data types that a rule can test, keyed by their names.
//
// Only the slot the application context keeps is here; the criteria engine completes these
// classes (RefDataType's DataType and Text, RefDataTypes.Add by data type code).

#include "app/model/Collection.h"

namespace vorlane {

class RefDataType {
 public:
  int Index() const { return mIndex; }

 private:
  int mIndex = -1;
};

class RefDataTypes : public Collection<RefDataType> {};

}  // namespace vorlane
