#pragma once

#include "app/model/Collection.h"

#include <QString>

namespace vorlane {

// A qbXML request element name with its matching response name.
class QBXMLRef {
 public:
  // Name without its last two characters, followed by "Rs" ("InvoiceQueryRq" gives
  // "InvoiceQueryRs"); empty for a name shorter than two characters.
  QString ResponseName() const;
  int Index() const { return mIndex; }
  QString Name() const { return mName; }

  // Internal: set by QBXMLRefs.
  void setIndex(int value) { mIndex = value; }
  void setName(const QString& value) { mName = value; }

 private:
  int mIndex = -1;
  QString mName;
};

class QBXMLRefs : public Collection<QBXMLRef> {
 public:
  // Get-or-add by Name; a blank name adds nothing and gives nothing.
  QBXMLRef* Add(const QString& Name);
};

}  // namespace vorlane
