/*
 * Tests the value rules: RefDataTypes maps data type codes to names, a Criterion compares one
 * value of a named data type, Criteria joins rules with AND, and Examinors joins Examinor groups
 * with OR. Each rule keeps its last result; a group tests only rules whose data type covers the
 * value's type name and stops at the first failure, and the OR list reports UnTested rather than
 * Failed when no group passes. Copy takes a flag: 0 copies into the argument, 1 copies from it,
 * other values copy nothing.
 */
#include "app/model/AppContext.h"
#include "app/model/Criterion.h"
#include "app/model/Examinors.h"
#include "app/model/RefDataTypes.h"
#include "korcom01/Enums.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace korcom01;

namespace {

const QString kAmount = QStringLiteral("AMTTYPE");
const QString kPercent = QStringLiteral("PERCENTTYPE");
const QString kString = QStringLiteral("STRTYPE");

QStringList namesOf(const RefDataTypes& types) {
  QStringList names;
  for (const RefDataType* type : types) names << type->Text();
  return names;
}

// A number rule with its compare number, range or list filled from `values`.
void fill(Criterion& rule, const QStringList& values) {
  switch (rule.Operand()) {
    case tcBETWEEN:
      rule.NumberRange().A().setValue(values.value(0));
      rule.NumberRange().B().setValue(values.value(1));
      break;
    case tcISIN:
      for (const QString& value : values) {
        if (rule.DataType() == tctTEXT) {
          rule.TextList().Add(value);
        } else {
          rule.NumberList().Add(value);
        }
      }
      break;
    default:
      rule.NumberCompare().setValue(values.value(0));
      rule.TextCompare().setValue(values.value(0));
  }
}

}  // namespace

// A new RefDataType has empty Text until given a code. In the collection, Add returns the existing
// entry for a repeated code, entries are indexed from 1 in adding order, and Item finds one by
// name in any letter case.
TEST(RefDataTypes, NamesTheCodesAndKeysByName) {
  RefDataType loose;
  EXPECT_EQ(loose.Text(), QString());
  loose.setDataType(65);
  EXPECT_EQ(loose.Text(), kAmount);

  RefDataTypes types;
  RefDataType* amount = types.Add(65);
  EXPECT_EQ(amount->Index(), 1);
  EXPECT_EQ(amount->DataType(), 65);
  EXPECT_EQ(types.Add(65), amount);
  EXPECT_EQ(types.Item(QStringLiteral("amttype")), amount);
  EXPECT_EQ(types.Add(141)->Index(), 2);
  EXPECT_EQ(types.Count(), 2);
}

// FillLookupLists leaves eight named types in this order; Item with a number looks up by the
// 1-based index.
TEST(RefDataTypes, TheContextListHoldsTheTestedTypesInOrder) {
  AppContext context;
  context.CreateProcessObjects();
  context.FillLookupLists();
  const RefDataTypes& list = *context.refDataTypeList();
  EXPECT_EQ(namesOf(list), (QStringList{"AMTTYPE", "FLOATTYPE", "INTTYPE", "PERCENTTYPE",
                                        "PRICETYPE", "QUANTYPE", "STRTYPE", "BOOLTYPE"}));
  EXPECT_EQ(list.Item(8)->DataType(), 33);
  EXPECT_EQ(list.Item(8)->Index(), 8);
}

