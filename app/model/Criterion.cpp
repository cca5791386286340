/*
 * Tests record values against data-type rules. Each rule derives from its comparison type the set
 * of qbXML data types it covers, looks up a value's data type name in that set, and compares the
 * value numerically or as text by its operator. Criteria combines the rules as an AND group,
 * skipping excluded rules and ignoring rules that do not apply to the value.
 */
#include "app/model/Criterion.h"

#include "app/model/Text.h"
#include "korcom01/Enums.h"
#include "kordocs/Enums.h"

namespace vorlane {

using namespace korcom01;
using namespace kordocs;

// --- Criterion -----------------------------------------------------------------------------------

bool Criterion::ReferencesDataType(const QString& Name) const {
  return mDataTypes.Item(Name) != nullptr;
}

int Criterion::Compare(const QString& Value, const QString& DataTypeName) {
  if (mResult == DoNotTest) return DoNotTest;
  // Reset before the lookup, so a value whose data type the rule does not cover leaves UnTested
  // stored as well as returned.
  mResult = UnTested;
  // A record's values come in runs of one data type: the last lookup is kept.
  if (!mLastTypeKnown || DataTypeName != mLastTypeName) {
    mLastType = mDataTypes.Item(DataTypeName);
    mLastTypeName = DataTypeName;
    mLastTypeKnown = true;
  }
  const RefDataType* type = mLastType;
  if (!type) return mResult;

  bool passed = false;
  switch (type->DataType()) {
    case qbxAMOUNT:
    case qbxFLOAT:
    case qbxINT:
    case qbxPERCENT:
    case qbxPRICE:
    case qbxQUANTITY: passed = PassesNumber(mOperand, LeadingNumber(Value)); break;
    case qbxSTRING: passed = PassesText(mOperand, Value, Qt::CaseInsensitive); break;
    default: break;
  }
  mResult = passed ? Passed : Failed;
  return mResult;
}

bool Criterion::ContainsData() const { return ValuesContainData(mOperand, mDataType == tctTEXT); }

void Criterion::Copy(Criterion& Target, int Direction) {
  if (&Target == this || (Direction != 0 && Direction != 1)) return;
  const Criterion& source = Direction == 0 ? *this : Target;
  Criterion& destination = Direction == 0 ? Target : *this;
  destination.mAndOr = source.mAndOr;
  destination.mOperand = source.mOperand;
  // setDataType rebuilds the covered data types and drops the cached lookup, rather than copying
  // them.
  destination.setDataType(source.mDataType);
  // CopyValues gets the original Target and Direction, so it resolves source and destination the
  // same way as above.
  CopyValues(Target, Direction);
}

void Criterion::setDataType(int value) {
  mDataType = value;
  mDataTypes.Clear();
  // The cached entry points into mDataTypes, which was just cleared, so the next Compare must look
  // the name up again.
  mLastTypeKnown = false;
  auto coverIf = [this](bool covered, int qbxmlType) {
    if (covered) mDataTypes.Add(qbxmlType);
  };
  // For example, tctNUMBER adds amount, percent, price and quantity, while tctPRICE adds only
  // price.
  coverIf(value == tctNUMBER || value == tctAMOUNT, qbxAMOUNT);
  coverIf(value == tctNUMBER || value == tctPERCENT, qbxPERCENT);
  coverIf(value == tctNUMBER || value == tctPRICE, qbxPRICE);
  coverIf(value == tctNUMBER || value == tctQUANTITY, qbxQUANTITY);
  coverIf(value == tctTEXT, qbxSTRING);
}

// --- Criteria ------------------------------------------------------------------------------------

bool Criteria::ContainsData() const {
  for (const Criterion* criterion : *this) {
    if (criterion->ContainsData()) return true;
  }
  return false;
}

bool Criteria::ReferencesDataType(const QString& Name) const {
  for (const Criterion* criterion : *this) {
    if (criterion->ReferencesDataType(Name)) return true;
  }
  return false;
}

void Criteria::ResetResults() {
  for (Criterion* criterion : *this) criterion->setResult(UnTested);
}

int Criteria::Compare(const QString& Value, const QString& DataTypeName) {
  bool anyPassed = false;
  for (Criterion* criterion : *this) {
    if (criterion->Result() == DoNotTest) continue;
    const int result = criterion->Compare(Value, DataTypeName);
    if (result == Failed) return Failed;
    // An UnTested result neither fails nor passes the group: an amount value tested against a
    // price rule and an amount rule passes when the amount rule passes.
    if (result == Passed) anyPassed = true;
  }
  return anyPassed ? Passed : Failed;
}

void Criteria::Copy(Criteria& Target, int Direction) {
  CopyCollection(*this, Target, Direction, [](Criteria& destination, Criterion* criterion) {
    // Each copy is made by Add with the source's operator and type, then filled by a direction-0
    // copy that also brings AndOr and the values; Index comes from the destination's counter.
    criterion->Copy(*destination.Add(criterion->Operand(), criterion->DataType()), 0);
  });
}

Criterion* Criteria::Add(int Operand, int DataType) {
  auto criterion = std::make_unique<Criterion>();
  criterion->setOperand(Operand);
  criterion->setDataType(DataType);
  criterion->setIndex(NextIndex());
  return Append(std::move(criterion));
}

}  // namespace vorlane
