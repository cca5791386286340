/*
 * Tests QBXMLTags, a table of response tag rows keyed by request code followed by tag path. It
 * checks that Add returns the existing row for a repeated key, and that DataTypeCode is looked up
 * in the EnumStrings vocabulary reached through the AppContext. It also covers how the tag path's
 * last element decides Searchable and SearchGroup, the shown heading, Ignore, the tab-separated
 * OutputLine, and the order of RequestHeaders. The fixture hands the table a pointer to its
 * context.
 */
#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "kordocs/EnumStrings.h"

#include <QList>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// Add takes, in order: code, reference, default sequence, sequence, tag name, default heading,
// level, user heading, searchable, search group, data type and ID. With the default sequence 0, a
// row from this helper is not a header row. Its default heading reads "Heading of" followed by the
// tag name.
QBXMLTagPtr addRow(QBXMLTags& tags, int code, const QString& tagName, int sequence = 0,
                   const QString& dataType = QStringLiteral("STRTYPE")) {
  return tags.Add(code, QStringLiteral("BillQueryRs"), 0, sequence, tagName,
                  QStringLiteral("Heading of ") + tagName, 1, QString(), false, QString(), dataType,
                  0);
}

class TagTable : public ::testing::Test {
 protected:
  // context is declared before tags, so tags{&context} gets a constructed object. The vocabulary
  // is installed in the constructor body, after tags is built, so the table reads it through the
  // context later than its own construction.
  TagTable() { context.setEnumStrings(std::make_unique<kordocs::EnumStrings>()); }
  AppContext context;
  QBXMLTags tags{&context};
};

}  // namespace

TEST_F(TagTable, AddKeepsTheFirstRowOfACodeAndTagName) {
  QBXMLTagPtr row =
      tags.Add(2, QStringLiteral("BillQueryRs"), 3, 4, QStringLiteral("//BillRet/TxnDate"),
               QStringLiteral("Transaction Date"), 1, QStringLiteral("Date"), false, QString(),
               QStringLiteral("DATETYPE"), 17);
  // Same code and same path apart from letter case: the existing row comes back and none of its
  // fields take the new arguments.
  QBXMLTagPtr again =
      tags.Add(2, QStringLiteral("Other"), 5, 6, QStringLiteral("//billret/TXNDATE"),
               QStringLiteral("Other"), 2, QStringLiteral("Other"), true, QStringLiteral("Text"),
               QStringLiteral("AMTTYPE"), 18);
  EXPECT_EQ(again, row);
  EXPECT_EQ(tags.Count(), 1);
  EXPECT_EQ(row->Code(), 2);
  EXPECT_EQ(row->Reference(), QStringLiteral("BillQueryRs"));
  EXPECT_EQ(row->DefaultSequence(), 3);
  EXPECT_EQ(row->Sequence(), 4);
  EXPECT_EQ(row->DefaultHeading(), QStringLiteral("Transaction Date"));
  EXPECT_EQ(row->Level(), 1);
  EXPECT_EQ(row->UserHeading(), QStringLiteral("Date"));
  EXPECT_FALSE(row->Searchable());
  EXPECT_EQ(row->DataType(), QStringLiteral("DATETYPE"));
  EXPECT_EQ(row->DataTypeCode(), 4);
  EXPECT_EQ(row->ID(), 17);
  EXPECT_EQ(row->Index(), 1);

  // The key joins the code and the tag name with nothing between them; Item matches it without
  // regard to case, and a path without the code finds nothing.
  EXPECT_EQ(row->Key(), QStringLiteral("2//BillRet/TxnDate"));
  EXPECT_EQ(tags.Item(QStringLiteral("2//BILLRET/TXNDATE")), row);
  EXPECT_EQ(tags.Item(QStringLiteral("//BillRet/TxnDate")), nullptr);
  // The same path under another request type is another row.
  EXPECT_NE(addRow(tags, 3, QStringLiteral("//BillRet/TxnDate")), row);
}

