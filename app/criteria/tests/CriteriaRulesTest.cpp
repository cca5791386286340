// The rows' operator and input rules, and rows to rule trees, without widgets.

#include "app/criteria/CriteriaRules.h"
#include "app/model/AppContext.h"
#include "app/model/TCObject.h"

#include "EditorsTestSupport.h"

#include <gtest/gtest.h>

using namespace vorlane;
using namespace editorstest;
using namespace korcom01;

namespace {

const QStringList kNumberOperators{"Less Than", "Less Than or Equal", "Equal",
                                   "Greater Than or Equal", "Greater Than", "Between", "Is In"};
const QStringList kTextOperators{"Contains",     "Is In",       "Starts With",
                                 "Ends With",    "Spelled Like", "Whole Word"};

TEST(CriteriaRules, EachKindOffersItsOperatorsInTheListsOrder) {
  shelltest::TestShell shell;
  const TCObjects& operators = *shell.context.app().operatorList();
  // The last argument adds "Is Empty" only for the text kind; numbers get the same list either
  // way, and kind 32 gives "True" and "False".
  EXPECT_EQ(OperatorTexts(operators, 64, false), kNumberOperators);
  EXPECT_EQ(OperatorTexts(operators, 64, true), kNumberOperators);
  EXPECT_EQ(OperatorTexts(operators, 128, false), kTextOperators);
  EXPECT_EQ(OperatorTexts(operators, 128, true), kTextOperators + QStringList{"Is Empty"});
  EXPECT_EQ(OperatorTexts(operators, 32, true), (QStringList{"True", "False"}));

  // Kinds: data types by bit 64; columns by 64, then 128, then 32.
  for (int type : {tctNUMBER, tctAMOUNT, tctPERCENT, tctPRICE, tctQUANTITY}) EXPECT_EQ(TypeKind(type), 64);
  // Of the data types, only text is kind 128. Column codes of date, enum, id or no type give kind
  // 0.
  EXPECT_EQ(TypeKind(tctTEXT), 128);
  using namespace kordocs;
  for (int code : {qbxAMOUNT, qbxFLOAT, qbxINT, qbxPERCENT, qbxPRICE, qbxQUANTITY})
    EXPECT_EQ(ColumnKind(code), 64) << code;
  EXPECT_EQ(ColumnKind(qbxSTRING), 128);
  EXPECT_EQ(ColumnKind(qbxBOOL), 32);
  for (int code : {qbxDATE, qbxDATETIME, qbxENUM, qbxGUID, qbxID, qbxTIMEINTERVAL, qbxNONE})
    EXPECT_EQ(ColumnKind(code), 0) << code;
}

TEST(CriteriaRules, EachOperatorShowsItsInput) {
  const struct {
    int operand;
    bool numeric;
    RowInput input;
  } cases[] = {
      {tcLESSTHAN, true, RowInput::Number},        {tcLESSTHANOREQUAL, true, RowInput::Number},
      {tcEQUAL, true, RowInput::Number},           {tcGREATERTHANOREQUAL, true, RowInput::Number},
      {tcGREATERTHAN, true, RowInput::Number},     {tcBETWEEN, true, RowInput::Range},
      {tcCONTAINS, false, RowInput::String},       {tcSTARTSWITH, false, RowInput::String},
      {tcENDSWITH, false, RowInput::String},       {tcWHOLEWORD, false, RowInput::String},
      {tcSPELLEDLIKE, false, RowInput::String},    {tcISIN, true, RowInput::NumberList},
      {tcISIN, false, RowInput::TextList},         {tcEMPTY, false, RowInput::None},
      {tcTRUE, false, RowInput::None},             {tcFALSE, false, RowInput::None},
      {tcSOUNDSLIKE, false, RowInput::None},       {0, false, RowInput::None},
  };
  // "Is In" shows a number list or a text list depending on the numeric flag. "Is empty", "true",
  // "false", "sounds like" and 0 show no input.
  for (const auto& c : cases)
    EXPECT_EQ(InputForOperator(c.operand, c.numeric), c.input) << c.operand << " " << c.numeric;
}

// Rules made for rows: a text rule "contains <text>" each.
class RowsToTree : public ::testing::Test {
 protected:
  // Each rule is owned through a unique_ptr in the fixture's vector, so its address stays valid
  // while the vector grows and later rows are added.
  Criterion* rule(const QString& text) {
    auto& made = rules.emplace_back(std::make_unique<Criterion>());
    made->setDataType(tctTEXT);
    made->setOperand(tcCONTAINS);
    made->TextCompare().setValue(text);
    return made.get();
  }
  // A row has data when its text is not blank after trimming, so " " counts as empty.
  RowRule<Criterion> row(const QString& andOr, const QString& text) {
    Criterion* made = rule(text);
    made->setAndOr(andOr);
    return {!text.trimmed().isEmpty(), andOr, made};
  }
  // Each branch becomes one line of "AndOr text" entries joined by " | ".
  QStringList read(const std::vector<RowRule<Criterion>>& rows) {
    RowsToExaminors(rows, tree);
    QStringList lines;
    for (const Examinor* branch : tree) {
      QStringList texts;
      for (const Criterion* c : branch->Criteria()) texts << c->AndOr() + " " + c->TextCompare().TextValue();
      lines << texts.join(" | ");
    }
    return lines;
  }

