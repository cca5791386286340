/*
 * Tests field rules, which test one column of the tag table against a parsed response record. A
 * FieldCriterion holds a tag table row, evaluates the row's path inside the record node it is
 * given and compares what it finds by the row's data type; FieldCriteria joins such rules with
 * AND, one rule per column, and FieldExaminors joins the groups with OR. The FieldRules fixture
 * adds six invoice columns to its own tag table and wraps given content in a one-invoice response.
 * Rules hold the row itself, so editing the row's path changes what later Compare calls read.
 */
#include "app/model/AppContext.h"
#include "app/model/FieldCriterion.h"
#include "app/model/FieldExaminors.h"
#include "app/model/QBXMLTag.h"
#include "korcom01/Enums.h"
#include "kordocs/EnumStrings.h"
#include "platform/xml/XmlDocument.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <deque>

using namespace vorlane;
using namespace korcom01;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// Invoice columns of the tag table, and one-record response documents to test them on.
class FieldRules : public ::testing::Test {
 protected:
  // Enum strings are installed on the context before any row is added; the six columns differ in
  // data type, and the Amount path lies under InvoiceLineRet, which one invoice can hold several
  // times.
  FieldRules() : tags(&context) {
    context.setEnumStrings(std::make_unique<kordocs::EnumStrings>());
    name = row("//InvoiceRet/CustomerRef/FullName", "STRTYPE");
    memo = row("//InvoiceRet/Memo", "STRTYPE");
    paid = row("//InvoiceRet/IsPaid", "BOOLTYPE");
    number = row("//InvoiceRet/TxnNumber", "INTTYPE");
    date = row("//InvoiceRet/TxnDate", "DATETYPE");
    amount = row("//InvoiceRet/InvoiceLineRet/Amount", "AMTTYPE");
  }

  // Every row made here uses code 20 with the given path and data type, leaving headings, search
  // group and sequences empty or zero.
  QBXMLTagPtr row(const char* tagName, const char* dataType) {
    return tags.Add(20, QStringLiteral("InvoiceQueryRs"), 0, 0, QString::fromUtf8(tagName),
                    QString(), 1, QString(), false, QString(), QString::fromUtf8(dataType), 0);
  }

  // The InvoiceRet element of a response holding one invoice with the given content.
  Node invoice(const QString& content) {
    // A deque keeps earlier documents in place when another is pushed, so nodes returned by
    // earlier calls stay tied to a live document for the whole test. Content is inserted
    // unescaped, so callers escape their own text.
    documents.push_back(Document::parse(
        QStringLiteral("<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs>"
                       "<InvoiceQueryRs statusCode=\"0\"><InvoiceRet><TxnID>1-1</TxnID>") +
        content + QStringLiteral("</InvoiceRet></InvoiceQueryRs></QBXMLMsgsRs></QBXML>")));
    // The InvoiceRet element is returned, not the document, so each rule must resolve its path
    // from that element.
    return documents.back().node().selectSingleNode(QStringLiteral("//InvoiceRet"));
  }

  static QString customer(const QString& fullName) {
    return QStringLiteral("<CustomerRef><FullName>") + fullName +
           QStringLiteral("</FullName></CustomerRef>");
  }

  // One InvoiceLineRet per value lets a record carry several Amount elements; an empty value gives
  // an empty Amount.
  static QString lines(const QStringList& amounts) {
    QString xml;
    for (const QString& value : amounts)
      xml += QStringLiteral("<InvoiceLineRet><Amount>") + value +
             QStringLiteral("</Amount></InvoiceLineRet>");
    return xml;
  }

  // Fills the value the operator compares with.
  static void fill(FieldCriterion& rule, const QStringList& values) {
    // Every list gets all values and every compare slot the first, so a case need not know which
    // slot its operator reads; the second value only goes to range end B.
    for (const QString& value : values) {
      rule.TextList().Add(value);
      rule.NumberList().Add(value);
    }
    rule.TextCompare().setValue(values.value(0));
    rule.NumberCompare().setValue(values.value(0));
    rule.NumberRange().A().setValue(values.value(0));
    rule.NumberRange().B().setValue(values.value(1));
  }

