#include "app/model/RefDataTypes.h"

#include "kordocs/EnumStrings.h"

namespace vorlane {

namespace {
// The names are the request vocabulary's fixed table, which depends on no state of it.
QString nameOf(int dataType) {
  return kordocs::EnumStrings().DataType(static_cast<kordocs::QBXMLDataTypes>(dataType));
}
}  // namespace

void RefDataType::setDataType(int value) {
  mDataType = value;
  mText = nameOf(value);
}

RefDataType* RefDataTypes::Add(int DataType) {
  const QString name = nameOf(DataType);
  if (RefDataType* present = Item(name)) return present;
  auto entry = std::make_unique<RefDataType>();
  entry->setDataType(DataType);
  entry->setIndex(NextIndex());
  return Append(std::move(entry), name);
}

}  // namespace vorlane
