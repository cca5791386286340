/*
 * Tests how AppContext creates its shared objects and fills the editor's lookup lists. A fresh
 * context holds nothing, CreateProcessObjects makes the tool box, vocabulary and empty lookup
 * lists, and FillLookupLists then fills them. The tag table is created separately and only once.
 * The lists depend on a tool box: without one they add nothing.
 */
#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "app/model/RefDataTypes.h"
#include "app/model/TCObject.h"
#include "korcom01/ToolBox.h"
#include "kordocs/EnumStrings.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

template <typename List>
QStringList textsOf(const List& list) {
  QStringList texts;
  for (const auto* entry : list) texts << entry->Text();
  return texts;
}

template <typename List>
QList<int> valuesOf(const List& list) {
  QList<int> values;
  for (const auto* entry : list) values << entry->Value();
  return values;
}

}  // namespace

TEST(AppContext, StartsEmptyAndMakesTheProcessObjects) {
  AppContext context;
  EXPECT_EQ(context.toolBox(), nullptr);
  EXPECT_EQ(context.enumStrings(), nullptr);
  EXPECT_EQ(context.tagTable(), nullptr);
  EXPECT_EQ(context.operatorList(), nullptr);
  EXPECT_EQ(context.refDataTypeList(), nullptr);
  EXPECT_EQ(context.compareTypeList(), nullptr);
  // Filling before the process objects exist does nothing.
  context.FillLookupLists();  // nothing to fill yet

  context.CreateProcessObjects();
  EXPECT_NE(context.toolBox(), nullptr);
  EXPECT_NE(context.enumStrings(), nullptr);
  EXPECT_EQ(context.operatorList()->Count(), 0);
  EXPECT_EQ(context.refDataTypeList()->Count(), 0);
  EXPECT_EQ(context.compareTypeList()->Count(), 0);
  // The tag table is not a process object; CreateTagTable makes it.
  EXPECT_EQ(context.tagTable(), nullptr);

  QBXMLTags& table = context.CreateTagTable();
  table.Add(1, QString(), 0, 0, QStringLiteral("//AccountRet/Balance"), QString(), 1, QString(),
            false, QString(), QStringLiteral("AMTTYPE"), 0);
  // A second CreateTagTable returns the same table, with its rows kept.
  EXPECT_EQ(&context.CreateTagTable(), &table);
  // The row's data type text AMTTYPE gives code 65, which the compare type list below names
  // Amount.
  EXPECT_EQ(context.tagTable()->Item(1)->DataTypeCode(), 65);
}

TEST(AppContext, LookupListsHoldTheEditorsChoicesInOrder) {
  AppContext context;
  context.CreateProcessObjects();
  context.FillLookupLists();

  const TCObjects& operators = *context.operatorList();
  // The operators follow the editor's order rather than their values: 206 sits between 130 and
  // 132.
  EXPECT_EQ(valuesOf(operators),
            (QList<int>{66, 68, 70, 72, 74, 76, 130, 206, 132, 134, 138, 136, 36, 34, 140}));
  EXPECT_EQ(textsOf(operators),
            (QStringList{"Less Than", "Less Than or Equal", "Equal", "Greater Than or Equal",
                         "Greater Than", "Between", "Contains", "Is In", "Starts With", "Ends With",
                         "Spelled Like", "Whole Word", "True", "False", "Is Empty"}));
  // Operators are found case-blind by their text, and by 1-based position.
  EXPECT_EQ(operators.Item(QStringLiteral("starts with"))->Value(), 132);
  EXPECT_EQ(operators.Item(QStringLiteral("STARTS WITH"))->Value(), 132);
  EXPECT_EQ(operators.Item(8)->Value(), 206);
  EXPECT_EQ(operators.Item(15)->Index(), 15);
  EXPECT_EQ(operators.Item(QStringLiteral("Sounds Like")), nullptr);
  // Adding a present value returns the existing entry and keeps the count at 15.
  EXPECT_EQ(context.operatorList()->Add(66), operators.Item(1));
  EXPECT_EQ(operators.Count(), 15);

  const TCTypes& types = *context.compareTypeList();
  EXPECT_EQ(textsOf(types),
            (QStringList{"Text", "Number", "Percent", "Price", "Quantity", "Amount"}));
  EXPECT_EQ(valuesOf(types), (QList<int>{128, 64, 74, 75, 76, 65}));
  EXPECT_EQ(types.Item(QStringLiteral("amount"))->Value(), 65);
}

TEST(AppContext, ListsWithoutAToolBoxAddNothing) {
  TCObjects operators;
  TCTypes types;
  // Lists built without a context have no tool box and add nothing.
  EXPECT_EQ(operators.Add(66), nullptr);
  EXPECT_EQ(types.Add(64), nullptr);
  EXPECT_EQ(operators.Count() + types.Count(), 0);

  AppContext withToolBox;
  withToolBox.setToolBox(std::make_unique<korcom01::ToolBox>());
  TCObjects unknown(&withToolBox);
  // With a tool box, a value it has no text for is still added, with empty text.
  TCObject* first = unknown.Add(999);
  EXPECT_EQ(first->Text(), QString());
  EXPECT_EQ(first->Value(), 999);
}
