/*
 * Tests the helpers behind the classic results window by calling them directly, with no window:
 * the info bar's width split, row keys, cells read from a record, record IDs and paths, print-flag
 * entries and their updates, and the busy icon. Most tests parse their own copy of kInvoices and
 * pick records with invoice(), so the test that rewrites a record changes no other test's input.
 */
#include "app/legacy/ClassicResults.h"
#include "app/results/ListFill.h"
#include "kordocs/Enums.h"
#include "kordocs/EnumStrings.h"

#include <gtest/gtest.h>

using namespace vorlane;
using platform::xml::Document;
using platform::xml::Node;

namespace {

// Three invoices: a full one, one with only an ID and a true print flag, and one with neither ID,
// flag nor edit sequence, to cover present, partial and absent fields.
const char* const kInvoices = R"(<QBXML><QBXMLMsgsRs><InvoiceQueryRs>
<InvoiceRet><TxnID>1-1</TxnID><EditSequence>100</EditSequence>
  <CustomerRef><ListID>C1</ListID><FullName>Acme</FullName></CustomerRef>
  <IsToBePrinted>false</IsToBePrinted><InvoiceLineRet><Desc>One</Desc></InvoiceLineRet>
  <InvoiceLineRet><Desc>Two</Desc></InvoiceLineRet></InvoiceRet>
<InvoiceRet><TxnID>2-1</TxnID><IsToBePrinted>true</IsToBePrinted></InvoiceRet>
<InvoiceRet><RefNumber>9</RefNumber></InvoiceRet>
</InvoiceQueryRs></QBXMLMsgsRs></QBXML>)";

// Position counts InvoiceRet elements from 0 in document order.
Node invoice(const Document& doc, int position) {
  return doc.documentElement().getElementsByTagName("InvoiceRet").at(position);
}

}  // namespace

TEST(ClassicResults, InfoBarWidths) {
  struct Case {
    bool locked;
    QString text;
    int status, info;
  };
  // A bar 9000 wide with 2400 taken by buttons and separators.
  const Case cases[] = {
      {true, "", 9000 - 2400 - 315, 315},
      {true, "words", 9000 - 2400 - 315, 315},
      {false, "", 2000, 9000 - 2400 - 2000},
      {false, "   ", 2000, 9000 - 2400 - 2000},
      {false, "a", 10, 9000 - 2400 - 10},
  };
  // Worked cases: locked gives Info a fixed 315 and Status the rest, 6285. Unlocked with blank or
  // space-only text gives Status 2000 and Info 4600. Any typed text shrinks Status to 10, leaving
  // Info 6590.
  for (const Case& c : cases) {
    const InfoBarWidths widths = ArrangeInfoBar(9000, 2400, c.locked, c.text);
    EXPECT_EQ(widths.Status, c.status) << c.locked << c.text.toStdString();
    EXPECT_EQ(widths.Info, c.info) << c.locked << c.text.toStdString();
  }
  // A status text wider than 2000 twips in the font on screen gets its width while the entry
  // box is blank, and only then.
  EXPECT_EQ(ArrangeInfoBar(9000, 2400, false, "", 2600).Status, 2600);
  // A measured width under 2000 never narrows Status below its 2000 default.
  EXPECT_EQ(ArrangeInfoBar(9000, 2400, false, "", 1500).Status, 2000);
  EXPECT_EQ(ArrangeInfoBar(9000, 2400, false, "a", 2600).Status, 10);
  EXPECT_EQ(ArrangeInfoBar(9000, 2400, true, "", 2600).Info, 315);
  // It grows only as far as the entry box keeps 2000, so the box stays on a narrow bar.
  EXPECT_EQ(ArrangeInfoBar(9000, 2400, false, "", 6000).Status, 9000 - 2400 - 2000);
  EXPECT_EQ(ArrangeInfoBar(9000, 2400, false, "", 6000).Info, 2000);
  // On a 5000 bar only 600 would be left beside a 2000 box, so Status keeps its 2000 instead of
  // growing.
  EXPECT_EQ(ArrangeInfoBar(5000, 2400, false, "", 6000).Status, 2000);
  // Too narrow a bar leaves no width below 0.
  EXPECT_EQ(ArrangeInfoBar(1000, 2400, false, "").Info, 0);
  EXPECT_EQ(ArrangeInfoBar(1000, 2400, true, "").Status, 0);
}

// The rejected keys cover an empty key, no digits, a wrong prefix, a sign, trailing text and one
// past the 32-bit maximum, all giving -1.
TEST(ClassicResults, RowKeysAreThirtyTwoBitPositions) {
  EXPECT_EQ(RowKey(0), "k0");
  EXPECT_EQ(RowKey(40000), "k40000");
  EXPECT_EQ(KeyPosition("k40000"), 40000);
  EXPECT_EQ(KeyPosition("k2147483647"), 2147483647);
  for (const char* bad : {"", "k", "x1", "k-1", "k1x", "k2147483648"})
    EXPECT_EQ(KeyPosition(bad), -1) << bad;
}

