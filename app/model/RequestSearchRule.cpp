/*
 * Builds the search console's per-request state. When its request type is set, a rule takes its
 * query name and default columns from the application context; Reset and ResetDisplayColumns
 * restore the display columns from those defaults. RequestSearchRules keys rules by query name, so
 * it cannot add any without a vocabulary.
 */
#include "app/model/RequestSearchRule.h"

#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "app/model/View.h"
#include "kordocs/EnumStrings.h"

namespace vorlane {

namespace {
QString queryName(const kordocs::EnumStrings& vocabulary, int requestType) {
  return vocabulary.QueryName(static_cast<kordocs::RequestTypes>(requestType));
}
}  // namespace

void RequestSearchRule::Reset() {
  // Removes every group of field rules; the display columns are then restored separately.
  mFieldExaminors.Clear();
  ResetDisplayColumns();
}

void RequestSearchRule::ResetDisplayColumns() { mDefaultColumns.Copy(mDisplayColumns, 0); }

void RequestSearchRule::setRequestType(int value) {
  mRequestType = value;
  const kordocs::EnumStrings* vocabulary = mContext ? mContext->enumStrings() : nullptr;
  if (vocabulary) mName = queryName(*vocabulary, value);
  // Both column lists get the request type even when no tag table follows, so they carry the
  // rule's type.
  mDefaultColumns.setRequestType(value);
  mDisplayColumns.setRequestType(value);

  const QBXMLTags* tagTable = mContext ? mContext->tagTable() : nullptr;
  if (!tagTable) return;
  // Sorted in a protected list, so the shared rows stay exactly as they are.
  ViewTags sequenced;
  sequenced.setProtect(true);
  for (const QBXMLTagPtr& row : *tagTable) {
    if (row->Code() == value && row->Sequence() >= 1) sequenced.Add(row);
  }
  sequenced.Sort(false);
  // The defaults are rebuilt from scratch and then overwrite the display columns, so a change of
  // request type discards any chosen display columns.
  mDefaultColumns.Clear();
  for (const ViewTag* entry : sequenced) mDefaultColumns.Add(entry->Tag(), QString());
  mDefaultColumns.Copy(mDisplayColumns, 0);
}

RequestSearchRule* RequestSearchRules::Add(int RequestType) {
  const kordocs::EnumStrings* vocabulary = mContext ? mContext->enumStrings() : nullptr;
  if (!vocabulary) return nullptr;
  const QString name = queryName(*vocabulary, RequestType);
  if (RequestSearchRule* present = Item(name)) return present;
  auto rule = std::make_unique<RequestSearchRule>(mContext);
  // The request type is set before the index; it relies on the context given to the constructor
  // for both the name and the columns.
  rule->setRequestType(RequestType);
  rule->setIndex(NextIndex());
  return Append(std::move(rule), name);
}

}  // namespace vorlane