  AppContext context;
  QBXMLTags tags;
  QBXMLTagPtr name, memo, paid, number, date, amount;
  std::deque<Document> documents;
};

}  // namespace

TEST_F(FieldRules, OperatorsOnOneRecordByTheColumnsDataType) {
  // Each case names the column, the operator, the values for fill, the XML placed inside
  // InvoiceRet and the expected result.
  struct Case {
    QBXMLTagPtr column;
    int operand;
    QStringList values;
    QString content;
    int result;
  };
  // Booleans pass on 'true', 'TRUE' and ' 1 ' but not on other words, inf, nan or '1true'. A
  // number column passes when any one line value passes, skips blank values, and takes a reversed
  // range in either order. tcEMPTY passes for the text column but fails for the boolean, number
  // and date ones even with no element.
  const Case cases[] = {
      // Text columns: contains and is in ignore case; starts, ends and whole word do not.
      {name, tcSTARTSWITH, {"Smi"}, customer("Smith"), Passed},
      {name, tcSTARTSWITH, {"Smi"}, customer("smith"), Failed},
      {name, tcSTARTSWITH, {"Smi"}, customer("Smi"), Passed},
      {name, tcSTARTSWITH, {"Smith"}, customer("Smi"), Failed},
      {name, tcENDSWITH, {"ith"}, customer("Smith"), Passed},
      {name, tcENDSWITH, {"ith"}, customer("SMITH"), Failed},
      {name, tcENDSWITH, {"Smith"}, customer("Smith"), Passed},
      {name, tcCONTAINS, {"smi"}, customer("Smith"), Passed},
      {name, tcCONTAINS, {"smx"}, customer("Smith"), Failed},
      {name, tcWHOLEWORD, {"Jr"}, customer("Smith, Jr."), Passed},
      {name, tcWHOLEWORD, {"jr"}, customer("Smith, Jr."), Failed},
      {name, tcSPELLEDLIKE, {"smith"}, customer("Mr. Smyth-Jones"), Passed},
      {name, tcSPELLEDLIKE, {"Stone"}, customer("Stones"), Failed},
      {name, tcISIN, {"jones", "smith"}, customer("SMITH"), Passed},
      {name, tcISIN, {"jones"}, customer("Smith"), Failed},
      {name, tcSOUNDSLIKE, {"Smith"}, customer("Smith"), Failed},
      {name, tcGREATERTHAN, {"1"}, customer("5"), Failed},
      {name, tcEMPTY, {}, customer("x"), Failed},
      {name, tcEMPTY, {}, QString(), Passed},     // no element
      {name, tcEMPTY, {}, customer(""), Passed},  // only blank elements
      {name, tcEMPTY, {}, customer("   "), Passed},
      {memo, tcCONTAINS, {"&"}, "<Memo>Smith &amp; Sons</Memo>", Passed},
      // Boolean columns.
      {paid, tcTRUE, {}, "<IsPaid>true</IsPaid>", Passed},
      {paid, tcTRUE, {}, "<IsPaid>TRUE</IsPaid>", Passed},
      {paid, tcTRUE, {}, "<IsPaid> 1 </IsPaid>", Passed},
      {paid, tcTRUE, {}, "<IsPaid>false</IsPaid>", Failed},
      {paid, tcTRUE, {}, "<IsPaid>yes</IsPaid>", Failed},  // neither word nor number
      {paid, tcTRUE, {}, "<IsPaid>inf</IsPaid>", Failed},
      {paid, tcTRUE, {}, "<IsPaid>nan</IsPaid>", Failed},
      {paid, tcTRUE, {}, QString(), Failed},
      {paid, tcFALSE, {}, "<IsPaid>false</IsPaid>", Passed},
      {paid, tcFALSE, {}, "<IsPaid>0</IsPaid>", Passed},
      {paid, tcFALSE, {}, "<IsPaid>1true</IsPaid>", Failed},
      {paid, tcEMPTY, {}, QString(), Failed},
      {paid, tcCONTAINS, {"t"}, "<IsPaid>true</IsPaid>", Failed},
      // Number columns, integer ones included.
      {number, tcGREATERTHAN, {"5"}, "<TxnNumber>7</TxnNumber>", Passed},
      {number, tcGREATERTHAN, {"5"}, "<TxnNumber>5</TxnNumber>", Failed},
      {amount, tcGREATERTHAN, {"20"}, lines({"10.00", "50.00"}), Passed},
      {amount, tcGREATERTHAN, {"20"}, lines({"10.00", "15.00"}), Failed},
      {amount, tcGREATERTHAN, {"1,000"}, lines({"1200.00"}), Passed},
      {amount, tcGREATERTHAN, {"1,000"}, lines({"900.00"}), Failed},
      {amount, tcLESSTHAN, {"10"}, lines({"", ""}), Failed},  // blank is not 0
      {amount, tcLESSTHAN, {"10"}, lines({"", "5"}), Passed},
      {amount, tcLESSTHANOREQUAL, {"10"}, lines({"10"}), Passed},
      {amount, tcEQUAL, {"10"}, lines({"9", "10.0"}), Passed},
      {amount, tcGREATERTHANOREQUAL, {"10"}, lines({"9.99"}), Failed},
      {amount, tcBETWEEN, {"16", "12"}, lines({"10", "15"}), Passed},
      {amount, tcBETWEEN, {"12", "16"}, lines({"10", "17"}), Failed},
      {amount, tcISIN, {"50", "60"}, lines({"10", "50.00"}), Passed},
      {amount, tcEMPTY, {}, QString(), Failed},
      {amount, tcSTARTSWITH, {"1"}, lines({"10"}), Failed},
      // Columns of other data types fail whatever the operator.
      {date, tcEQUAL, {"0"}, "<TxnDate>2004-03-31</TxnDate>", Failed},
      {date, tcEMPTY, {}, QString(), Failed},
      {date, tcCONTAINS, {"2004"}, "<TxnDate>2004-03-31</TxnDate>", Failed},
  };
  // A fresh group per case, since Add on a column already in a group returns and changes its rule
  // instead of adding one.
  for (const Case& c : cases) {
    FieldCriteria group;
    FieldCriterion* rule = group.Add(c.column, c.operand);
    fill(*rule, c.values);
    // invoice pushes a new document each time, so no case sees another's record.
    EXPECT_EQ(rule->Compare(invoice(c.content)), c.result)
        << c.column->TagName().toStdString() << " " << c.operand << " "
        << c.values.join(u',').toStdString() << " on " << c.content.toStdString();
  }
}

