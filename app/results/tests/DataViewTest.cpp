// The record data view window: numbered files in the temporary XML folder, its caption, the page
// it shows, the note, and what the page transformation refuses to do.

#include "app/database/TagList.h"
#include "app/model/QBXMLTag.h"
#include "app/results/PagePictures.h"
#include "app/results/RecordPage.h"
#include "app/results/ReportStylesheet.h"
#include "app/results/frmReport.h"
#include "app/results/tests/TestFiles.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/testing/TestShell.h"
#include "platform/files/Files.h"
#include "platform/xml/XmlDocument.h"
#include "testsupport/Screenshots.h"
#include "testsupport/TempHome.h"
#include "testsupport/Eventually.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace vorlane::resultstest;
using platform::files::fileExists;
using platform::xml::Document;

namespace {

// The customer record most tests show. Its FullName makes the caption "Customer Abercrombie,
// Kristy"; its ListID is written to the record file but must not appear on the page.
const char* const kCustomer =
    "<CustomerRet><ListID>80000001-1036973989</ListID><Name>Abercrombie</Name>"
    "<FullName>Abercrombie, Kristy</FullName><IsActive>true</IsActive></CustomerRet>";

// A test shell whose temporary XML folder exists and is empty, with the program's whole tag table.
class DataView : public ::testing::Test {
 protected:
  // Every test starts from an empty folder: a view takes the first number whose files do not
  // exist, so the first view here gets 1 and the folder-is-empty checks mean something. The tag
  // table supplies the labels the stylesheet prints, such as "Full Name".
  void SetUp() override {
    // Paths are built by appending file names directly, as in folder + "0000000001.xml", so this
    // path already ends with a separator.
    folder = shell.context.app().TempXmlPath();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    database::AddControlTableRows(shell.context.app().CreateTagTable());
  }

  // A data view showing `record` (owned by the test; closing it deletes it).
  frmReport* Open(const QString& record, int type, bool old = false) {
    const Document doc = Document::parse(record);
    // The file number is taken here, at construction, before any record is set (see the late view
    // below, which has 3 before its record).
    auto* view = new frmReport(shell.context.app());
    // Old and the request type are set before the record, because setting the record writes the
    // files and the caption, and both depend on them.
    view->setOld(old);
    view->setRequestType(type);
    view->setXMLNode(doc.documentElement());
    return view;
  }

  shelltest::TestShell shell;
  QString folder;
};

}  // namespace

// Numbers count up per view and are padded to ten digits. Each view's record and stylesheet exist
// as soon as its record is set.
TEST_F(DataView, ViewsAreNumberedAndClosingDeletesOnlyTheirOwnFiles) {
  QPointer<frmReport> first = Open(kCustomer, kordocs::rtCUS);
  QPointer<frmReport> second = Open(kCustomer, kordocs::rtCUS);
  EXPECT_EQ(first->FileNumber(), 1);
  EXPECT_EQ(second->FileNumber(), 2);
  EXPECT_EQ(first->XmlPath(), folder + "0000000001.xml");
  EXPECT_EQ(first->XslPath(), folder + "0000000001.xsl");
  EXPECT_EQ(second->XslPath(), folder + "0000000002.xsl");
  for (const frmReport* view : {first.data(), second.data()}) {
    EXPECT_TRUE(fileExists(view->XmlPath()));
    EXPECT_TRUE(fileExists(view->XslPath()));
  }
  // Taken before closing, because the view is gone afterwards and its paths with it.
  const QString firstXml = first->XmlPath();
  const QString firstXsl = first->XslPath();
  first->show();
  first->close();
  // Polled rather than checked at once, because the deletion does not happen inside close(); only
  // after it are the files checked.
  ASSERT_EVENTUALLY(first.isNull());  // a closed view deletes itself
  EXPECT_FALSE(fileExists(firstXml));
  EXPECT_FALSE(fileExists(firstXsl));
  EXPECT_TRUE(fileExists(second->XmlPath()));
  EXPECT_TRUE(fileExists(second->XslPath()));
  // Deleting a view outright, without closing it, also removes its two files, which leaves the
  // folder empty.
  delete second.data();
  EXPECT_TRUE(QDir(folder).isEmpty());
}

