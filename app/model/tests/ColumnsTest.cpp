/*
 * Tests the column lists built from tag table rows: SearchColumns keyed by row path,
 * DisplayColumns with heading fallbacks, and RequestSearchRules. A rule builds its default and
 * display columns from the context's tag table for one request type. The fixture mixes rows of
 * several request types and Sequences to show which rows become columns and in what order.
 */
#include "app/model/AppContext.h"
#include "app/model/DisplayColumn.h"
#include "app/model/QBXMLTag.h"
#include "app/model/RequestSearchRule.h"
#include "app/model/SearchColumn.h"
#include "kordocs/EnumStrings.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// Sequence is passed twice, and the default heading is "Default " followed by the path's last
// step, such as "Default Memo". The other arguments are fixed for every row.
QBXMLTagPtr addRow(QBXMLTags& tags, int code, const QString& tagName, int sequence,
                   const QString& userHeading = QString()) {
  return tags.Add(code, QString(), sequence, sequence, tagName,
                  QStringLiteral("Default ") + tagName.section(u'/', -1), 1, userHeading, false,
                  QString(), QStringLiteral("STRTYPE"), 0);
}

QStringList headingsOf(const DisplayColumns& columns) {
  QStringList headings;
  for (const DisplayColumn* column : columns) headings << column->Heading();
  return headings;
}

}  // namespace

TEST(SearchColumns, ElementNameIsTheLastStepOfThePath) {
  QBXMLTags tags;
  SearchColumns columns;
  SearchColumn* memo = columns.Add(addRow(tags, 2, QStringLiteral("//BillRet/Memo"), 0));
  SearchColumn* desc =
      columns.Add(addRow(tags, 2, QStringLiteral("//BillRet/ItemLineRet/Desc"), 0));
  EXPECT_EQ(memo->ElementName(), QStringLiteral("Memo"));
  EXPECT_EQ(desc->ElementName(), QStringLiteral("Desc"));
  EXPECT_EQ(desc->Index(), 2);
  // Another request type's row with the same path in other letter case is the same column.
  EXPECT_EQ(columns.Add(addRow(tags, 7, QStringLiteral("//BILLRET/memo"), 0)), memo);
  // A null row adds nothing.
  EXPECT_EQ(columns.Add(nullptr), nullptr);
  EXPECT_EQ(columns.Count(), 2);

  SearchColumns copy;
  // Copy carries each column's ElementName and Column into the new list.
  columns.Copy(copy, 0);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Item(2)->ElementName(), QStringLiteral("Desc"));
  EXPECT_EQ(copy.Item(2)->Column(), desc->Column());
}

TEST(DisplayColumns, HeadingFallsBackToTheRowsShownHeading) {
  QBXMLTags tags;
  QBXMLTagPtr plain = addRow(tags, 2, QStringLiteral("//BillRet/TxnDate"), 0);
  QBXMLTagPtr renamed =
      addRow(tags, 2, QStringLiteral("//BillRet/DueDate"), 0, QStringLiteral("Due"));
  QBXMLTagPtr own = addRow(tags, 2, QStringLiteral("//BillRet/Amount"), 0, QStringLiteral("Due"));

  DisplayColumns columns;
  columns.setRequestType(2);
  // A heading that is blank or only spaces falls back to the row's shown heading. That is the
  // default heading here, and the user heading "Due" for the second row.
  DisplayColumn* first = columns.Add(plain, QStringLiteral("  "));
  DisplayColumn* second = columns.Add(renamed, QString());
  DisplayColumn* third = columns.Add(own, QStringLiteral("Total"));
  EXPECT_EQ(headingsOf(columns), (QStringList{"Default TxnDate", "Due", "Total"}));
  // Adding a present row returns the existing column and ignores the new heading.
  EXPECT_EQ(columns.Add(own, QStringLiteral("Other")), third);
  EXPECT_EQ(third->Heading(), QStringLiteral("Total"));

  // Setting a heading of spaces falls back to the row's user heading. Any other text, spaces at
  // its ends included, is kept as given.
  third->setHeading(QStringLiteral("   "));
  EXPECT_EQ(third->Heading(), QStringLiteral("Due"));
  first->setHeading(QStringLiteral(" Date "));
  EXPECT_EQ(first->Heading(), QStringLiteral(" Date "));
  EXPECT_EQ(second->Index(), 2);

  DisplayColumns copy;
  copy.setRequestType(11);
  // Copy brings the columns and headings across, the fallback "Due" included, while the target
  // keeps its own request type 11.
  columns.Copy(copy, 0);
  EXPECT_EQ(headingsOf(copy), (QStringList{" Date ", "Due", "Due"}));
  EXPECT_EQ(copy.Item(1)->Tag(), plain);
  EXPECT_EQ(copy.RequestType(), 11);
}

