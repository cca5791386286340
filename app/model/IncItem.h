#pragma once

#include "app/model/Collection.h"
#include "app/model/DisplayColumn.h"
#include "app/model/FieldExaminors.h"
#include "app/model/SearchColumn.h"

#include <QString>

namespace vorlane {

class Examinors;
class QBXMLTags;

// One request type included in a search: its field rules, the columns it reads and shows,
// and, while the search runs, its run state.
class IncItem {
 public:
  // Copies Done, Message, Name, RequestType, Response and, deeply, the field rules, search
  // columns and display columns; Index is not copied. Direction 0 into Target, 1 from Target,
  // any other value does nothing.
  void Copy(IncItem& Target, int Direction);
  vorlane::FieldExaminors& FieldExaminors() { return mFieldExaminors; }
  const vorlane::FieldExaminors& FieldExaminors() const { return mFieldExaminors; }
  vorlane::SearchColumns& SearchColumns() { return mSearchColumns; }
  const vorlane::SearchColumns& SearchColumns() const { return mSearchColumns; }
  vorlane::DisplayColumns& DisplayColumns() { return mDisplayColumns; }
  const vorlane::DisplayColumns& DisplayColumns() const { return mDisplayColumns; }
  bool Done() const { return mDone; }
  QString Response() const { return mResponse; }
  QString Message() const { return mMessage; }
  int RequestType() const { return mRequestType; }
  int Index() const { return mIndex; }
  // The request type's query name: the item's key in IncItems.
  QString Name() const { return mName; }

  // Internal: Done, Response and Message are set by the results window as answers arrive; the
  // others by IncItems.Add and Copy.
  void setDone(bool value) { mDone = value; }
  void setResponse(const QString& value) { mResponse = value; }
  void setMessage(const QString& value) { mMessage = value; }
  // Also gives the display columns the request type.
  void setRequestType(int value);
  void setIndex(int value) { mIndex = value; }
  void setName(const QString& value) { mName = value; }

 private:
  QString mName;
  int mIndex = -1;
  int mRequestType = 0;
  QString mMessage;
  QString mResponse;
  bool mDone = false;
  vorlane::SearchColumns mSearchColumns;
  vorlane::FieldExaminors mFieldExaminors;
  vorlane::DisplayColumns mDisplayColumns;
};

// The request types included in a search, keyed by Name.
class IncItems : public Collection<IncItem> {
 public:
  // The first item of that request type, or nothing.
  IncItem* ItemByRequestType(int RequestType) const;
  // Clears the destination, then adds each source item by Name and RequestType and copies it
  // in. Direction 0 into Target, 1 from Target, any other value does nothing.
  void Copy(IncItems& Target, int Direction);
  // True when no item is still waiting for its answer (so also for an empty list).
  bool AllDone() const;
  // Get-or-add by Name; a present item is returned unchanged.
  IncItem* Add(const QString& Name, int RequestType);
};

// What an included request without field rules searches: adds to its search columns every row
// of Tags of its request type, in table order, whose data type the global rules refer to.
void AddSearchColumns(IncItem& Item, const Examinors& GlobalRules, const QBXMLTags& Tags);

}  // namespace vorlane