TEST_F(FieldRules, ResultTellsWhetherAValueWasTested) {
  FieldCriteria group;
  FieldCriterion* under10 = group.Add(amount, tcLESSTHAN);
  under10->NumberCompare().setValue(10);
  // Result can differ from what Compare returns: blank amounts give Failed yet leave Result
  // UnTested because no value was tested, and tcEMPTY passing on a missing element also leaves
  // UnTested; a preset DoNotTest is returned and kept.
  EXPECT_EQ(under10->Compare(invoice(lines({"", ""}))), Failed);
  EXPECT_EQ(under10->Result(), UnTested);
  EXPECT_EQ(under10->Compare(invoice(lines({"50", "5"}))), Passed);
  EXPECT_EQ(under10->Result(), Passed);
  EXPECT_EQ(under10->Compare(invoice(lines({"50"}))), Failed);
  EXPECT_EQ(under10->Result(), Failed);

  FieldCriterion* empty = group.Add(name, tcEMPTY);
  EXPECT_EQ(empty->Compare(invoice(QString())), Passed);
  EXPECT_EQ(empty->Result(), UnTested);

  empty->setResult(DoNotTest);
  EXPECT_EQ(empty->Compare(invoice(customer("x"))), DoNotTest);
  EXPECT_EQ(empty->Result(), DoNotTest);
}