// A null record still takes a number (1) but writes no file and sets no caption.
TEST_F(DataView, ANullRecordWritesNothingAndLeavesTheCaptionEmpty) {
  frmReport view(shell.context.app());
  // The view lives on the stack, so delete-on-close is turned off to keep a close from deleting it
  // a second time.
  view.setAttribute(Qt::WA_DeleteOnClose, false);
  view.setRequestType(kordocs::rtCUS);
  view.setXMLNode(platform::xml::Node());
  EXPECT_EQ(view.windowTitle(), "");
  EXPECT_EQ(view.FileNumber(), 1);
  EXPECT_TRUE(QDir(folder).isEmpty());
  EXPECT_TRUE(view.Record().isNull());
}

// The caption is the type's name, a blank, then the first value present in a per-type order. An
// invoice takes its CustomerRef name ahead of its RefNumber 1001 and ignores VendorRef, while a
// bill takes VendorRef. A deposit with no name falls back to RefNumber 9. An item without a usable
// value keeps the trailing blank ("Item "), because its ListID is not used.
TEST_F(DataView, TheCaptionTakesTheFirstPresentValue) {
  const struct {
    int type;
    const char* record;
    const char* caption;
  } cases[] = {
      {kordocs::rtCUS, kCustomer, "Customer Abercrombie, Kristy"},
      {kordocs::rtINV,
       "<InvoiceRet><RefNumber>1001</RefNumber><VendorRef><FullName>V</FullName></VendorRef>"
       "<CustomerRef><ListID>1</ListID><FullName>Brookside Marine</FullName></CustomerRef></InvoiceRet>",
       "Invoice Brookside Marine"},
      {kordocs::rtBILL, "<BillRet><RefNumber>77</RefNumber><VendorRef><FullName>Acme</FullName></VendorRef></BillRet>",
       "Bill Acme"},
      {kordocs::rtDEPOSIT, "<DepositRet><RefNumber>9</RefNumber></DepositRet>", "Deposit 9"},
      {kordocs::rtITM, "<ItemRet><ListID>1</ListID></ItemRet>", "Item "},
  };
  for (const auto& c : cases) {
    // Each view is deleted at the end of its round, so every round's view reuses number 1.
    std::unique_ptr<frmReport> view(Open(c.record, c.type));
    EXPECT_EQ(view->windowTitle(), c.caption);
  }
}

// The record file is an XML declaration and a stylesheet instruction naming the .xsl by its bare
// file name, each ended by CRLF, then the record exactly as given. The .xsl is byte for byte what
// StylesheetText builds from the same record, type name, Old flag and tag table.
TEST_F(DataView, WritesTheStylesheetAndTheRecordFileThatNamesIt) {
  std::unique_ptr<frmReport> view(Open(kCustomer, kordocs::rtCUS, true));
  EXPECT_EQ(ReadBytes(view->XmlPath()),
            QByteArray("<?xml version=\"1.0\"?>\r\n<?xml-stylesheet href=\"0000000001.xsl\" type=\"text/xsl\"?>\r\n") +
                kCustomer);
  const QString stylesheet = StylesheetText(view->Record(), kordocs::rtCUS, "Customer", true,
                                            shell.context.app().tagTable());
  EXPECT_EQ(ReadBytes(view->XslPath()), stylesheet.toUtf8());
  EXPECT_TRUE(stylesheet.contains("<td class=\"th_left\">Full Name</td>"));

  // The folder's name holds blanks; the page was still made from both files.
  EXPECT_TRUE(folder.contains(' '));
  // The page is built from both files through the relative href, even though the folder path has a
  // blank. It carries the title and the name but not the ListID.
  const QString page = view->webView()->toPlainText();
  EXPECT_TRUE(page.contains("Customer Data View")) << page.toStdString();
  EXPECT_TRUE(page.contains("Abercrombie, Kristy"));
  EXPECT_FALSE(page.contains("80000001-1036973989"));
}