TEST(Criterion, DataTypeDecidesWhichValuesItTests) {
  struct Case {
    int dataType;
    QStringList covered;
  };
  // The rule's data type code decides which type names it applies to: 64 covers the four numeric
  // names listed, the next five codes one name each, and 0 and 32 none.
  const Case cases[] = {
      {64, {"AMTTYPE", "PERCENTTYPE", "PRICETYPE", "QUANTYPE"}},
      {65, {"AMTTYPE"}},
      {74, {"PERCENTTYPE"}},
      {75, {"PRICETYPE"}},
      {76, {"QUANTYPE"}},
      {128, {"STRTYPE"}},
      {0, {}},
      {32, {}},
  };
  for (const Case& c : cases) {
    Criterion rule;
    rule.setOperand(tcEMPTY);
    rule.setDataType(c.dataType);
    EXPECT_EQ(namesOf(rule.DataTypes()), c.covered) << c.dataType;
    for (const QString name : {"AMTTYPE", "FLOATTYPE", "INTTYPE", "PERCENTTYPE", "STRTYPE",
                               "BOOLTYPE", "DATETYPE", "", "nonsense"}) {
      const bool covered = c.covered.contains(name);
      // Names are lowered first, so coverage ignores letter case.
      EXPECT_EQ(rule.ReferencesDataType(name.toLower()), covered)
          << c.dataType << name.toStdString();
      // With tcEMPTY and an empty value, a covered STRTYPE passes, a covered numeric type fails,
      // and any name the code does not cover, empty and unknown ones included, gives UnTested.
      const int result = rule.Compare(QString(), name);
      EXPECT_EQ(result, covered ? (name == kString ? Passed : Failed) : UnTested)
          << c.dataType << name.toStdString();
      EXPECT_EQ(rule.Result(), result);
    }
  }
}

TEST(Criterion, NumberOperators) {
  struct Case {
    int operand;
    QStringList values;
    const char* value;
    int result;
  };
  // Values compare as numbers: '500.00' is not above 500, '1,500' reads as 1500, 'abc' fails,
  // tcBETWEEN takes its ends in either order, and tcISIN matches '7.5' to '7.50' but fails on an
  // empty list. Text operators, tcTRUE and operand 0 fail on a number rule.
  const Case cases[] = {
      {tcGREATERTHAN, {"500"}, "500.00", Failed},
      {tcGREATERTHAN, {"500"}, "500.01", Passed},
      {tcGREATERTHAN, {"500"}, "abc", Failed},
      {tcGREATERTHAN, {"1,500"}, "1600", Passed},
      {tcGREATERTHAN, {"1,500"}, "1400", Failed},
      {tcLESSTHAN, {"10"}, "9.99", Passed},
      {tcLESSTHAN, {"10"}, "10", Failed},
      {tcLESSTHANOREQUAL, {"10"}, "10", Passed},
      {tcLESSTHANOREQUAL, {"10"}, "10.5", Failed},
      {tcEQUAL, {"10"}, "10.00", Passed},
      {tcEQUAL, {"10"}, "-10", Failed},
      {tcEQUAL, {""}, "", Passed},  // an empty compare number reads 0
      {tcGREATERTHANOREQUAL, {"10"}, "10", Passed},
      {tcGREATERTHANOREQUAL, {"10"}, "9", Failed},
      {tcBETWEEN, {"10", "20"}, "10", Passed},
      {tcBETWEEN, {"10", "20"}, "20", Passed},
      {tcBETWEEN, {"10", "20"}, "20.01", Failed},
      {tcBETWEEN, {"20", "10"}, "15", Passed},
      {tcISIN, {"5", "7.50"}, "7.5", Passed},
      {tcISIN, {"5", "7.50"}, "6", Failed},
      {tcISIN, {}, "0", Failed},
      {tcCONTAINS, {"5"}, "5", Failed},  // a text operator on a number
      {tcTRUE, {}, "1", Failed},
      {0, {}, "1", Failed},
  };
  for (const Case& c : cases) {
    Criterion rule;
    rule.setOperand(c.operand);
    rule.setDataType(tctNUMBER);
    fill(rule, c.values);
    // AMTTYPE is the type name throughout; tctNUMBER covers it, so each case is really tested
    // rather than left UnTested.
    EXPECT_EQ(rule.Compare(QString::fromUtf8(c.value), kAmount), c.result)
        << c.operand << " " << c.values.join(u',').toStdString() << " on " << c.value;
  }
}

TEST(Criterion, BetweenPutsTheRangeInOrder) {
  Criterion rule;
  rule.setOperand(tcBETWEEN);
  rule.setDataType(tctAMOUNT);
  // fill puts 20 in end A and 10 in end B; once Compare has run, the range holds 10 then 20 as
  // doubles, so 15 lies inside.
  fill(rule, {"20", "10"});
  EXPECT_EQ(rule.Compare(QStringLiteral("15"), kAmount), Passed);
  EXPECT_EQ(rule.NumberRange().A().Value(), QVariant(10.0));
  EXPECT_EQ(rule.NumberRange().B().Value(), QVariant(20.0));
}