TEST_F(FieldRules, LooksOnlyInsideTheRecordItIsGiven) {
  Document response = Document::parse(QStringLiteral(
      "<QBXML><QBXMLMsgsRs><InvoiceQueryRs>"
      "<InvoiceRet><CustomerRef><FullName>Smith</FullName></CustomerRef></InvoiceRet>"
      "<InvoiceRet><CustomerRef><FullName>Jones</FullName></CustomerRef>"
      "<InvoiceLineRet><Amount>5</Amount></InvoiceLineRet></InvoiceRet>"
      "</InvoiceQueryRs></QBXMLMsgsRs></QBXML>"));
  // Both records sit in one document, yet rules with '//' paths find only the record they are
  // given: Jones fails the Smith rule, and the first record has no line even though the second
  // does.
  const auto records = response.node().selectNodes(QStringLiteral("//InvoiceRet"));
  ASSERT_EQ(records.count(), 2);

  FieldCriteria group;
  FieldCriterion* smith = group.Add(name, tcSTARTSWITH);
  smith->TextCompare().setValue(QStringLiteral("Smi"));
  EXPECT_EQ(smith->Compare(records.at(0)), Passed);
  EXPECT_EQ(smith->Compare(records.at(1)), Failed);

  FieldCriterion* lineOver1 = group.Add(amount, tcGREATERTHAN);
  lineOver1->NumberCompare().setValue(1);
  EXPECT_EQ(lineOver1->Compare(records.at(0)), Failed);  // only the second record has lines
  EXPECT_EQ(lineOver1->Compare(records.at(1)), Passed);

  // A document that holds only the record works as well as the record's element.
  Document single = Document::parse(QStringLiteral(
      "<InvoiceRet><CustomerRef><FullName>Smith</FullName></CustomerRef></InvoiceRet>"));
  // Both the document node and its root element serve as the record.
  EXPECT_EQ(smith->Compare(single.node()), Passed);
  EXPECT_EQ(smith->Compare(single.documentElement()), Passed);
}

TEST_F(FieldRules, FollowsTheRowWhenItsTagPathChanges) {
  FieldCriteria group;
  FieldCriterion* rule = group.Add(memo, tcCONTAINS);
  rule->TextCompare().setValue(QStringLiteral("x"));
  const Node record = invoice(QStringLiteral("<Memo>abc</Memo><PONumber>x-1</PONumber>"));
  EXPECT_EQ(rule->Compare(record), Failed);
  // The rule reads the row's current path on each Compare, so moving it from Memo to PONumber
  // makes 'x-1' the tested value.
  memo->setTagName(QStringLiteral("//InvoiceRet/PONumber"));
  EXPECT_EQ(rule->Compare(record), Passed);
}

