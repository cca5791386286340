/*
 * Holds the typed values that rules compare with: one value, an ordered list for Is In, and two
 * bounds for Between. A value is stored unchanged and converted only when it is read, by its
 * normalised type: number types read as a double, all others as text. The list and the range hand
 * data checks, typing and copying to their member values. The local helpers compare two QVariants
 * numerically only when both hold numeric meta types.
 */
#include "app/model/CompareData.h"

#include "app/model/Text.h"
#include "korcom01/Enums.h"

#include <utility>

namespace vorlane {

namespace {

// Only these numeric meta types count as numbers, so a QString holding digits does not, and "5"
// and 5 are treated as different kinds.
bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
  }
}

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

double numberOf(const QVariant& value) {
  return isNumber(value) ? value.toDouble() : LeadingNumber(value.toString());
}

// Equality of two values read by their types.
bool equal(const QVariant& a, const QVariant& b) {
  if (isText(a) && isText(b)) return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
  if (isNumber(a) && isNumber(b)) return a.toDouble() == b.toDouble();
  return false;
}

// a > b: numerically when both are numbers, else by the character codes of their texts.
bool greater(const QVariant& a, const QVariant& b) {
  if (isNumber(a) && isNumber(b)) return a.toDouble() > b.toDouble();
  // Mixed or text pairs compare their string forms by code point, so when a number meets a text,
  // the number's text form is what gets ordered.
  return a.toString() > b.toString();
}

}  // namespace

// --- CompareData ---------------------------------------------------------------------------------

int CompareData::NormalType(int typeOfData) {
  switch (typeOfData) {
    case korcom01::tctNUMBER:
    case korcom01::tctAMOUNT:
    case korcom01::tctPERCENT:
    case korcom01::tctPRICE:
    case korcom01::tctQUANTITY: return korcom01::tctNUMBER;
    default: return korcom01::tctTEXT;
  }
}

bool CompareData::ContainsData() const {
  if (!mValue.isValid()) return false;
  return !isText(mValue) || !IsBlank(mValue.toString());
}

// Direction 1 copies through Target.Value(), so the stored value becomes the converted read form
// (a double for type 64); direction 0 copies the raw variant.
void CompareData::Copy(CompareData& Target, int Direction) {
  if (Direction == 0) {
    Target.mTypeOfData = mTypeOfData;
    Target.mValue = mValue;
  } else if (Direction == 1) {
    mTypeOfData = Target.mTypeOfData;
    mValue = Target.Value();
  }
}

QVariant CompareData::Value() const {
  return mTypeOfData == korcom01::tctNUMBER ? QVariant(NumberValue()) : QVariant(TextValue());
}

QString CompareData::TextValue() const { return mValue.toString(); }

double CompareData::NumberValue() const { return numberOf(mValue); }

// --- CompareList ---------------------------------------------------------------------------------

bool CompareList::ContainsData() const {
  for (const CompareData* value : *this) {
    if (value->ContainsData()) return true;
  }
  return false;
}

bool CompareList::IsIn(const QVariant& Value) const {
  for (const CompareData* value : *this) {
    // Each member is read through Value(), so in a number-typed list a QString argument never
    // matches, because equal rejects text against a number.
    if (equal(value->Value(), Value)) return true;
  }
  return false;
}

void CompareList::setTypeOfData(int value) {
  mTypeOfData = CompareData::NormalType(value);
  for (CompareData* member : *this) member->setTypeOfData(value);
}

void CompareList::Copy(CompareList& Target, int Direction) {
  const auto [source, destination] = CopyEnds(*this, Target, Direction);
  if (!source) return;
  destination->Clear();
  destination->mTypeOfData = source->mTypeOfData;
  // Values are added as the source reads them, so Target gets converted values, fresh insertion
  // numbers and one Added signal per value.
  for (const CompareData* value : *source) destination->Add(value->Value());
}

CompareData* CompareList::Add(const QVariant& Value) {
  auto member = std::make_unique<CompareData>();
  member->setIndex(NextIndex());
  member->setValue(Value);
  member->setTypeOfData(mTypeOfData);
  CompareData* added = Append(std::move(member));
  emit Added(added->Index());
  return added;
}

void CompareList::Remove(int position) {
  if (position < 1 || position > Count()) return;
  // Whether the position is the last one must be read before Collection::Remove changes Count;
  // removing a middle value leaves the counter alone.
  const bool last = position == Count();
  Collection::Remove(position);
  if (last) LowerCounter();
}

// --- CompareRange --------------------------------------------------------------------------------

CompareRange::CompareRange() { setTypeOfData(64); }

void CompareRange::Clear() {
  mA.Clear();
  mB.Clear();
}

bool CompareRange::ContainsData() const { return mA.ContainsData() || mB.ContainsData(); }

bool CompareRange::IsBetween(const QVariant& Value) {
  QVariant low = mA.Value();
  QVariant high = mB.Value();
  // Bounds given high-to-low are swapped in storage, so later calls find them in order; for
  // example, number bounds 10 and 2 become 2 and 10, and a Value of 5 then lies between.
  if (greater(low, high)) {
    std::swap(mA.mValue, mB.mValue);
    std::swap(mA.mTypeOfData, mB.mTypeOfData);
    std::swap(low, high);
  }
  // Value is read the way each bound is typed.
  auto asBound = [&Value](const QVariant& bound) {
    // Value is converted to each bound's kind: read by numberOf against a number bound, and as its
    // string against a text bound, so greater compares like with like.
    return isNumber(bound) ? QVariant(numberOf(Value)) : QVariant(Value.toString());
  };
  return !greater(low, asBound(low)) && !greater(asBound(high), high);
}

void CompareRange::setTypeOfData(int value) {
  mA.setTypeOfData(value);
  mB.setTypeOfData(value);
}

void CompareRange::Copy(CompareRange& Target, int Direction) {
  if (Direction != 0 && Direction != 1) return;
  mA.Copy(Target.mA, Direction);
  mB.Copy(Target.mB, Direction);
}

}  // namespace vorlane