TEST(ClassicResults, CellsFollowTheStepsBelowTheRecord) {
  const Document doc = Document::parse(kInvoices);
  RecordCells cells({"//InvoiceRet/TxnID", "//InvoiceRet/CustomerRef/FullName",
                     "//InvoiceRet/InvoiceLineRet/Desc", "//InvoiceRet/Memo", "//BillRet/TxnID",
                     "//InvoiceRet", "nonsense"});
  // Each path gives the text of the first match below the record, so only "One" of two lines. A
  // missing element, another record type, the bare record path and a non-path all give an empty
  // cell.
  EXPECT_EQ(cells.Values(invoice(doc, 0)),
            QStringList({"1-1", "Acme", "One", "", "", "", ""}));
  EXPECT_EQ(cells.Values(invoice(doc, 2)), QStringList({"", "", "", "", "", "", ""}));
  // No paths give no cells.
  EXPECT_EQ(RecordCells({}).Values(invoice(doc, 0)), QStringList());
}

TEST(ClassicResults, RecordIdIsTheTxnIdElseTheListId) {
  const Document doc = Document::parse(kInvoices);
  EXPECT_EQ(RecordID(invoice(doc, 0)), "1-1");
  EXPECT_EQ(RecordID(invoice(doc, 2)), "");
  // CustomerRef has no TxnID, so its ListID is used.
  EXPECT_EQ(RecordID(invoice(doc, 0).childByPath(u"CustomerRef")), "C1");
}

TEST(ClassicResults, NodePathRunsFromTheRecordElement) {
  kordocs::EnumStrings vocabulary;
  const Document doc = Document::parse(kInvoices);
  const Node first = invoice(doc, 0);
  EXPECT_EQ(NodePath(vocabulary, kordocs::rtINV, first), "//InvoiceRet");
  EXPECT_EQ(NodePath(vocabulary, kordocs::rtINV, first.childByPath(u"IsToBePrinted")),
            "//InvoiceRet/IsToBePrinted");
  EXPECT_EQ(NodePath(vocabulary, kordocs::rtINV, first.childByPath(u"CustomerRef/FullName")),
            "//InvoiceRet/CustomerRef/FullName");
  // Outside a record of that type.
  EXPECT_EQ(NodePath(vocabulary, kordocs::rtBILL, first.childByPath(u"TxnID")), "");
  // The root and a null node lie inside no invoice, so both give an empty path.
  EXPECT_EQ(NodePath(vocabulary, kordocs::rtINV, doc.documentElement()), "");
  EXPECT_EQ(NodePath(vocabulary, kordocs::rtINV, Node()), "");
}

TEST(ClassicResults, PrintFlagEntriesHaveThreeFields) {
  const Document doc = Document::parse(kInvoices);
  // Fields are TxnID, EditSequence and key, tab-separated; a missing field stays empty between
  // tabs.
  EXPECT_EQ(PrintFlagEntry(invoice(doc, 0), "k0"), "1-1\t100\tk0");
  EXPECT_EQ(PrintFlagEntry(invoice(doc, 1), "k1"), "2-1\t\tk1");
  EXPECT_EQ(PrintFlagEntry(invoice(doc, 2), "k2"), "\t\tk2");
}

TEST(ClassicResults, ConfirmedChangesWithFewerThanThreeFieldsAreSkipped) {
  const QList<PrintFlagChange> changes =
      ReadPrintFlagChanges("k0\ttrue\t101,k1\ttrue,,k2,k5\tfalse\t7\textra");
  ASSERT_EQ(changes.size(), 2);
  EXPECT_EQ(changes[0].Key, "k0");
  EXPECT_EQ(changes[0].Flag, "true");
  EXPECT_EQ(changes[0].EditSequence, "101");
  EXPECT_EQ(changes[1].Key, "k5");
  EXPECT_EQ(changes[1].EditSequence, "7");
  EXPECT_TRUE(ReadPrintFlagChanges("").isEmpty());
}

TEST(ClassicResults, UpdatePrintFlagWritesTheRecordItself) {
  kordocs::EnumStrings vocabulary;
  const Document doc = Document::parse(kInvoices);
  // The returned path names the changed column, and the change is made in the parsed document
  // itself.
  EXPECT_EQ(UpdatePrintFlag(vocabulary, kordocs::rtINV, invoice(doc, 0), {"k0", "true", "101"}),
            "//InvoiceRet/IsToBePrinted");
  EXPECT_EQ(invoice(doc, 0).childByPath(u"IsToBePrinted").text(), "true");
  EXPECT_EQ(invoice(doc, 0).childByPath(u"EditSequence").text(), "101");
  // A record without the flag keeps everything but a present edit sequence.
  EXPECT_EQ(UpdatePrintFlag(vocabulary, kordocs::rtINV, invoice(doc, 2), {"k2", "true", "5"}), "");
  EXPECT_TRUE(invoice(doc, 2).childByPath(u"IsToBePrinted").isNull());
  EXPECT_TRUE(invoice(doc, 2).childByPath(u"EditSequence").isNull());
  // The first record's new flag keeps its place before the invoice lines.
  EXPECT_TRUE(doc.xml().contains("<IsToBePrinted>true</IsToBePrinted><InvoiceLineRet>"));
}

TEST(ClassicResults, TheBusyIconChangesOnEverySecondTick) {
  IconBlink blink;
  QStringList images;
  // Even ticks return an image name, alternating blink and normal; odd ticks return an empty
  // string.
  for (int tick = 0; tick < 12; ++tick) images << blink.Tick();
  EXPECT_EQ(images, QStringList({"blink", "", "normal", "", "blink", "", "normal", "", "blink", "",
                                 // the counter runs 0 to 9, so tick 11 starts again at 0
                                 "normal", ""}));
}