TEST_F(FieldRules, OddInputNeverThrows) {
  // Rows with a path that does not parse, no path at all, a data type name with no match, and a
  // path without '//'.
  const QBXMLTagPtr badPath = row("//InvoiceRet/[", "STRTYPE");
  const QBXMLTagPtr emptyPath = row("", "STRTYPE");
  const QBXMLTagPtr unknownType = row("//InvoiceRet/Memo2", "NOSUCHTYPE");
  const QBXMLTagPtr relative = row("Memo", "STRTYPE");

  // A path that is not a valid XPath, and a missing field, count as no element.
  FieldCriteria group;
  EXPECT_EQ(group.Add(badPath, tcEMPTY)->Compare(invoice(QStringLiteral("<Memo>x</Memo>"))),
            Passed);
  EXPECT_EQ(group.Add(emptyPath, tcEMPTY)->Compare(invoice(QString())), Passed);
  FieldCriterion* inRecord = group.Add(relative, tcCONTAINS);  // an XPath relative to the record
  inRecord->TextCompare().setValue(QStringLiteral("x"));
  EXPECT_EQ(inRecord->Compare(invoice(QStringLiteral("<Memo>x</Memo>"))), Passed);
  FieldCriteria noFields;
  // Add also accepts a null row; such a rule reports no field and fails.
  FieldCriterion* noField = noFields.Add(nullptr, tcEMPTY);
  EXPECT_EQ(noField->Field(), nullptr);
  EXPECT_FALSE(noField->ContainsData());
  EXPECT_EQ(noField->Compare(invoice(QString())), Failed);

  // Inputs for the number, boolean and text readers: blanks, a lone minus, exponents past the
  // double range, a doubled separator, 5000 nines, markup characters, NaN and non-ASCII text.
  const QStringList texts = {"", "   ", "abc", "-", "1e999", "-1e999", "1,,5", "true",
                             "\u00c9t\u00e9 \u00bf?", QString(5000, u'9'), "<&>", "NaN"};
  const QList<QBXMLTagPtr> columns = {name, memo, paid, number, date, amount, badPath, emptyPath,
                                      unknownType, relative, nullptr};
  // A spread of operand codes from -1 to 999, each run against every column, the null one
  // included.
  const int operands[] = {-1, 0, 32, 34, 36, 64, 66, 68, 70, 72, 74, 76, 128, 130, 132, 134,
                          136, 138, 139, 140, 206, 256, 386, 999};
  for (const QBXMLTagPtr& column : columns) {
    for (const int operand : operands) {
      FieldCriterion rule;
      rule.setField(column);
      rule.setOperand(operand);
      for (const QString& value : texts) {
        // The same text goes into both values, so every slot and both lists hold it; ContainsData
        // runs only to show it returns on this input, and its result is not checked.
        fill(rule, {value, value});
        rule.ContainsData();
        // Escaping keeps each document well formed while the same text reaches Memo, IsPaid,
        // TxnNumber, two line amounts and the customer name; a null Node is tried as a record too.
        const QString escaped = value.toHtmlEscaped();
        for (const Node& record :
             {invoice(QStringLiteral("<Memo>") + escaped + QStringLiteral("</Memo><IsPaid>") +
                      escaped + QStringLiteral("</IsPaid><TxnNumber>") + escaped +
                      QStringLiteral("</TxnNumber>") + lines({escaped, escaped}) +
                      customer(escaped)),
              Node()}) {
          // Anything other than Passed or Failed, such as UnTested, fails the check.
          const int result = rule.Compare(record);
          EXPECT_TRUE(result == Passed || result == Failed) << operand;
        }
        // Clear runs between values so the lists do not grow across iterations.
        rule.Clear();
      }
    }
  }
}

TEST_F(FieldRules, ContainsDataFollowsTheOperatorAndColumn) {
  FieldCriterion rule;
  rule.setOperand(tcTRUE);
  EXPECT_FALSE(rule.ContainsData());  // no field
  rule.setField(paid);
  // On a boolean column tcTRUE, tcFALSE and tcEMPTY need no value.
  for (const int operand : {tcTRUE, tcFALSE, tcEMPTY}) {
    rule.setOperand(operand);
    EXPECT_TRUE(rule.ContainsData()) << operand;
  }
  const int unfilled[] = {tcNONE, tcSOUNDSLIKE, tcLESSTHAN, tcBETWEEN, tcCONTAINS, tcISIN};
  for (const int operand : unfilled) {
    rule.setOperand(operand);
    EXPECT_FALSE(rule.ContainsData()) << operand;
  }
  // A compare number of 0, one set range end and a text word each count as data for their
  // operators.
  rule.setOperand(tcEQUAL);
  rule.NumberCompare().setValue(0);
  EXPECT_TRUE(rule.ContainsData());
  rule.setOperand(tcBETWEEN);
  rule.NumberRange().A().setValue(QStringLiteral("1"));
  EXPECT_TRUE(rule.ContainsData());
  rule.setOperand(tcWHOLEWORD);
  rule.TextCompare().setValue(QStringLiteral("w"));
  EXPECT_TRUE(rule.ContainsData());

  rule.setOperand(tcISIN);
  rule.setField(name);
  rule.NumberList().Add(5);
  EXPECT_FALSE(rule.ContainsData());  // a text column reads its text list
  // An amount column reads the number list, which holds 5.
  rule.setField(amount);
  EXPECT_TRUE(rule.ContainsData());
}