TEST(Criterion, TextOperatorsIgnoreLetterCase) {
  struct Case {
    int operand;
    QStringList values;
    const char* value;
    int result;
  };
  // All these text operators ignore case. tcSTARTSWITH passes on an equal value; tcWHOLEWORD finds
  // a word set off by spaces, commas, hyphens or brackets, in non-ASCII text too, but not a search
  // word holding a space; tcSPELLEDLIKE accepts 'Smyth' inside a hyphenated name and 'Rupert' for
  // 'Robert' but not 'Kathryn' for 'Catherine'; tcEMPTY passes on spaces only; tcSOUNDSLIKE fails.
  const Case cases[] = {
      {tcCONTAINS, {"mit"}, "SMITH", Passed},
      {tcCONTAINS, {"mit"}, "Smyth", Failed},
      {tcSTARTSWITH, {"Smi"}, "Smith", Passed},
      {tcSTARTSWITH, {"Smi"}, "SMITHERS", Passed},
      {tcSTARTSWITH, {"Smith"}, "smith", Passed},  // equal passes
      {tcSTARTSWITH, {"Smith"}, "Smi", Failed},
      {tcSTARTSWITH, {"mith"}, "Smith", Failed},
      {tcENDSWITH, {"son"}, "Johnson", Passed},
      {tcENDSWITH, {"son"}, "SON", Passed},
      {tcENDSWITH, {"son"}, "Sonja", Failed},
      {tcWHOLEWORD, {"smith"}, "J. Smith, Jr.", Passed},
      {tcWHOLEWORD, {"smith"}, "smith-jones", Passed},
      {tcWHOLEWORD, {"smith"}, "Smithson", Failed},
      {tcWHOLEWORD, {"jr"}, "(Jr)", Passed},
      {tcWHOLEWORD, {"o'neil"}, "Mr O'Neil", Failed},  // the word itself is not cleaned
      {tcWHOLEWORD, {"a b"}, "a b", Failed},
      {tcWHOLEWORD, {"caf\u00e9"}, "Le CAF\u00c9\u00bf", Passed},
      {tcSPELLEDLIKE, {"smith"}, "Mr. Smyth-Jones", Passed},
      {tcSPELLEDLIKE, {"Robert"}, "Rupert", Passed},
      {tcSPELLEDLIKE, {"Catherine"}, "Kathryn", Failed},
      {tcSPELLEDLIKE, {""}, "Smith", Failed},
      {tcEMPTY, {}, "", Passed},
      {tcEMPTY, {}, "   ", Passed},
      {tcEMPTY, {}, " x ", Failed},
      {tcISIN, {"abc", "def"}, "DEF", Passed},
      {tcISIN, {"abc", "def"}, "de", Failed},
      {tcSOUNDSLIKE, {"Smith"}, "Smith", Failed},
      {tcGREATERTHAN, {"1"}, "5", Failed},  // a number operator on a text
  };
  for (const Case& c : cases) {
    Criterion rule;
    rule.setOperand(c.operand);
    rule.setDataType(tctTEXT);
    fill(rule, c.values);
    EXPECT_EQ(rule.Compare(QString::fromUtf8(c.value), kString), c.result)
        << c.operand << " " << c.values.join(u',').toStdString() << " on " << c.value;
  }
}