TEST_F(TagTable, DataTypeCodeComesFromTheVocabulary) {
  EXPECT_EQ(addRow(tags, 1, QStringLiteral("//AccountRet/Balance"), 0, QStringLiteral("AMTTYPE"))
                ->DataTypeCode(),
            65);
  EXPECT_EQ(addRow(tags, 1, QStringLiteral("//AccountRet/IsActive"), 0, QStringLiteral("BOOLTYPE"))
                ->DataTypeCode(),
            33);
  // The vocabulary lookup is case-sensitive: "amttype" gets code 0.
  EXPECT_EQ(addRow(tags, 1, QStringLiteral("//AccountRet/X"), 0, QStringLiteral("amttype"))
                ->DataTypeCode(),
            0);

  // A table made without a context keeps the DataType text, but every DataTypeCode is 0.
  QBXMLTags withoutVocabulary;
  QBXMLTagPtr row = addRow(withoutVocabulary, 1, QStringLiteral("//AccountRet/Balance"), 0,
                           QStringLiteral("AMTTYPE"));
  EXPECT_EQ(row->DataType(), QStringLiteral("AMTTYPE"));
  EXPECT_EQ(row->DataTypeCode(), 0);
}

// Only the element below the record element counts, cut into CamelCase words. In these cases a
// Name word gives Names and a Memo or Desc word gives Text. DescName, which holds both kinds,
// lands in Names. "Description" is not the word Desc. "//NameRet" has no element below the record
// element, so it stays out.
TEST_F(TagTable, TagNameBelowTheRecordElementDecidesTheSearchGroup) {
  struct Case {
    const char* tagName;
    bool searchable;
    const char* group;
  };
  // Rows are added with Searchable false and an empty group, except the last two.
  const Case cases[] = {
      {"//AccountRet/FullName", true, "Names"},
      {"//AccountRet/ParentRef/fullName", true, "Names"},
      {"//AccountRet/DataExtRet/DataExtName", true, "Names"},
      {"//CheckRet/NameOnCheck", true, "Names"},
      {"//BillRet/Memo", true, "Text"},
      {"//BillRet/ItemLineRet/Desc", true, "Text"},
      {"//ItemServiceRet/SalesOrPurchase/ItemDesc", true, "Text"},
      {"//ItemNonInventoryRet/SalesAndPurchase/PurchaseDesc", true, "Text"},
      {"//BillRet/ItemLineRet/DescName", true, "Names"},
      {"//BillRet/TxnDate", false, ""},
      {"//OtherNameRet/ListID", false, ""},
      {"//CreditMemoRet/TxnDate", false, ""},
      {"//NameRet", false, ""},
      // Only whole words of the last element count.
      {"//BillRet/TimeModified", false, ""},
      {"//CreditMemoRet/CreditMemoLineRet/Amount", false, ""},
      {"//CustomerRet/NameRef/ListID", false, ""},
      {"//AccountRet/Description", false, ""},
      {"//VendorRet/FULLNAME", false, ""},  // one word: no CamelCase to cut
  };
  // Every case uses code 5 with a distinct path, so none of them collapses into an earlier row.
  for (const Case& c : cases) {
    QBXMLTagPtr row = addRow(tags, 5, QString::fromLatin1(c.tagName));
    EXPECT_EQ(row->Searchable(), c.searchable) << c.tagName;
    EXPECT_EQ(row->SearchGroup(), QString::fromLatin1(c.group)) << c.tagName;
  }
  // A path without the words keeps the arguments; one with them overrides them.
  QBXMLTagPtr kept = tags.Add(6, QString(), 0, 0, QStringLiteral("//BillRet/TxnNumber"), QString(),
                              1, QString(), true, QStringLiteral("Text"), QString(), 0);
  EXPECT_TRUE(kept->Searchable());
  EXPECT_EQ(kept->SearchGroup(), QStringLiteral("Text"));
  // Searchable false and group Text were passed here, yet the FullName path makes the row
  // searchable in Names.
  QBXMLTagPtr overridden =
      tags.Add(6, QString(), 0, 0, QStringLiteral("//CreditMemoRet/CustomerRef/FullName"),
               QString(), 2, QString(), false, QStringLiteral("Text"), QString(), 0);
  EXPECT_TRUE(overridden->Searchable());
  EXPECT_EQ(overridden->SearchGroup(), QStringLiteral("Names"));
}