TEST_F(FieldRules, GroupHoldsOneRulePerColumn) {
  FieldCriteria group;
  FieldCriterion* first = group.Add(name, tcSTARTSWITH);
  first->TextCompare().setValue(QStringLiteral("Smi"));
  // The same path in capitals finds the existing rule: Add returns it and sets its operator to
  // tcCONTAINS, keeping its row, index and compare text.
  const QBXMLTagPtr sameInCapitals = row("//INVOICERET/CUSTOMERREF/FULLNAME", "STRTYPE");
  FieldCriterion* again = group.Add(sameInCapitals, tcCONTAINS);
  EXPECT_EQ(again, first);
  EXPECT_EQ(group.Count(), 1);
  EXPECT_EQ(first->Operand(), tcCONTAINS);
  EXPECT_EQ(first->Field(), name);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(first->TextCompare().Value(), QVariant(QStringLiteral("Smi")));
  // Item finds a rule by path in any letter case; a different column gets the next index.
  EXPECT_EQ(group.Item(QStringLiteral("//invoiceret/customerref/fullname")), first);
  EXPECT_EQ(group.Add(paid, tcTRUE)->Index(), 2);
}

TEST_F(FieldRules, AndGroupNeedsEveryRule) {
  FieldCriteria group;
  EXPECT_EQ(group.Compare(invoice(customer("Smith"))), Failed);  // empty group

  group.Add(name, tcSTARTSWITH)->TextCompare().setValue(QStringLiteral("Smi"));
  FieldCriterion* isPaid = group.Add(paid, tcTRUE);
  // Both rules must pass: a false IsPaid fails the group, and Jones fails at the name rule first.
  EXPECT_EQ(group.Compare(invoice(customer("Smith") + "<IsPaid>true</IsPaid>")), Passed);
  EXPECT_EQ(group.Compare(invoice(customer("Smith") + "<IsPaid>false</IsPaid>")), Failed);
  EXPECT_EQ(group.Compare(invoice(customer("Jones") + "<IsPaid>false</IsPaid>")), Failed);
  EXPECT_EQ(isPaid->Result(), Failed);  // from the record before: not tested after Jones

  FieldCriteria lacking;
  // A record without lines gives the amount rule nothing to test, and the group fails.
  lacking.Add(amount, tcGREATERTHAN)->NumberCompare().setValue(0);
  EXPECT_EQ(lacking.Compare(invoice(customer("Smith"))), Failed);

  FieldCriteria skipped;
  skipped.Add(name, tcEMPTY)->setResult(DoNotTest);
  EXPECT_EQ(skipped.Compare(invoice(QString())), Failed);  // nothing tested
  // A testable tcEMPTY rule on Memo is enough for the group to pass on an empty invoice.
  skipped.Add(memo, tcEMPTY);
  EXPECT_EQ(skipped.Compare(invoice(QString())), Passed);
  skipped.ResetResults();
  EXPECT_EQ(skipped.Item(1)->Result(), UnTested);
}

