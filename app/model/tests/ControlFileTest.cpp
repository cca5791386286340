/*
 * Checks that a tab-separated control file, once read into the tag table, gives each request type
 * its default result columns in Default Sequence order and gives rows the expected search groups.
 * The load helper splits the text on CR, hands each row's columns to QBXMLTags::Add, then sets
 * version flags, sequence and heading. The first test builds a small file from fixtureRow. The
 * other two read the control file kordocs::Documents holds for CallerCode and skip when it has 100
 * data rows or fewer.
 */
#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "kordocs/Documents.h"
#include "kordocs/EnumStrings.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// Fills the tag table from a control file text (CR between rows, a heading row first) the way
// the tag table loaders do, with Sequence taken from Default Sequence.
void load(QBXMLTags& tags, const QString& controlFile) {
  // Row 0 is the heading and is never read; a trailing CR yields an empty last row, which the
  // blank check skips instead of failing the field count.
  const QStringList rows = controlFile.split(u'\r');
  for (qsizetype at = 1; at < rows.size(); ++at) {
    if (rows[at].trimmed().isEmpty()) continue;
    const QStringList f = rows[at].split(u'\t');
    // ASSERT_EQ inside a void helper only returns from load, so a row without exactly 18 fields
    // stops loading there while the calling test goes on with fewer rows.
    ASSERT_EQ(f.size(), 18) << "row " << at;
    // Any letter case of TRUE sets a flag; FALSE, blanks and any other text read false.
    const auto flag = [&f](int column) {
      return f[column].compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    };
    // Columns 0 to 9 go to Add in heading order, and column 14, DataType, follows them because it
    // sits among the version columns.
    QBXMLTagPtr row = tags.Add(f[0].toInt(), f[1], f[2].toInt(), f[3].toInt(), f[4], f[5],
                               f[6].toInt(), f[7], flag(8), f[9], f[14], 0);
    row->setVersion21(flag(10));
    row->setVersion20(flag(11));
    row->setVersion11(flag(12));
    row->setVersion10(flag(13));
    row->setVersion30(flag(15));
    row->setVersionCA20(flag(16));
    row->setVersionCA30(flag(17));
    // Sequence comes from Default Sequence whatever column 3 holds, and User Heading from Default
    // Heading whatever column 7 holds, so a loaded table starts with the default layout.
    row->setSequence(row->DefaultSequence());
    row->setUserHeading(row->DefaultHeading());
  }
}

// Each column as its path below the record element and its heading.
QStringList columnsOf(const QList<QBXMLTagPtr>& rows) {
  QStringList columns;
  // section(u'/', 3) drops the two empty leading sections and the record element:
  // '//AccountRet/CustomerRef/FullName' becomes 'CustomerRef/FullName', then '|' and the default
  // heading follow.
  for (const QBXMLTagPtr& row : rows)
    columns << row->TagName().section(u'/', 3) + QLatin1Char('|') + row->DefaultHeading();
  return columns;
}

const QString kHeading = QStringLiteral(
    "Code\tReference\tDefault Sequence\tSequence\tTag Name\tDefault Heading\tLevel\tUser Heading\t"
    "Searchable\tSearch Group\tVersion 2_1\tVersion 2_0\tVersion 1_1\tVersion 1_0\tDataType\t"
    "Version 3_0\tVersion CA2_0\tVersion CA3_0");

// Each row built here has Sequence 0, Level 1, blank User Heading and Search Group, Searchable
// FALSE, every version TRUE except CA3_0, plus the given code, reference, default sequence, path,
// heading and data type.
QString fixtureRow(int code, const QString& reference, int defaultSequence, const QString& tagName,
                   const QString& heading, const QString& dataType) {
  return QStringLiteral(
             "%1\t%2\t%3\t0\t%4\t%5\t1\t\tFALSE\t\tTRUE\tTRUE\tTRUE\tTRUE\t%6\tTRUE\tTRUE\tFALSE")
      .arg(code)
      .arg(reference)
      .arg(defaultSequence)
      .arg(tagName, heading, dataType);
}

class ControlFile : public ::testing::Test {
 protected:
  ControlFile() { context.CreateProcessObjects(); }
  AppContext context;
};

}  // namespace