// A second record keeps the view's number and overwrites its two files. The caption and the page
// follow the new record, and the folder still holds exactly two files.
TEST_F(DataView, SettingTheRecordAgainRewritesTheSameFiles) {
  std::unique_ptr<frmReport> view(Open(kCustomer, kordocs::rtCUS));
  const Document other = Document::parse("<CustomerRet><FullName>Baker, Chris</FullName></CustomerRet>");
  view->setXMLNode(other.documentElement());
  EXPECT_EQ(view->FileNumber(), 1);
  EXPECT_EQ(view->windowTitle(), "Customer Baker, Chris");
  EXPECT_TRUE(ReadBytes(view->XmlPath()).endsWith("<CustomerRet><FullName>Baker, Chris</FullName></CustomerRet>"));
  EXPECT_TRUE(view->webView()->toPlainText().contains("Baker, Chris"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
}

// Files of another running program are never shared, overwritten or deleted.
TEST_F(DataView, NumbersWhoseFilesExistAreSkipped) {
  // A foreign .xsl alone makes number 1 taken: a number is skipped when either of its files
  // exists.
  WriteBytes(folder + "0000000001.xsl", "theirs");
  std::unique_ptr<frmReport> view(Open(kCustomer, kordocs::rtCUS));
  EXPECT_EQ(view->FileNumber(), 2);

  // Another program takes the number between the window's load and its record.
  auto* late = new frmReport(shell.context.app());
  // Number 2 belongs to the first view, so this one gets 3 at construction.
  EXPECT_EQ(late->FileNumber(), 3);
  // The foreign .xml appears after the number was taken. Setting the record checks again and moves
  // the view on to 4.
  WriteBytes(folder + "0000000003.xml", "theirs too");
  late->setRequestType(kordocs::rtCUS);
  const Document doc = Document::parse(kCustomer);
  late->setXMLNode(doc.documentElement());
  EXPECT_EQ(late->FileNumber(), 4);
  EXPECT_TRUE(fileExists(folder + "0000000004.xsl"));
  delete late;
  view.reset();
  // After both views are gone, only the two foreign files remain, and their contents are
  // unchanged.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"0000000001.xsl", "0000000003.xml"}));
  EXPECT_EQ(ReadBytes(folder + "0000000001.xsl"), "theirs");
}

// With the folder removed, the files cannot be written. The caption is still set, and the page
// itself carries the message in place of the record.
TEST_F(DataView, AFileThatCannotBeWrittenIsToldInTheView) {
  QDir(folder).removeRecursively();
  std::unique_ptr<frmReport> view(Open(kCustomer, kordocs::rtCUS));
  EXPECT_EQ(view->windowTitle(), "Customer Abercrombie, Kristy");
  EXPECT_TRUE(view->webView()->toPlainText().startsWith("The record cannot be shown."));
}

// The note alternates picture and text; the widget runs no script, the page file still has it.
TEST_F(DataView, TheNoteTurnsBetweenPictureAndTextFromTheKeyboard) {
  // Old views show the note picture; a view that is not Old shows no clip picture at all (checked
  // at the end).
  std::unique_ptr<frmReport> view(Open(kCustomer, kordocs::rtCUS, true));
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  QTextBrowser* browser = view->webView();
  const QString note = NoteText("Customer");
  // At first the animated picture shows and the note text is hidden. The page's "initnote" text
  // does not reach the widget as visible text either.
  EXPECT_TRUE(browser->toHtml().contains("../clip_anime.gif"));
  EXPECT_FALSE(browser->toPlainText().contains(note));
  EXPECT_FALSE(browser->toPlainText().contains("initnote"));

  auto activateNote = [&] {
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);  // the note's link is the page's only link
    QTest::keyClick(browser, Qt::Key_Return);
  };
  // Each activation toggles the note. Hiding it again swaps the animated picture for the still
  // clip06 picture, and a third activation shows the note once more.
  activateNote();
  EXPECT_TRUE(browser->toPlainText().contains(note)) << browser->toPlainText().toStdString();
  activateNote();
  EXPECT_FALSE(browser->toPlainText().contains(note));
  EXPECT_TRUE(browser->toHtml().contains("../clip06.GIF"));
  EXPECT_FALSE(browser->toHtml().contains("../clip_anime.gif"));
  activateNote();
  EXPECT_TRUE(browser->toPlainText().contains(note));

  std::unique_ptr<frmReport> plain(Open(kCustomer, kordocs::rtCUS, false));
  EXPECT_FALSE(plain->webView()->toHtml().contains("clip"));
}

// Esc in the page closes the view; it then deletes itself and its record file.
TEST_F(DataView, EscClosesTheView) {
  QPointer<frmReport> view = Open(kCustomer, kordocs::rtCUS);
  const QString xml = view->XmlPath();
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.data()));
  QTest::keyClick(view->webView(), Qt::Key_Escape);
  ASSERT_EVENTUALLY(view.isNull());
  EXPECT_FALSE(fileExists(xml));
}

