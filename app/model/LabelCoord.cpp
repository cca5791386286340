/*
 * Records where each named part of a criteria editor row lies. It makes one entry per name and
 * overwrites Left and Width when the name comes back.
 */
#include "app/model/LabelCoord.h"

namespace vorlane {

LabelCoord* LabelCoords::Add(const QString& Name, int Left, int Width) {
  if (LabelCoord* present = Item(Name)) {
    present->setLeft(Left);
    present->setWidth(Width);
    return present;
  }
  auto coord = std::make_unique<LabelCoord>();
  coord->setName(Name);
  coord->setLeft(Left);
  coord->setWidth(Width);
  coord->setIndex(NextIndex());
  return Append(std::move(coord), Name);
}

}  // namespace vorlane