class PerRequestRules : public ::testing::Test {
 protected:
  PerRequestRules() {
    context.setEnumStrings(std::make_unique<kordocs::EnumStrings>());
    QBXMLTags& tags = context.CreateTagTable();
    // The request type 2 rows have Sequences 3, 0, 1 and 2. The rows of types 4 and 14 must not
    // show up in type 2's columns.
    addRow(tags, 2, QStringLiteral("//BillRet/Memo"), 3);
    addRow(tags, 2, QStringLiteral("//BillRet/TxnID"), 0);
    addRow(tags, 4, QStringLiteral("//CheckRet/TxnDate"), 1);
    addRow(tags, 2, QStringLiteral("//BillRet/TxnDate"), 1);
    addRow(tags, 2, QStringLiteral("//BillRet/AmountDue"), 2, QStringLiteral("Still due"));
    addRow(tags, 14, QStringLiteral("//ItemServiceRet/Name"), 0);
  }
  AppContext context;
  RequestSearchRules rules{&context};
};

TEST_F(PerRequestRules, DefaultColumnsFollowTheTagTableOrder) {
  RequestSearchRule* bills = rules.Add(2);
  ASSERT_NE(bills, nullptr);
  EXPECT_EQ(bills->Name(), QStringLiteral("BillQueryRq"));
  EXPECT_EQ(bills->RequestType(), 2);
  EXPECT_EQ(bills->Index(), 1);
  // Only rows of request type 2 with Sequence 1 or more become columns, in ascending Sequence:
  // TxnDate (1), AmountDue (2, shown by its user heading), then Memo (3). TxnID, with Sequence 0,
  // is left out.
  EXPECT_EQ(headingsOf(bills->DefaultColumns()),
            (QStringList{"Default TxnDate", "Still due", "Default Memo"}));
  // The display columns start as a copy of the defaults and point at the same rows.
  EXPECT_EQ(headingsOf(bills->DisplayColumns()), headingsOf(bills->DefaultColumns()));
  EXPECT_EQ(bills->DefaultColumns().RequestType(), 2);
  EXPECT_EQ(bills->DisplayColumns().RequestType(), 2);
  EXPECT_EQ(bills->DisplayColumns().Item(1)->Tag(), bills->DefaultColumns().Item(1)->Tag());

  // Rules are get-or-add by request type, and their names are found case-blind.
  EXPECT_EQ(rules.Add(2), bills);
  EXPECT_EQ(rules.Item(QStringLiteral("billqueryrq")), bills);

  RequestSearchRule* items = rules.Add(14);
  // Request type 14 has only a Sequence 0 row, so its rule has no columns.
  EXPECT_EQ(items->DefaultColumns().Count(), 0);
  EXPECT_EQ(items->DisplayColumns().Count(), 0);
}

TEST_F(PerRequestRules, BuildingDefaultColumnsLeavesTheTagTableAlone) {
  QStringList before;
  // Comparing each row's OutputLine before and after shows that building the columns writes no
  // Sequence or heading into the rows.
  for (const QBXMLTagPtr& row : *context.tagTable()) before << row->OutputLine();
  rules.Add(2);
  QStringList after;
  for (const QBXMLTagPtr& row : *context.tagTable()) after << row->OutputLine();
  EXPECT_EQ(after, before);
}

TEST_F(PerRequestRules, ResetRestoresDefaultColumnsAndDropsFieldRules) {
  RequestSearchRule* bills = rules.Add(2);
  // After the first column is removed, position 1 holds the "Still due" column, whose heading is
  // then changed.
  bills->DisplayColumns().Remove(1);
  bills->DisplayColumns().Item(1)->setHeading(QStringLiteral("Owed"));
  bills->FieldExaminors().Add();
  // Reset drops the field rules and rebuilds the display columns from the tag table, which undoes
  // both edits.
  bills->Reset();
  EXPECT_EQ(bills->FieldExaminors().Count(), 0);
  EXPECT_EQ(headingsOf(bills->DisplayColumns()),
            (QStringList{"Default TxnDate", "Still due", "Default Memo"}));
}

TEST_F(PerRequestRules, MissingContextObjects) {
  RequestSearchRules withoutContext;
  // A rule list without a context adds nothing.
  EXPECT_EQ(withoutContext.Add(2), nullptr);
  EXPECT_EQ(withoutContext.Count(), 0);

  // A vocabulary without a tag table names the rule and leaves its columns empty.
  AppContext vocabularyOnly;
  vocabularyOnly.setEnumStrings(std::make_unique<kordocs::EnumStrings>());
  RequestSearchRules named(&vocabularyOnly);
  RequestSearchRule* rule = named.Add(11);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->Name(), QStringLiteral("InvoiceQueryRq"));
  EXPECT_EQ(rule->DefaultColumns().Count(), 0);
  EXPECT_EQ(rule->DisplayColumns().RequestType(), 11);

  // Without a context the rule keeps its name and columns.
  RequestSearchRule lone;
  lone.setRequestType(2);
  EXPECT_EQ(lone.Name(), QString());
  EXPECT_EQ(lone.DisplayColumns().Count(), 0);
  EXPECT_EQ(lone.DisplayColumns().RequestType(), 2);
}