// As a child window of the main window's area, Esc closes the child window, frame and all (it
// used to close only the view and leave an empty frame in the area).
TEST_F(DataView, EscClosesTheChildWindowItIsShownIn) {
  // The area is shown and exposed first, so the child window gets a real frame that Esc can close.
  QMdiArea area;
  area.resize(700, 500);
  area.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
  QPointer<frmReport> view = Open(kCustomer, kordocs::rtCUS);
  QPointer<QMdiSubWindow> frame = ShowChildWindow(&area, view);
  ASSERT_TRUE(frame);
  QTest::keyClick(view->webView(), Qt::Key_Escape);
  // Both the view and its frame must go, within ten seconds, and the area must be left with no
  // child windows.
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.isNull() && frame.isNull(); }, 10000));
  EXPECT_TRUE(area.subWindowList().isEmpty());
}

// Only the four built-in names resolve, with "../" or, as clip06.gif shows, as a bare lower-case
// name. Another name, an absolute path, the empty name or a name with an extra suffix each give a
// null picture.
TEST(PagePictures, TheFourPicturesAreBuiltInAndNothingElse) {
  for (const char* name : {"../dataview.gif", "../xml_globe_00_tn.jpg", "../clip_anime.gif", "../clip06.GIF",
                           "clip06.gif"})
    EXPECT_FALSE(PagePicture(name).isNull()) << name;
  for (const char* name : {"../other.gif", "/etc/passwd", "", "dataview.gif.png"})
    EXPECT_TRUE(PagePicture(name).isNull()) << name;
}

// What the transformation refuses: it reads only the record and its stylesheet beside it, and
// writes nothing.
class PageSafety : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString Path(const QString& name) const { return folder.path() + "/" + name; }
  // Writes the record file naming `href` and the stylesheet `page.xsl`.
  void Write(const QByteArray& record, const QByteArray& stylesheet, const QByteArray& href = "page.xsl") {
    WriteBytes(Path("page.xml"), "<?xml version=\"1.0\"?>\r\n<?xml-stylesheet href=\"" + href +
                                     "\" type=\"text/xsl\"?>\r\n" + record);
    WriteBytes(Path("page.xsl"), stylesheet);
  }
  // A minimal HTML-output stylesheet around body. The version can be raised, as the test of the
  // xsl:document element needs 1.1.
  static QByteArray Sheet(const QByteArray& body, const QByteArray& version = "1.0") {
    return "<?xml version=\"1.0\"?>\r\n<xsl:stylesheet version=\"" + version +
           "\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
           "<xsl:output method=\"html\"/><xsl:template match=\"/\"><html><body>" +
           body + "</body></html></xsl:template></xsl:stylesheet>";
  }

  // Made under the tests' temporary root; SetUp fails the test when the folder could not be
  // created.
  QTemporaryDir folder{vorlane::test::tempRoot() + "/safety-XXXXXX"};
  RecordPage page;
  QString error;
};

TEST_F(PageSafety, ARecordDeclaringAnEntityIsRefused) {
  // An internal entity in the record makes Load fail with a message naming the entity, and the
  // page stays null.
  Write("<!DOCTYPE r [<!ENTITY x \"boom\">]><r>&x;</r>", Sheet("<xsl:value-of select=\"r\"/>"));
  EXPECT_FALSE(page.Load(Path("page.xml"), &error));
  EXPECT_TRUE(error.contains("declares the entity")) << error.toStdString();
  EXPECT_TRUE(page.isNull());
}

TEST_F(PageSafety, AStylesheetDeclaringAnEntityIsRefused) {
  // mid(21) cuts Sheet's own 21-character XML declaration, so the DOCTYPE with its external entity
  // follows this test's declaration instead.
  Write("<r>v</r>", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/hostname\">]>" +
                        Sheet("&e;").mid(21));
  EXPECT_FALSE(page.Load(Path("page.xml"), &error));
  EXPECT_TRUE(error.contains("stylesheet is refused")) << error.toStdString();
}

TEST_F(PageSafety, AStylesheetOutsideTheRecordsFolderIsNotRead) {
  QTemporaryDir elsewhere(vorlane::test::tempRoot() + "/elsewhere-XXXXXX");
  WriteBytes(elsewhere.path() + "/other.xsl", Sheet("<p>read</p>"));
  // A file URL pointing into another folder is refused with "not a file beside the record". An
  // http href is refused as well, below.
  Write("<r>v</r>", Sheet("<p>here</p>"), QUrl::fromLocalFile(elsewhere.path() + "/other.xsl").toEncoded());
  EXPECT_FALSE(page.Load(Path("page.xml"), &error));
  EXPECT_TRUE(error.contains("not a file beside the record")) << error.toStdString();

  Write("<r>v</r>", Sheet("<p>here</p>"), "http://localhost:1/page.xsl");
  EXPECT_FALSE(page.Load(Path("page.xml"), &error));
}

