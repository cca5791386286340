#pragma once

// The values a user types for a rule: one value (CompareData), the values of "Is In"
// (CompareList) and the bounds of "Between" (CompareRange).

#include "app/model/Collection.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace vorlane {

// One comparison value: stored as given (empty, a text or a number) and read by its type,
// 64 (number) or 128 (text). Every type code given is normalised: 64, 65, 74, 75 and 76 become
// 64, every other code 128.
class CompareData {
 public:
  static int NormalType(int typeOfData);

  // Empties the value; the type and Index stay.
  void Clear() { mValue = QVariant(); }
  // False for an empty value or a text of spaces only; a number, 0 included, is data.
  bool ContainsData() const;
  // Direction 0 gives Target this type and this stored value, unconverted; 1 takes Target's
  // type and Target's Value as its getter reads it. Index is never copied; any other Direction
  // does nothing.
  void Copy(CompareData& Target, int Direction);
  int TypeOfData() const { return mTypeOfData; }
  void setTypeOfData(int value) { mTypeOfData = NormalType(value); }
  // The insertion number its CompareList gave it; -1 outside a list.
  int Index() const { return mIndex; }
  // Type 128: the value as text (a number in its ordinary form, empty as ""). Type 64: a double,
  // the leading number of the value's text (so an empty value reads 0).
  QVariant Value() const;
  // The value read as text, and read as a number, whatever the type.
  QString TextValue() const;
  double NumberValue() const;

  // Internal: set by CompareList, the editors and the database manager. The value is stored
  // unchanged.
  void setIndex(int value) { mIndex = value; }
  void setValue(const QVariant& value) { mValue = value; }

 private:
  friend class CompareRange;

  int mIndex = -1;
  QVariant mValue;
  int mTypeOfData = 128;
};

// The values of an "Is In" rule, in the order added, without keys. Each value takes the
// list's type and the next insertion number.
class CompareList : public QObject, public Collection<CompareData> {
  Q_OBJECT

 public:
  explicit CompareList(QObject* parent = nullptr) : QObject(parent), Collection(Keying::Unkeyed) {}

  // True as soon as one value holds data.
  bool ContainsData() const;
  // True as soon as one value, read by its type, equals Value: texts ignoring letter case,
  // numbers numerically; a text never equals a number.
  bool IsIn(const QVariant& Value) const;
  int TypeOfData() const { return mTypeOfData; }
  // Sets the list's type and every value's.
  void setTypeOfData(int value);
  // Direction 0 clears Target, gives it this list's type and adds each value as read here;
  // 1 does the same from Target into this list. Any other Direction does nothing.
  void Copy(CompareList& Target, int Direction);
  // Appends a new value (stored unchanged, equal values are not merged), then raises Added.
  CompareData* Add(const QVariant& Value);
  // Removing the value at the last position gives its insertion number back, so the next Add
  // reuses it; a miss removes nothing and changes nothing.
  void Remove(int position);
  void Remove(const QString& key) { Collection::Remove(key); }

 signals:
  // A value was appended with this insertion number.
  void Added(int Index);

 private:
  int mTypeOfData = 128;
};

// The two bounds of a "Between" rule, number typed at first. The bounds are the same objects
// for the range's whole life.
class CompareRange {
 public:
  CompareRange();

  void Clear();
  // True when either bound holds data.
  bool ContainsData() const;
  // Whether Value lies between the bounds, both included. Bounds given the wrong way round are
  // exchanged in place first (stored values and types, unconverted, so an empty bound stays
  // empty). Numbers compare numerically; when a bound is typed as text, texts compare by
  // character codes, case-sensitive.
  bool IsBetween(const QVariant& Value);
  // The type of A; setting it types both bounds.
  int TypeOfData() const { return mA.TypeOfData(); }
  void setTypeOfData(int value);
  // Direction 0 copies both bounds into Target's (direction 0); 1 copies them from Target's
  // (direction 1). Any other Direction does nothing.
  void Copy(CompareRange& Target, int Direction);
  // Nothing numbers a range: it reads 0.
  int Index() const { return mIndex; }
  CompareData& A() { return mA; }
  const CompareData& A() const { return mA; }
  CompareData& B() { return mB; }
  const CompareData& B() const { return mB; }

  // Internal.
  void setIndex(int value) { mIndex = value; }

 private:
  CompareData mA;
  CompareData mB;
  int mIndex = 0;
};

}  // namespace vorlane