TEST(Criterion, ContainsDataFollowsTheOperator) {
  Criterion rule;
  rule.setDataType(tctNUMBER);
  // On a number rule with nothing filled, each of these reports no data, while tcEMPTY needs no
  // value and reports data.
  const int unfilled[] = {tcNONE,     tcTRUE,    tcFALSE,    tcSOUNDSLIKE,
                          tcLESSTHAN, tcBETWEEN, tcCONTAINS, tcISIN};
  for (const int operand : unfilled) {
    rule.setOperand(operand);
    EXPECT_FALSE(rule.ContainsData()) << operand;
  }
  rule.setOperand(tcEMPTY);
  EXPECT_TRUE(rule.ContainsData());

  // A compare number of 0 counts as data, so the check is whether a value is set, not whether it
  // is non-zero; tcCONTAINS then reads the text value instead.
  rule.NumberCompare().setValue(QStringLiteral("0"));
  rule.setOperand(tcGREATERTHAN);
  EXPECT_TRUE(rule.ContainsData());
  rule.setOperand(tcCONTAINS);
  EXPECT_FALSE(rule.ContainsData());
  rule.TextCompare().setValue(QStringLiteral("x"));
  EXPECT_TRUE(rule.ContainsData());
  // tcBETWEEN reads the range, where one set end, here B, is enough.
  rule.setOperand(tcBETWEEN);
  EXPECT_FALSE(rule.ContainsData());
  rule.NumberRange().B().setValue(5);
  EXPECT_TRUE(rule.ContainsData());

  rule.setOperand(tcISIN);
  rule.TextList().Add(QStringLiteral("a"));
  EXPECT_FALSE(rule.ContainsData());  // a number rule reads its number list
  rule.setDataType(tctTEXT);
  EXPECT_TRUE(rule.ContainsData());

  // Clear empties values and lists but keeps the operator and data type.
  rule.Clear();
  EXPECT_FALSE(rule.ContainsData());
  EXPECT_EQ(rule.TextList().Count(), 0);
  EXPECT_EQ(rule.Operand(), tcISIN);
  EXPECT_EQ(rule.DataType(), tctTEXT);
}

// A DoNotTest result set beforehand comes back from Compare for any value and is not overwritten.
TEST(Criterion, DoNotTestIsKept) {
  Criterion rule;
  rule.setOperand(tcEMPTY);
  rule.setDataType(tctTEXT);
  rule.setResult(DoNotTest);
  EXPECT_EQ(rule.Compare(QString(), kString), DoNotTest);
  EXPECT_EQ(rule.Compare(QStringLiteral("x"), kString), DoNotTest);
  EXPECT_EQ(rule.Result(), DoNotTest);
}

TEST(Criterion, CopyTakesRuleAndValuesButNotIndexOrResult) {
  Criteria group;
  // The source passes on 'ABC' before copying, so its result differs from the copy's UnTested; the
  // copy also gets index -1 instead of the source's 1.
  Criterion* rule = group.Add(tcISIN, tctTEXT);
  rule->setAndOr(QStringLiteral("OR"));
  rule->TextList().Add(QStringLiteral("abc"));
  rule->TextCompare().setValue(QStringLiteral("t"));
  rule->NumberRange().A().setValue(QStringLiteral("12abc"));
  rule->Compare(QStringLiteral("ABC"), kString);

  Criterion copy;
  rule->Copy(copy, 0);
  EXPECT_EQ(copy.AndOr(), QStringLiteral("OR"));
  EXPECT_EQ(copy.Operand(), tcISIN);
  EXPECT_EQ(namesOf(copy.DataTypes()), QStringList{kString});
  EXPECT_TRUE(copy.TextList().IsIn(QStringLiteral("abc")));
  EXPECT_EQ(copy.TextCompare().Value(), QVariant(QStringLiteral("t")));
  EXPECT_EQ(copy.Index(), -1);
  EXPECT_EQ(copy.Result(), UnTested);
  EXPECT_EQ(rule->Result(), Passed);

  Criterion back;
  // Flag 1 copies the argument into this rule, and the flag 2 call below copies nothing.
  back.Copy(*rule, 1);
  EXPECT_EQ(back.Operand(), tcISIN);
  EXPECT_EQ(back.TextList().Count(), 1);
  // End A was set from '12abc'; read back as type 128 it is '12', which is what the copy holds.
  back.NumberRange().setTypeOfData(128);
  EXPECT_EQ(back.NumberRange().A().Value(), QVariant(QStringLiteral("12")));  // copied as read

  Criterion other;
  other.Copy(*rule, 2);
  EXPECT_EQ(other.Operand(), 0);
  EXPECT_EQ(other.TextList().Count(), 0);
}