TEST_F(ControlFile, FixtureRowsGiveTheirDefaultColumnsInOrder) {
  // Seven rows load as six: '//AccountRet/fullname' differs from FullName only in letter case and
  // is not added, since FullName keeps 'Full Name'. Both ListID rows carry Default Sequence 0 and
  // are left out of the request headers, so code 14 gets none. Code 1's other rows come back
  // ordered 1, 2, 3 by Default Sequence, although Balance comes before FullName in the file.
  const QStringList rows{
      kHeading,
      fixtureRow(1, "AccountQueryRs", 0, "//AccountRet/ListID", "List ID", "IDTYPE"),
      fixtureRow(1, "AccountQueryRs", 3, "//AccountRet/Balance", "Balance", "AMTTYPE"),
      fixtureRow(2, "BillQueryRs", 1, "//BillRet/TxnDate", "Transaction Date", "DATETYPE"),
      fixtureRow(1, "AccountQueryRs", 1, "//AccountRet/FullName", "Full Name", "STRTYPE"),
      fixtureRow(14, "ItemQueryRs", 0, "//ItemServiceRet/ListID", "List ID", "IDTYPE"),
      fixtureRow(1, "AccountQueryRs", 2, "//AccountRet/AccountNumber", "Account Number", "STRTYPE"),
      fixtureRow(1, "AccountQueryRs", 0, "//AccountRet/fullname", "Duplicate", "STRTYPE"),
  };
  QBXMLTags& tags = context.CreateTagTable();
  load(tags, rows.join(u'\r'));
  ASSERT_EQ(tags.Count(), 6);

  EXPECT_EQ(columnsOf(tags.RequestHeaders(1)),
            (QStringList{"FullName|Full Name", "AccountNumber|Account Number", "Balance|Balance"}));
  EXPECT_EQ(columnsOf(tags.RequestHeaders(2)), (QStringList{"TxnDate|Transaction Date"}));
  EXPECT_TRUE(tags.RequestHeaders(14).isEmpty());

  const QBXMLTagPtr balance = tags.Item(QStringLiteral("1//AccountRet/Balance"));
  // AMTTYPE in the DataType column reads back as code 65.
  EXPECT_EQ(balance->DataTypeCode(), 65);
  // Every row here sets Version 3_0 TRUE and CA3_0 FALSE, so these checks show that columns 15 and
  // 17 reach their own setters.
  EXPECT_TRUE(balance->Version30());
  EXPECT_FALSE(balance->VersionCA30());
  // The rows leave Search Group blank, so 'Names' here is assigned by the tag table, not read from
  // the file.
  EXPECT_EQ(tags.Item(QStringLiteral("1//AccountRet/FullName"))->SearchGroup(),
            QStringLiteral("Names"));
}

TEST_F(ControlFile, CatalogueRowsGiveEveryTypesDefaultColumns) {
  const QString text = kordocs::Documents().ControlFile(kordocs::CallerCode);
  // A heading and N rows joined by CR hold N CRs, so this counts data rows; the loaded count below
  // cross-checks it.
  const qsizetype dataRows = text.count(u'\r');
  if (dataRows <= 100) {
    GTEST_SKIP() << "the catalogue holds a fixture control file (" << dataRows
                 << " data rows), not the full one";
  }

  QBXMLTags& tags = context.CreateTagTable();
  load(tags, text);
  EXPECT_EQ(dataRows, 2178);
  // A loaded count equal to the data rows means no catalogue row was dropped as a same-code path
  // differing only in case.
  EXPECT_EQ(tags.Count(), 2178);

  const QString date = QStringLiteral("TxnDate|Transaction Date");
  const QString number = QStringLiteral("TxnNumber|Transaction Number");
  const QString due = QStringLiteral("DueDate|Due Date");
  const QString ref = QStringLiteral("RefNumber|Reference Number");
  const QString customer = QStringLiteral("CustomerRef/FullName|Customer Full Name");
  const QString vendor = QStringLiteral("VendorRef/FullName|Vendor Full Name");
  const QString payee = QStringLiteral("PayeeEntityRef/FullName|Payee Full Name");
  const QString account = QStringLiteral("AccountRef/FullName|Account Full Name");
  const QString amount = QStringLiteral("Amount|Amount");
  const QString total = QStringLiteral("TotalAmount|Total Amount");
  const QString subtotal = QStringLiteral("Subtotal|Sub Total");
  const QStringList item{"FullName|Full Name", "IsActive|Is Active",
                         "SalesOrPurchase/Price|Sales/Purchase Price", "Sublevel|Sub Level",
                         "ParentRef/FullName|Parent Full Name"};
  // Expected columns per request type in Default Sequence order; headings such as 'Check  Number'
  // hold two spaces as in the catalogue text, and the exact string is compared.
  const QMap<int, QStringList> expected{
      {1,
       {"FullName|Full Name", "AccountNumber|Account Number", "Balance|Balance",
        "TotalBalance|Total Balance", "LastCheckNumber|Last Check Number"}},
      {2, {date, due, number, vendor, "AmountDue|Amount Due", "OpenAmount|Open Amount", ref}},
      {3,
       {date, due, number, customer, amount, "OpenAmount|Open Amount",
        "BalanceRemaining|Balance Remaining", ref}},
      {4, {date, "RefNumber|Check  Number", payee, amount, number, account}},
      {5, {date, number, payee, amount, ref, account}},
      {6, {date, number, payee, amount, ref, account}},
      {7, {date, due, number, customer, total, subtotal, ref}},
      {8,
       {"FullName|Full Name", "AccountNumber|Account Number", "Balance|Balance",
        "TotalBalance|Total Balance"}},
      {9, {"Name|Name", "AccountNumber|Account Number"}},
      {10, {date, due, number, customer, total, subtotal, ref}},
      {11,
       {date, due, number, customer, subtotal, "AppliedAmount|Applied Amount",
        "BalanceRemaining|Balance Remaining", "RefNumber|Invoice  Number"}},
      {12, item},
      {13, item},
      {14, {}},
      {15, item},
      {16, {date, ref, number}},
      {17, {"Name|Name", "AccountNumber|Account Number"}},
      {18, {date, due, number, vendor, total, "RefNumber|PO  Number"}},
      {19, {date, due, number, customer, total, subtotal, ref}},
      {20, {date, due, number, customer, total, subtotal, ref}},
      {21, {"Name|Name", "IsActive|Is Active", "IsTaxable|Is Taxable", "Desc|Description"}},
      {22, {"Name|Name", "AccountNumber|Account Number", "Balance|Balance"}},
      {23, {date, number, vendor, "OpenAmount|Open Amount", ref}},
      {24, {date, number, payee, amount, ref}},
      {25, {date, number, payee, amount, ref}},
      {26, {date, number}},
      {27, {date, number, customer, account, ref}},
      {28, {date, number, vendor, total, ref}},
      {29, {date, number, customer, total, ref}},
      {30, {date, number, payee, amount, ref}},
  };
  const kordocs::EnumStrings& vocabulary = *context.enumStrings();
  for (int code = 1; code <= 30; ++code) {
    const QList<QBXMLTagPtr> headers = tags.RequestHeaders(code);
    // expected.value returns an empty list for a code missing from the map, which would then
    // require that type to have no default columns.
    EXPECT_EQ(columnsOf(headers), expected.value(code)) << "request type " << code;
    // Every column lies in the type's own record element.
    const QString record = QStringLiteral("//") +
                           vocabulary.ReturnName(static_cast<kordocs::RequestTypes>(code)) + u'/';
    for (const QBXMLTagPtr& row : headers)
      EXPECT_TRUE(row->TagName().startsWith(record)) << row->TagName().toStdString();
  }
}