TEST_F(PageSafety, TheTransformationWritesNoFile) {
  // A 1.1 stylesheet using xsl:document makes Load fail, naming that element, and the target file
  // is never created.
  Write("<r>v</r>", Sheet("<xsl:document href=\"" + Path("written.txt").toUtf8() +
                              "\" method=\"text\">pwned</xsl:document><p>done</p>",
                          "1.1"));
  EXPECT_FALSE(page.Load(Path("page.xml"), &error));
  EXPECT_TRUE(error.contains("element document")) << error.toStdString();
  EXPECT_FALSE(QFile::exists(Path("written.txt")));
}

TEST_F(PageSafety, TheTransformationLoadsNoOtherDocument) {
  WriteBytes(Path("secret.xml"), "<s>secret text</s>");
  // A document() call does not make Load fail. The call simply yields nothing: the rest of the
  // page ("done") is produced, but the other file's text is absent.
  Write("<r>v</r>", Sheet("<p><xsl:value-of select=\"document('secret.xml')\"/></p><p>done</p>"));
  ASSERT_TRUE(page.Load(Path("page.xml"), &error)) << error.toStdString();
  const QString html = page.Html();
  EXPECT_TRUE(html.contains("done"));
  EXPECT_FALSE(html.contains("secret text"));
}

TEST_F(PageSafety, ARecordWithoutAStylesheetInstructionIsTold) {
  // A record file with no stylesheet instruction fails with exactly this message.
  WriteBytes(Path("page.xml"), "<?xml version=\"1.0\"?>\r\n<r>v</r>");
  EXPECT_FALSE(page.Load(Path("page.xml"), &error));
  EXPECT_EQ(error, "The record names no stylesheet.");
}