TEST(Criteria, AndGroupPassesWhenEveryApplyingRulePasses) {
  Criteria group;
  EXPECT_EQ(group.Compare(QStringLiteral("1"), kAmount), Failed);  // empty group

  Criterion* over100 = group.Add(tcGREATERTHAN, tctNUMBER);
  over100->NumberCompare().setValue(QStringLiteral("100"));
  Criterion* hasX = group.Add(tcCONTAINS, tctTEXT);
  hasX->TextCompare().setValue(QStringLiteral("x"));
  EXPECT_EQ(over100->Index(), 1);
  EXPECT_EQ(hasX->Index(), 2);

  // Only rules whose data type covers the type name are tested: '150' as AMTTYPE runs over100
  // alone and leaves hasX UnTested, a string runs only hasX, and BOOLTYPE, covered by neither,
  // fails like the empty group.
  EXPECT_EQ(group.Compare(QStringLiteral("150"), kAmount), Passed);
  EXPECT_EQ(hasX->Result(), UnTested);
  EXPECT_EQ(group.Compare(QStringLiteral("xyz"), kString), Passed);
  EXPECT_EQ(group.Compare(QStringLiteral("50"), kAmount), Failed);
  EXPECT_EQ(group.Compare(QStringLiteral("abc"), kString), Failed);
  EXPECT_EQ(group.Compare(QStringLiteral("true"), QStringLiteral("BOOLTYPE")), Failed);
}

TEST(Criteria, StopsAtTheFirstFailureAndSkipsDoNotTest) {
  Criteria group;
  Criterion* over100 = group.Add(tcGREATERTHAN, tctNUMBER);
  over100->NumberCompare().setValue(100);
  Criterion* under200 = group.Add(tcLESSTHAN, tctNUMBER);
  under200->NumberCompare().setValue(200);

  EXPECT_EQ(group.Compare(QStringLiteral("150"), kAmount), Passed);
  EXPECT_EQ(group.Compare(QStringLiteral("250"), kAmount), Failed);
  EXPECT_EQ(under200->Result(), Failed);
  under200->setResult(Passed);
  // Rules run in index order: at 50 over100 fails first, so under200 keeps the Passed set by hand.
  EXPECT_EQ(group.Compare(QStringLiteral("50"), kAmount), Failed);
  EXPECT_EQ(over100->Result(), Failed);
  EXPECT_EQ(under200->Result(), Passed);  // not tested after the failure

  // A DoNotTest rule is skipped, so with over100 skipped, 50 passes on under200 alone.
  over100->setResult(DoNotTest);
  EXPECT_EQ(group.Compare(QStringLiteral("50"), kAmount), Passed);
  under200->setResult(DoNotTest);
  EXPECT_EQ(group.Compare(QStringLiteral("50"), kAmount), Failed);  // nothing applied
  // ResetResults puts every result back to UnTested, DoNotTest included.
  group.ResetResults();
  EXPECT_EQ(over100->Result(), UnTested);
  EXPECT_EQ(under200->Result(), UnTested);

  Criteria percents;
  // A tctPERCENT rule covers PERCENTTYPE only, so an AMTTYPE value meets no applicable rule and
  // the group fails.
  percents.Add(tcGREATERTHAN, tctPERCENT);
  EXPECT_EQ(percents.Compare(QStringLiteral("50"), kAmount), Failed);
  EXPECT_TRUE(percents.ReferencesDataType(kPercent));
  EXPECT_FALSE(percents.ReferencesDataType(kAmount));
}