// Over the whole catalogue, a row becomes searchable text or a searchable name only where the
// last element of its path says so, or the control file itself does: no date such as
// TimeModified, and nothing below a CreditMemoLineRet for the "Memo" inside that name.
TEST_F(ControlFile, CatalogueRowsAreSearchableOnlyWhereTheirLastElementSaysSo) {
  const QString text = kordocs::Documents().ControlFile(kordocs::CallerCode);
  if (text.count(u'\r') <= 100) GTEST_SKIP() << "the catalogue holds a fixture control file";
  QBXMLTags& tags = context.CreateTagTable();
  load(tags, text);
  QMap<QString, QString> given;  // the control file's own search group, by code and path
  // mid(1) drops the heading; a line that does not split into 18 fields is not recorded, and an
  // unrecorded key reads as an empty group.
  for (const QString& line : text.split(u'\r').mid(1)) {
    const QStringList f = line.split(u'\t');
    // The key joins the code text and the tag name, the same form Item takes, as in
    // '1//AccountRet/Desc'.
    if (f.size() == 18) given.insert(f[0] + f[4], f[9]);
  }
  QStringList dates, lines;
  // A row keeping the file's group is skipped; a row whose group the table changed is collected if
  // it ends in TimeModified or has MemoLine in its path, and both lists must stay empty.
  for (const QBXMLTagPtr& row : tags) {
    if (row->SearchGroup() == given.value(QString::number(row->Code()) + row->TagName())) continue;
    if (row->TagName().endsWith(QLatin1String("/TimeModified"))) dates << row->TagName();
    if (row->TagName().contains(QLatin1String("MemoLine"))) lines << row->TagName();
  }
  EXPECT_EQ(dates, QStringList()) << dates.size() << " date rows";
  EXPECT_EQ(lines, QStringList()) << lines.size() << " line rows";
  // Memo and Desc end in 'Text' and DataExtName in 'Names', whether that group came from the file
  // or from the table.
  EXPECT_EQ(tags.Item(QStringLiteral("2//BillRet/Memo"))->SearchGroup(), QStringLiteral("Text"));
  EXPECT_EQ(tags.Item(QStringLiteral("1//AccountRet/Desc"))->SearchGroup(), QStringLiteral("Text"));
  EXPECT_EQ(tags.Item(QStringLiteral("1//AccountRet/DataExtRet/DataExtName"))->SearchGroup(),
            QStringLiteral("Names"));
}
