#pragma once

#include "app/model/Collection.h"

#include <QString>

namespace vorlane {

// Where one named part of a criteria editor row lies: its left position and width.
class LabelCoord {
 public:
  int Index() const { return mIndex; }
  int Width() const { return mWidth; }
  int Left() const { return mLeft; }
  QString Name() const { return mName; }

  // Internal: set by LabelCoords.
  void setIndex(int value) { mIndex = value; }
  void setWidth(int value) { mWidth = value; }
  void setLeft(int value) { mLeft = value; }
  void setName(const QString& value) { mName = value; }

 private:
  int mIndex = -1;
  int mWidth = 0;
  int mLeft = 0;
  QString mName;
};

// Label coordinates keyed by part name. Unlike the other keyed collections, Add on a present
// name updates that entry's Left and Width.
class LabelCoords : public Collection<LabelCoord> {
 public:
  LabelCoord* Add(const QString& Name, int Left, int Width);
};

}  // namespace vorlane