TEST_F(TagTable, ShownHeadingIgnoreAndOutputLine) {
  QBXMLTagPtr row = addRow(tags, 2, QStringLiteral("//BillRet/RefNumber"));
  // Blank user heading text falls back to the default heading; other text is stored untrimmed.
  row->setUserHeading(QStringLiteral("   "));
  EXPECT_EQ(row->UserHeading(), QStringLiteral("Heading of //BillRet/RefNumber"));
  row->setUserHeading(QStringLiteral(" Ref "));
  EXPECT_EQ(row->UserHeading(), QStringLiteral(" Ref "));

  // Ignore matches the EditSequence path without regard to letter case; TxnID is not ignored.
  EXPECT_TRUE(addRow(tags, 2, QStringLiteral("//BillRet/EditSequence"))->Ignore());
  EXPECT_TRUE(addRow(tags, 2, QStringLiteral("//BILLRET/EDITSEQUENCE"))->Ignore());
  EXPECT_FALSE(addRow(tags, 2, QStringLiteral("//BillRet/TxnID"))->Ignore());

  QBXMLTagPtr line =
      tags.Add(1, QStringLiteral("AccountQueryRs"), 2, 3, QStringLiteral("//AccountRet/Name"),
               QStringLiteral("Name"), 1, QString(), true, QStringLiteral("Names"),
               QStringLiteral("STRTYPE"), 0);
  line->setVersion21(true);
  line->setVersion10(true);
  line->setVersionCA30(true);
  // The fields follow Add's argument order, with the flags written as True or False. The empty
  // user heading is written as an empty field, even though UserHeading would return the default
  // heading.
  EXPECT_EQ(line->OutputLine(),
            QStringLiteral("1\tAccountQueryRs\t2\t3\t//AccountRet/Name\tName\t1\t\tTrue\tNames\t"
                           "True\tFalse\tFalse\tTrue\tSTRTYPE\tFalse"));
}

// RequestHeaders keeps the rows of the given code whose Sequence is above 0, ordered by Sequence
// and then by Index. Index 9 (sequence 1) comes first, then 3 before 5 (both sequence 2). The
// code-4 row with sequence 1 is left out.
TEST_F(TagTable, RequestHeadersOrderBySequenceThenTableOrder) {
  // Indexes 1..9 of type 2; the rows of interest get the Sequence the layout gave them.
  QList<QBXMLTagPtr> rows;
  for (int i = 1; i <= 9; ++i) rows << addRow(tags, 2, QStringLiteral("//BillRet/F%1").arg(i));
  addRow(tags, 4, QStringLiteral("//CheckRet/TxnDate"), 1);
  rows[4]->setSequence(2);  // Index 5
  rows[8]->setSequence(1);  // Index 9
  rows[2]->setSequence(2);  // Index 3

  const QList<QBXMLTagPtr> headers = tags.RequestHeaders(2);
  ASSERT_EQ(headers.size(), 3);
  EXPECT_EQ(headers[0]->Index(), 9);
  EXPECT_EQ(headers[1]->Index(), 3);
  EXPECT_EQ(headers[2]->Index(), 5);
  EXPECT_TRUE(tags.RequestIsSequenced(2));

  // Numeric order, also past four digits.
  rows[0]->setSequence(10000);
  // 9999 sorts before 10000, which shows numeric order; as text, "10000" would sort before "2".
  rows[1]->setSequence(9999);
  const QList<QBXMLTagPtr> wide = tags.RequestHeaders(2);
  ASSERT_EQ(wide.size(), 5);
  EXPECT_EQ(wide[3]->Index(), 2);
  EXPECT_EQ(wide[4]->Index(), 1);
}

// Sequences 0 and -1 do not make header rows; a code with no rows also gives an empty list.
// RequestIsSequenced is false when no row of the code has a positive sequence.
TEST_F(TagTable, RequestHeadersOfATypeWithoutColumnsIsEmpty) {
  addRow(tags, 14, QStringLiteral("//ItemServiceRet/ListID"));
  addRow(tags, 14, QStringLiteral("//ItemServiceRet/Name"), -1);
  EXPECT_TRUE(tags.RequestHeaders(14).isEmpty());
  EXPECT_TRUE(tags.RequestHeaders(99).isEmpty());
  EXPECT_FALSE(tags.RequestIsSequenced(14));
}