TEST(Examinors, OrListNeverFails) {
  // The list passes when a group passes and otherwise reports UnTested, an empty list included, so
  // a miss is not reported as Failed.
  Examinors rules;
  EXPECT_EQ(rules.Compare(QStringLiteral("5"), kAmount), UnTested);
  EXPECT_FALSE(rules.ContainsData());

  Examinor* over100 = rules.Add();
  over100->Criteria().Add(tcGREATERTHAN, tctNUMBER)->NumberCompare().setValue(100);
  Examinor* under10 = rules.Add();
  under10->Criteria().Add(tcLESSTHAN, tctNUMBER)->NumberCompare().setValue(10);
  EXPECT_EQ(under10->Index(), 2);
  EXPECT_TRUE(rules.ContainsData());
  EXPECT_TRUE(rules.ReferencesDataType(QStringLiteral("quantype")));
  EXPECT_FALSE(rules.ReferencesDataType(kString));

  // 5 passes through under10, 500 through over100, and 50 through neither, which gives UnTested;
  // text meets no covering rule at all.
  EXPECT_EQ(rules.Compare(QStringLiteral("5"), kAmount), Passed);
  EXPECT_EQ(rules.Compare(QStringLiteral("50"), kAmount), UnTested);
  EXPECT_EQ(rules.Compare(QStringLiteral("500"), kAmount), Passed);
  EXPECT_EQ(under10->Criteria().Item(1)->Result(), Failed);  // from 50: not tested at 500
  EXPECT_EQ(rules.Compare(QStringLiteral("text"), kString), UnTested);

  // A group without rules fails on its own, but with compare flag DoNotTest it passes, and then
  // the whole list passes 50.
  Examinor* empty = rules.Add();
  EXPECT_EQ(empty->Compare(QStringLiteral("50"), kAmount), Failed);
  empty->setCompareFlag(DoNotTest);
  EXPECT_EQ(empty->Compare(QStringLiteral("50"), kAmount), Passed);
  EXPECT_EQ(rules.Compare(QStringLiteral("50"), kAmount), Passed);
}

// Setting the compare flag to DoNotTest leaves rule results as they are, while setting it to 1
// resets them to UnTested, as ResetResults on the list also does.
TEST(Examinors, CompareFlagOneResetsTheGroup) {
  Examinors rules;
  Examinor* group = rules.Add();
  Criterion* rule = group->Criteria().Add(tcGREATERTHAN, tctNUMBER);
  rule->setResult(DoNotTest);
  group->setCompareFlag(DoNotTest);
  EXPECT_EQ(rule->Result(), DoNotTest);
  group->setCompareFlag(1);
  EXPECT_EQ(rule->Result(), UnTested);
  rule->setResult(Failed);
  rules.ResetResults();
  EXPECT_EQ(rule->Result(), UnTested);
}

TEST(Examinors, CopyIsDeepAndRenumbered) {
  Examinors source;
  source.Add();
  Examinor* group = source.Add();
  group->setCompareFlag(DoNotTest);
  Criterion* rule = group->Criteria().Add(tcEQUAL, tctAMOUNT);
  rule->NumberCompare().setValue(QStringLiteral("7"));
  group->Criteria().Add(tcCONTAINS, tctTEXT);
  // After rule 2 is removed, the next Add takes index 2 again, as the copy's second rule shows.
  group->Criteria().Remove(2);
  group->Criteria().Add(tcEMPTY, tctTEXT);

  Examinors target;
  // The target's three groups are replaced, not added to: it ends with the source's two.
  for (int i = 0; i < 3; ++i) target.Add()->Criteria().Add(tcTRUE, 0);
  source.Copy(target, 0);
  ASSERT_EQ(target.Count(), 2);
  const Examinor* copied = target.Item(2);
  EXPECT_EQ(copied->Index(), 2);
  // The source group's flag was DoNotTest, yet the copy reports 1.
  EXPECT_EQ(copied->CompareFlag(), 1);
  ASSERT_EQ(copied->Criteria().Count(), 2);
  EXPECT_EQ(copied->Criteria().Item(2)->Index(), 2);
  EXPECT_EQ(copied->Criteria().Item(2)->Operand(), tcEMPTY);
  EXPECT_EQ(target.Compare(QStringLiteral("7"), kAmount), Passed);

  rule->NumberCompare().setValue(QStringLiteral("8"));  // the copy keeps its own values
  EXPECT_EQ(target.Compare(QStringLiteral("7"), kAmount), Passed);
  // With the source changed to 8, the target still passes 7 through its own copied value and finds
  // no passing group for 8.
  EXPECT_EQ(target.Compare(QStringLiteral("8"), kAmount), UnTested);

  Examinors back;
  // Flag 1 copies the argument, target, into back.
  back.Copy(target, 1);
  EXPECT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Item(2)->Criteria().Count(), 2);
}