TEST_F(FieldRules, OrListNeverFails) {
  FieldExaminors rules;
  // An empty list reports UnTested, not Failed, and holds no data.
  EXPECT_EQ(rules.Compare(invoice(customer("Anders"))), UnTested);
  EXPECT_FALSE(rules.ContainsData());

  rules.Add()->FieldCriteria().Add(name, tcSTARTSWITH)->TextCompare().setValue(
      QStringLiteral("A"));
  FieldExaminor* second = rules.Add();
  second->FieldCriteria().Add(name, tcSTARTSWITH)->TextCompare().setValue(QStringLiteral("B"));
  EXPECT_EQ(second->Index(), 2);
  EXPECT_TRUE(rules.ContainsData());
  // A name passes the list through any group whose rule matches; Carl matches none and gets
  // UnTested.
  EXPECT_EQ(rules.Compare(invoice(customer("Anders"))), Passed);
  EXPECT_EQ(rules.Compare(invoice(customer("Berg"))), Passed);
  EXPECT_EQ(rules.Compare(invoice(customer("Carl"))), UnTested);

  // A group without rules fails alone but passes once flagged DoNotTest, after which the list
  // passes Carl too.
  FieldExaminor* empty = rules.Add();
  EXPECT_EQ(empty->Compare(invoice(customer("Carl"))), Failed);
  empty->setCompareFlag(DoNotTest);
  EXPECT_EQ(empty->Compare(invoice(customer("Carl"))), Passed);
  EXPECT_EQ(rules.Compare(invoice(customer("Carl"))), Passed);

  // Carl left the second group's rule Failed; the DoNotTest flag keeps that, flag 1 resets it, and
  // so does ResetResults on the list.
  FieldCriterion* rule = second->FieldCriteria().Item(1);
  EXPECT_EQ(rule->Result(), Failed);
  second->setCompareFlag(DoNotTest);
  EXPECT_EQ(rule->Result(), Failed);
  second->setCompareFlag(1);
  EXPECT_EQ(rule->Result(), UnTested);
  rule->setResult(Passed);
  rules.ResetResults();
  EXPECT_EQ(rule->Result(), UnTested);
}

TEST_F(FieldRules, CopyIsDeepSharesRowsAndRenumbers) {
  FieldExaminors source;
  source.Add();
  FieldExaminor* group = source.Add();
  group->setCompareFlag(DoNotTest);
  FieldCriterion* rule = group->FieldCriteria().Add(name, tcISIN);
  rule->setAndOr(QStringLiteral("AND"));
  rule->TextList().Add(QStringLiteral("smith"));
  group->FieldCriteria().Add(memo, tcEMPTY);
  // After Memo's rule is removed, IsPaid's rule takes index 2, as the copy shows.
  group->FieldCriteria().Remove(2);
  group->FieldCriteria().Add(paid, tcTRUE);
  // Comparing gives the source rule a result, which the copy does not take.
  rule->Compare(invoice(customer("Smith")));

  FieldExaminors target;
  for (int i = 0; i < 3; ++i) target.Add()->FieldCriteria().Add(amount, tcEMPTY);
  // Flag 0 replaces the target's three groups with copies of the source's two, with the DoNotTest
  // flag arriving as 1.
  source.Copy(target, 0);
  ASSERT_EQ(target.Count(), 2);
  const FieldExaminor* copied = target.Item(2);
  EXPECT_EQ(copied->Index(), 2);
  EXPECT_EQ(copied->CompareFlag(), 1);
  ASSERT_EQ(copied->FieldCriteria().Count(), 2);
  const FieldCriterion* copiedRule = copied->FieldCriteria().Item(1);
  EXPECT_EQ(copiedRule->Field(), name);  // the same row
  EXPECT_EQ(copiedRule->AndOr(), QStringLiteral("AND"));
  EXPECT_EQ(copiedRule->Operand(), tcISIN);
  EXPECT_EQ(copiedRule->Result(), UnTested);
  EXPECT_EQ(copied->FieldCriteria().Item(2)->Index(), 2);
  EXPECT_EQ(copied->FieldCriteria().Item(2)->Field(), paid);

  // The copy keeps one list entry after the source gains 'jones', so lists are copied while the
  // row is shared.
  rule->TextList().Add(QStringLiteral("jones"));
  EXPECT_EQ(copiedRule->TextList().Count(), 1);

  FieldCriterion back;
  // Flag 1 copies the argument into this rule, row included; flag 5 below copies nothing.
  back.Copy(*rule, 1);
  EXPECT_EQ(back.Field(), name);
  EXPECT_EQ(back.TextList().Count(), 2);
  FieldCriterion untouched;
  untouched.Copy(*rule, 5);
  EXPECT_EQ(untouched.Field(), nullptr);
  EXPECT_EQ(untouched.TextList().Count(), 0);
}