  std::vector<std::unique_ptr<Criterion>> rules;
  Examinors tree;
};

TEST_F(RowsToTree, OrOpensABranchOnlyOnARowWithData) {
  // The empty "OR" row opens nothing: one branch of two.
  EXPECT_EQ(read({row("AND", "a"), row("OR", ""), row("AND", "b")}), QStringList{"AND a | AND b"});
  EXPECT_EQ(read({row("AND", "a"), row("OR", "b")}), (QStringList{"AND a", "OR b"}));
  // The first row with data opens the first branch whatever it says.
  EXPECT_EQ(read({row("AND", ""), row("OR", " "), row("AND", "c")}), QStringList{"AND c"});
  // A leading "OR" with data still opens only the first branch. A later "OR" with data opens the
  // next branch.
  EXPECT_EQ(read({row("OR", "a"), row("AND", "b"), row("OR", "c")}),
            (QStringList{"OR a | AND b", "OR c"}));
  // "or" is not "OR".
  EXPECT_EQ(read({row("AND", "a"), row("or", "b")}), QStringList{"AND a | or b"});
}

TEST_F(RowsToTree, NoDataGivesAnEmptyTreeAndTheTreeIsRefilled) {
  read({row("AND", "a"), row("OR", "b")});
  ASSERT_EQ(tree.Count(), 2);
  // Rows with no data empty the tree that was refilled before.
  EXPECT_EQ(read({row("AND", ""), row("OR", "")}), QStringList());
  EXPECT_EQ(tree.Count(), 0);
  // Copies, numbered from 1 again: the rows' own rules are not put into the tree.
  read({row("AND", "x")});
  EXPECT_EQ(tree.Item(1)->Index(), 1);
  EXPECT_NE(tree.Item(1)->Criteria().Item(1), rules.back().get());
}

TEST_F(RowsToTree, AnEmptyListLineIsNoValueOfTheCopiedRule) {
  // What a number list holds after the user ended "5" and "7": an empty new line.
  Criterion* numbers = rule("");
  numbers->setDataType(tctAMOUNT);
  numbers->setOperand(tcISIN);
  for (const char* value : {"5", "", "7", ""}) numbers->NumberList().Add(QString(value));
  numbers->TextList().Add(QString());
  RowsToExaminors({{true, "AND", numbers}}, tree);
  const Criterion* copied = tree.Item(1)->Criteria().Item(1);
  ASSERT_EQ(copied->NumberList().Count(), 2);
  EXPECT_FALSE(copied->NumberList().IsIn(0.0));
  EXPECT_TRUE(copied->NumberList().IsIn(7.0));
  // The copied number list reports data kind 64, the number kind.
  EXPECT_EQ(copied->NumberList().TypeOfData(), 64);
  EXPECT_EQ(copied->TextList().Count(), 0);
}

TEST(FieldRowsToTree, AGroupKeepsTheLaterRuleOfAColumnAndNamesIt) {
  EditorShell shell;
  const QBXMLTagPtr subtotal = shell.tag(kordocs::rtINV, "//InvoiceRet/Subtotal");
  const QBXMLTagPtr memo = shell.tag(kordocs::rtINV, "//InvoiceRet/Memo");
  ASSERT_TRUE(subtotal && memo);
  std::vector<std::unique_ptr<FieldCriterion>> rules;
  const auto row = [&](const QString& andOr, const QBXMLTagPtr& column, int operand,
                       const QString& value) {
    auto& made = rules.emplace_back(std::make_unique<FieldCriterion>());
    made->setField(column);
    made->setAndOr(andOr);
    made->setOperand(operand);
    made->NumberCompare().setValue(value);
    made->TextCompare().setValue(value);
    return RowRule<FieldCriterion>{true, andOr, made.get()};
  };

  FieldExaminors tree;
  // Three AND rows name Subtotal in one group: the last (= 7) is kept in the place of the first,
  // after which Memo follows. The "OR" row opens its own branch, so its Subtotal rule is no
  // duplicate.
  const QStringList replaced = RowsToFieldExaminors(
      {row("AND", subtotal, tcGREATERTHAN, "100"), row("AND", memo, tcCONTAINS, "rush"),
       row("AND", subtotal, tcLESSTHAN, "500"), row("AND", subtotal, tcEQUAL, "7"),
       row("OR", subtotal, tcEQUAL, "9")},
      tree);
  // The column is named once, by its display name, although two of its rules were replaced.
  EXPECT_EQ(replaced, QStringList{"Sub Total"});
  EXPECT_EQ(describe(tree),
            (QStringList{"branch",
                         "  AND //InvoiceRet/Subtotal op 70 text 7 number 7 range -..- texts [] numbers []",
                         "  AND //InvoiceRet/Memo op 130 text rush number 0 range -..- texts [] numbers []",
                         "branch",
                         "  OR //InvoiceRet/Subtotal op 70 text 9 number 9 range -..- texts [] numbers []"}));

  // The notice quotes the column and contains the words "Between" and "OR".
  const QString notice = DuplicateColumnsNotice(replaced);
  EXPECT_TRUE(notice.contains("\"Sub Total\"")) << notice.toStdString();
  EXPECT_TRUE(notice.contains("\"Between\"") && notice.contains("\"OR\""));
  // Several names are quoted and joined with commas, with "and" before the last.
  EXPECT_TRUE(DuplicateColumnsNotice({"A", "B", "C"}).contains("\"A\", \"B\" and \"C\""));
}

}  // namespace
