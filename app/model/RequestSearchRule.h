#pragma once

#include "app/model/Collection.h"
#include "app/model/DisplayColumn.h"
#include "app/model/FieldExaminors.h"

#include <QString>

namespace vorlane {

class AppContext;

// What the search console keeps for one request type: its field rules, the display columns of
// a search with it, and the default columns as the tag table orders them.
class RequestSearchRule {
 public:
  // The context supplies the request vocabulary (for Name) and the tag table (for the default
  // columns); either may be missing.
  explicit RequestSearchRule(const AppContext* context = nullptr) : mContext(context) {}

  // Back to no field rules and the default columns.
  void Reset();
  // Back to the default columns only: they are copied into the display columns.
  void ResetDisplayColumns();
  int Index() const { return mIndex; }
  // The request type's query name, following RequestType.
  QString Name() const { return mName; }
  int RequestType() const { return mRequestType; }
  vorlane::FieldExaminors& FieldExaminors() { return mFieldExaminors; }
  const vorlane::FieldExaminors& FieldExaminors() const { return mFieldExaminors; }
  vorlane::DisplayColumns& DisplayColumns() { return mDisplayColumns; }
  const vorlane::DisplayColumns& DisplayColumns() const { return mDisplayColumns; }
  const vorlane::DisplayColumns& DefaultColumns() const { return mDefaultColumns; }

  // Internal: set by RequestSearchRules.
  void setIndex(int value) { mIndex = value; }
  // Stores the request type, takes its query name from the vocabulary and rebuilds the default
  // and display columns from the tag table's rows of that type with Sequence 1 or more, in
  // column order. Without a vocabulary Name stays; without a tag table the columns stay.
  void setRequestType(int value);

 private:
  const AppContext* mContext;
  int mIndex = -1;
  QString mName;
  int mRequestType = 0;
  vorlane::FieldExaminors mFieldExaminors;
  vorlane::DisplayColumns mDisplayColumns;
  vorlane::DisplayColumns mDefaultColumns;
};

// The per-request rules of the search console, keyed by the request types' query names.
class RequestSearchRules : public Collection<RequestSearchRule> {
 public:
  explicit RequestSearchRules(const AppContext* context = nullptr) : mContext(context) {}

  // Get-or-add by the request type's query name; nothing without a request vocabulary.
  RequestSearchRule* Add(int RequestType);

 private:
  const AppContext* mContext;
};

}  // namespace vorlane
