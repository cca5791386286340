/*
 * Tests a record's XML against per-field rules. Each rule selects the elements named by its
 * field's tag, evaluates every non-blank text by the field's qbXML data type and operator, and
 * stops at the first pass. FieldCriteria ANDs the rules and keys them by tag name, so one field
 * holds one rule. Each rule caches its compiled record path and rebuilds it when the field's tag
 * name changes.
 */
#include "app/model/FieldCriterion.h"

#include "app/model/Text.h"
#include "korcom01/Enums.h"
#include "korcom01/ToolBox.h"
#include "kordocs/Enums.h"

#include <cmath>

namespace vorlane {

using namespace korcom01;
using kordocs::qbxAMOUNT;
using kordocs::qbxBOOL;
using kordocs::qbxFLOAT;
using kordocs::qbxINT;
using kordocs::qbxPERCENT;
using kordocs::qbxPRICE;
using kordocs::qbxQUANTITY;
using kordocs::qbxSTRING;

namespace {

// A text read as a truth value: the words true and false in any letter case, or a number,
// non-zero being true. False when it is neither.
bool readTruth(const QString& text, bool* value) {
  const QString word = text.trimmed();
  if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    *value = true;
    return true;
  }
  if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    *value = false;
    return true;
  }
  bool isNumber = false;
  // Numeric text is read as a truth value: "0" is false, and any other finite number such as "2.5"
  // is true.
  const double number = word.toDouble(&isNumber);
  if (!isNumber || !std::isfinite(number)) return false;  // "nan" and "inf" are no truth values
  *value = number != 0.0;
  return true;
}

}  // namespace

// --- FieldCriterion ------------------------------------------------------------------------------

void FieldCriterion::Copy(FieldCriterion& Target, int Direction) {
  if (&Target == this || (Direction != 0 && Direction != 1)) return;
  const FieldCriterion& source = Direction == 0 ? *this : Target;
  FieldCriterion& destination = Direction == 0 ? Target : *this;
  destination.mAndOr = source.mAndOr;
  destination.mOperand = source.mOperand;
  destination.mField = source.mField;
  CopyValues(Target, Direction);
}

int FieldCriterion::Compare(const platform::xml::Node& Record) {
  if (mResult == DoNotTest) return DoNotTest;
  mResult = UnTested;
  // Without a field the rule returns Failed, while the stored result stays UnTested.
  if (!mField) return Failed;
  const int code = mField->DataTypeCode();
  bool tested = false;
  int result = Failed;
  for (const platform::xml::Node& element : Record.selectNodes(RecordPath())) {
    const QString text = element.text();
    if (IsBlank(text)) continue;
    tested = true;
    result = EvaluateValue(text, code);
    // The loop stops at the first passing element; otherwise the last tested element's result is
    // returned. For example, under a rule that passes only 7, elements "3" then "7" give Failed,
    // then Passed, and the loop ends.
    if (result == Passed) break;
  }
  if (tested) return result;
  // With no non-blank element, only a string field under the empty operator passes; the stored
  // result stays UnTested in either case.
  return code == qbxSTRING && mOperand == tcEMPTY ? Passed : Failed;
}

bool FieldCriterion::ContainsData() const {
  if (!mField) return false;
  // The true and false operators need no compared value.
  if (mOperand == tcTRUE || mOperand == tcFALSE) return true;
  return ValuesContainData(mOperand, ToolBox().IsIn(mField->DataTypeCode(), tcTEXT) == 1);
}

int FieldCriterion::EvaluateValue(const QString& text, int code) {
  bool passed = false;
  switch (code) {
    case qbxBOOL: {
      bool truth = false;
      if (readTruth(text, &truth))
        passed = (truth && mOperand == tcTRUE) || (!truth && mOperand == tcFALSE);
      break;
    }
    case qbxAMOUNT:
    case qbxFLOAT:
    case qbxINT:
    case qbxPERCENT:
    case qbxPRICE:
    case qbxQUANTITY: passed = PassesNumber(mOperand, LeadingNumber(text)); break;
    // Unlike Criterion::Compare, field text comparisons here are case-sensitive.
    case qbxSTRING: passed = PassesText(mOperand, text, Qt::CaseSensitive); break;
    default: break;
  }
  mResult = passed ? Passed : Failed;
  return mResult;
}

const platform::xml::Path& FieldCriterion::RecordPath() {
  const QString tag = mField->TagName();
  // The path is compiled once and kept until the field's tag name differs from the one compiled;
  // this needs mField set, which Compare checks before calling.
  if (!mPathCompiled || tag != mPathTag) {
    mPath = platform::xml::Path::forRecord(tag);
    mPathTag = tag;
    mPathCompiled = true;
  }
  return mPath;
}

// --- FieldCriteria -------------------------------------------------------------------------------

bool FieldCriteria::ContainsData() const {
  for (const FieldCriterion* criterion : *this) {
    if (criterion->ContainsData()) return true;
  }
  return false;
}

void FieldCriteria::ResetResults() {
  for (FieldCriterion* criterion : *this) criterion->setResult(UnTested);
}

int FieldCriteria::Compare(const platform::xml::Node& Record) {
  bool anyPassed = false;
  for (FieldCriterion* criterion : *this) {
    // Unlike Criteria, no rule is skipped here: a DoNotTest rule returns DoNotTest, which neither
    // fails nor passes the group.
    const int result = criterion->Compare(Record);
    if (result == Failed) return Failed;
    if (result == Passed) anyPassed = true;
  }
  return anyPassed ? Passed : Failed;
}

void FieldCriteria::Copy(FieldCriteria& Target, int Direction) {
  CopyCollection(*this, Target, Direction,
                 [](FieldCriteria& destination, FieldCriterion* criterion) {
                   criterion->Copy(*destination.Add(criterion->Field(), criterion->Operand()), 0);
                 });
}

FieldCriterion* FieldCriteria::Add(const QBXMLTagPtr& Field, int Operand) {
  const QString key = Field ? Field->TagName() : QString();
  if (FieldCriterion* present = Item(key)) {
    // An existing rule for the same tag keeps its values and takes only the new operator.
    present->setOperand(Operand);
    return present;
  }
  auto criterion = std::make_unique<FieldCriterion>();
  criterion->setField(Field);
  criterion->setOperand(Operand);
  criterion->setIndex(NextIndex());
  return Append(std::move(criterion), key);
}

}  // namespace vorlane