// Pictures of the data view for a person to look at; written to the build's screenshots folder,
// never compared.
TEST_F(DataView, Screenshots) {
  // A full invoice with addresses, references and three item lines, to show a long page.
  const QString invoice = QString::fromLatin1(
      "<InvoiceRet><TxnID>1C3-1041632821</TxnID><TimeCreated>2003-01-03T14:27:01-08:00</TimeCreated>"
      "<TimeModified>2003-01-24T22:31:07-08:00</TimeModified><EditSequence>1043476267</EditSequence>"
      "<TxnNumber>195</TxnNumber><CustomerRef><ListID>800000F3-1036973989</ListID>"
      "<FullName>Brookside Marine 106</FullName></CustomerRef><ClassRef><ListID>10001-1040000000</ListID>"
      "<FullName>Commercial</FullName></ClassRef><ARAccountRef><ListID>80000003-1032969604</ListID>"
      "<FullName>Accounts Receivable</FullName></ARAccountRef><TemplateRef><ListID>10014-1040000000</ListID>"
      "<FullName>Product Invoice</FullName></TemplateRef><TxnDate>2003-01-03</TxnDate><RefNumber>1001</RefNumber>"
      "<BillAddress><Addr1>Brookside Marine</Addr1><Addr2>7889 Union Ave</Addr2><City>Raleigh</City>"
      "<State>NC</State><PostalCode>27601</PostalCode><Country>USA</Country></BillAddress>"
      "<ShipAddress><Addr1>Brookside Marine</Addr1><Addr2>7889 Union Ave</Addr2><City>Raleigh</City>"
      "<State>NC</State><PostalCode>27601</PostalCode><Country>USA</Country></ShipAddress>"
      "<IsPending>false</IsPending><IsFinanceCharge>false</IsFinanceCharge><TermsRef><ListID>10003</ListID>"
      "<FullName>Net 30</FullName></TermsRef><DueDate>2003-02-02</DueDate><SalesRepRef><ListID>10007</ListID>"
      "<FullName>JH</FullName></SalesRepRef><Subtotal>4202.39</Subtotal><ItemSalesTaxRef><ListID>8000</ListID>"
      "<FullName>State Tax</FullName></ItemSalesTaxRef><SalesTaxPercentage>8.75</SalesTaxPercentage>"
      "<SalesTaxTotal>331.87</SalesTaxTotal><AppliedAmount>-4534.26</AppliedAmount>"
      "<BalanceRemaining>0.00</BalanceRemaining><IsPaid>true</IsPaid><CustomerMsgRef><ListID>1</ListID>"
      "<FullName>Thank you for your business.</FullName></CustomerMsgRef><IsToBePrinted>true</IsToBePrinted>"
      "<InvoiceLineRet><TxnLineID>37A</TxnLineID><ItemRef><ListID>1</ListID><FullName>Restocking Fee</FullName>"
      "</ItemRef><Desc>Restocking Fee</Desc><Quantity>10</Quantity><Rate>40.95</Rate><Amount>409.50</Amount>"
      "<ServiceDate>2003-01-03</ServiceDate><SalesTaxCodeRef><ListID>8</ListID><FullName>Non</FullName>"
      "</SalesTaxCodeRef></InvoiceLineRet><InvoiceLineRet><TxnLineID>37B</TxnLineID><ItemRef><ListID>2</ListID>"
      "<FullName>Hinges</FullName></ItemRef><Desc>Hinges</Desc><Quantity>11</Quantity><Rate>248.19</Rate>"
      "<Amount>2730.09</Amount><SalesTaxCodeRef><ListID>8</ListID><FullName>Tax</FullName></SalesTaxCodeRef>"
      "</InvoiceLineRet><InvoiceLineRet><TxnLineID>37C</TxnLineID><ItemRef><ListID>3</ListID>"
      "<FullName>Door Frame</FullName></ItemRef><Desc>Door Frame</Desc><Quantity>5</Quantity>"
      "<Rate>212.56</Rate><Amount>1062.80</Amount><SalesTaxCodeRef><ListID>8</ListID><FullName>Tax</FullName>"
      "</SalesTaxCodeRef></InvoiceLineRet></InvoiceRet>");
  // A customer with non-ASCII letters, escaped "&" and quotes in its notes, and two DataExtRet
  // blocks.
  const QString customer = QString::fromUtf8(
      "<CustomerRet><ListID>8000008A-1000670576</ListID><EditSequence>1000670576</EditSequence>"
      "<Name>Sørensen, Zoë 1</Name><FullName>Sørensen, Zoë 1</FullName><IsActive>true</IsActive>"
      "<Salutation>Ms.</Salutation><FirstName>Zoë</FirstName><LastName>Sørensen</LastName>"
      "<BillAddress><Addr1>Zoë Sørensen</Addr1><Addr2>1469 Spring St</Addr2><City>Middlefield</City>"
      "<State>CA</State><PostalCode>94482</PostalCode></BillAddress><Phone>208-529-8935</Phone>"
      "<TermsRef><ListID>1</ListID><FullName>Net 15</FullName></TermsRef><Balance>0.00</Balance>"
      "<Notes>Prefers contact by e-mail &amp; \"no calls\"</Notes>"
      "<DataExtRet><OwnerID>0</OwnerID><DataExtName>Region</DataExtName><DataExtValue>Central</DataExtValue>"
      "</DataExtRet><DataExtRet><OwnerID>0</OwnerID><DataExtName>Customer Since</DataExtName>"
      "<DataExtValue>2002</DataExtValue></DataExtRet></CustomerRet>");
  // Resizes the view before it is shown and saved, so each picture has the given size.
  auto save = [&](frmReport* view, const QString& name, QSize size) {
    view->resize(size);
    vorlane::test::showAndSaveScreenshot(*view, name);
  };
  std::unique_ptr<frmReport> plain(Open(invoice, kordocs::rtINV, false));
  save(plain.get(), "frmReport-invoice", QSize(760, 620));
  std::unique_ptr<frmReport> old(Open(invoice, kordocs::rtINV, true));
  save(old.get(), "frmReport-invoice-old", QSize(760, 620));
  // The same keys as the note test open the note before the third picture is taken.
  old->webView()->setFocus();
  QTest::keyClick(old->webView(), Qt::Key_Tab);
  QTest::keyClick(old->webView(), Qt::Key_Return);
  save(old.get(), "frmReport-invoice-old-note", QSize(760, 620));
  std::unique_ptr<frmReport> small(Open(customer, kordocs::rtCUS, true));
  // First at the view's own starting size, then at 640 by 480.
  save(small.get(), "frmReport-customer-designed-size", small->size());
  save(small.get(), "frmReport-customer", QSize(640, 480));
}
