/*
 * Holds qbXML request names and derives each response name by replacing the last two characters
 * with "Rs".
 */
#include "app/model/QBXMLRef.h"

#include "app/model/Text.h"

namespace vorlane {

QString QBXMLRef::ResponseName() const {
  if (mName.size() < 2) return QString();
  return mName.chopped(2) + QStringLiteral("Rs");
}

QBXMLRef* QBXMLRefs::Add(const QString& Name) {
  // Blank names are refused before the lookup, so they never become keys.
  if (IsBlank(Name)) return nullptr;
  if (QBXMLRef* present = Item(Name)) return present;
  auto ref = std::make_unique<QBXMLRef>();
  ref->setName(Name);
  ref->setIndex(NextIndex());
  return Append(std::move(ref), Name);
}

}  // namespace vorlane
