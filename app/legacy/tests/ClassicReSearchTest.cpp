// The classic window's re-search bar over three stored invoices (the buttons, the entry box, the
// pass and its states), the field picker on its own, and the classic list export, alone and from
// the main window's export menu.

#include "ClassicTestSupport.h"

#include "app/legacy/frmFieldSelect.h"
#include "app/shell/frmMain.h"
#include "app/shell/testing/ScriptedSaveFileDialog.h"
#include "korcom01/ToolBox.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"
#include "testsupport/FileBytes.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/HeaderClicks.h"
#include "testsupport/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

using namespace classictest;
using namespace vorlane;
using kordocs::rtBILL;
using kordocs::rtINV;
using platform::widgets::JoinedButton;
using platform::widgets::toPixels;
using shelltest::ScriptedSaveFileDialog;

namespace {

// The background every list takes while a re-search pass has it disabled; after the pass the list
// is white again, so comparing a list's Base colour with this tells whether the pass still holds
// it.
const QColor kTint(220, 248, 255);
// Tag path of the customer-name column; column() turns it into a column of list 0 so customers()
// can read that column's cells.
const QString kCustomerPath = QStringLiteral("//InvoiceRet/CustomerRef/FullName");

// Acme (bakery rush), Blacksmith (Acme tools), Smith (bakery supplies).
QString threeInvoices() {
  // Three invoices at response positions 0, 1 and 2. The words "bakery" match the memos of
  // positions 0 and 2, which is why the fixture starts with keys "k0" and "k2". "Acme" appears
  // both as a name (position 0) and in a memo (position 1).
  return response("Invoice", invoice(0, "Acme", "bakery rush") +
                                 invoice(1, "Blacksmith", "Acme tools") +
                                 invoice(2, "Smith", "bakery supplies"));
}

using vorlane::test::fileBytes;
using vorlane::test::writeFileBytes;

using vorlane::test::screenshotFolder;

// The bar as the state table of the re-search reads it.
struct Bar {
  // The entry box's text.
  QString text;
  // True when the entry box is read-only.
  bool locked;
  // The entry box's Base palette colour, which tells white from the button-face lock.
  QColor base;
  // Enabled states of the four bar buttons, by key.
  bool redo, redoplus, find, redoall;
  // Defaulted equality lets one EXPECT_EQ compare a whole bar state, and operator<< prints both
  // sides when they differ.
  bool operator==(const Bar&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Bar& bar) {
  return out << "{\"" << bar.text.toStdString() << "\", locked " << bar.locked << ", "
             << bar.base.name().toStdString() << ", redo " << bar.redo << ", redoplus "
             << bar.redoplus << ", find " << bar.find << ", redoall " << bar.redoall << "}";
}

// Each test starts from a window whose single invoice request is done with the words "bakery".
// Information boxes are recorded in boxes instead of being shown, so a refused click cannot block
// on a modal box.
class ClassicReSearch : public ClassicTest {
 protected:
  // The response is queued before open(), so the request the window sends on setSearchObject finds
  // it. Waiting for tmrCheck to stop means the busy state has ended before any bar state is
  // compared.
  void SetUp() override {
    shell.linkServer.queueResponse(rtINV, threeInvoices(), "InvoiceQueryRq", "2.1");
    open(newSearch("bakery"));
    ASSERT_TRUE(waitDone());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
    window->setInformationBox([this](const QString& title, const QString& text) {
      boxes << title + " | " + text;
    });
  }

  // Adds the invoice request to the search before opening, so tab 1 and list 0 belong to invoices.
  frmResults* open(std::unique_ptr<SearchObject> search) {
    include(*search, rtINV);
    return ClassicTest::open(std::move(search));
  }

  Bar bar() const {
    const QLineEdit* box = window->txtInfo();
    return {box->text(),
            box->isReadOnly(),
            box->palette().color(QPalette::Base),
            window->Button("redo")->isEnabled(),
            window->Button("redoplus")->isEnabled(),
            window->Button("find")->isEnabled(),
            window->Button("redoall")->isEnabled()};
  }
  // The bar during a pass: entry box emptied, read-only, in the window's own button-face colour
  // (taken from its palette, so it follows the style), and every button off.
  Bar running() const {
    return {"", true, window->txtInfo()->palette().color(QPalette::Button), false, false, false,
            false};
  }
  // After a click: empty, editable and white, with only "redoall" usable because nothing is typed.
  static Bar afterClick() { return {"", false, Qt::white, false, false, false, true}; }
  // Any text in the entry box, blanks included, enables all four buttons.
  static Bar typed(const QString& text) { return {text, false, Qt::white, true, true, true, true}; }

  // Types the text into the entry box and clicks the button on the bar.
  void click(const QString& key, const QString& text = QString()) {
    // Typing happens before the click, and the typed state is checked because the click needs its
    // button enabled.
    if (!text.isEmpty()) {
      QTest::keyClicks(window->txtInfo(), text);
      EXPECT_EQ(bar(), typed(text));
    }
    // The toolbar's own widget for the action, so the click goes through the real button rather
    // than triggering the action directly.
    QWidget* button = window->tlbInfo()->widgetForAction(window->Button(key));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // A pass counts as running while its fills run or wait, so this covers every list of the pass,
  // not only the first.
  bool waitPass() {
    return QTest::qWaitFor([&] { return !window->ReSearching(); }, 30000);
  }
  // Customer cells of list 0 in displayed order, so sorting shows in the result.
  QStringList customers() { return cells(0, column(0, kCustomerPath)); }
  QColor listBase(int index) { return window->lstView(index)->palette().color(QPalette::Base); }

  QStringList boxes;
};

}  // namespace

// Walks each re-search button through its effect on the search words, the lists and the bar.
TEST_F(ClassicReSearch, RedoRedoplusAndRedoallRefillTheListsWithTheirStates) {
  EXPECT_EQ(keys(0), QStringList({"k0", "k2"}));
  EXPECT_EQ(bar(), afterClick());

  // redo: the entry's words replace the search. The pass has not run yet when the click returns.
  click("redo", "smith");
  // "redo" replaces the words outright.
  EXPECT_EQ(window->SearchObject()->Search(), "smith");
  EXPECT_EQ(window->windowTitle(), window->SearchObject()->Caption());
  EXPECT_TRUE(window->windowTitle().startsWith("smith "));
  // The pass is queued, not run, by the click: ReSearching is already true and the bar already
  // shows the running state.
  EXPECT_TRUE(window->ReSearching());
  EXPECT_EQ(bar(), running());
  EXPECT_FALSE(window->lstView(0)->isEnabled());
  EXPECT_EQ(listBase(0), kTint);
  // The status box shows the pass's text without the trailing " ..." that the item's Message
  // carries.
  EXPECT_EQ(window->txtStatus()->text(), "Re-searching returned records");
  EXPECT_EQ(item(1)->Message(), "Re-searching returned records ...");
  ASSERT_TRUE(waitPass());
  // "smith" matches "Blacksmith" and "Smith" by containment, ignoring case.
  EXPECT_EQ(customers(), QStringList({"Blacksmith", "Smith"}));
  // Read as 3 records scanned out of 3, with 2 found.
  EXPECT_EQ(item(1)->Message(), "3/3  Found 2 Done.");
  EXPECT_EQ(bar(), afterClick());
  EXPECT_TRUE(window->lstView(0)->isEnabled());
  EXPECT_EQ(listBase(0), QColor(Qt::white));

  // redoplus: the words are added, every earlier find kept.
  click("redoplus", "acme");
  EXPECT_EQ(item(1)->Message(), "Re-searching returned records, and adding new finds ...");
  EXPECT_EQ(bar(), running());
  ASSERT_TRUE(waitPass());
  EXPECT_EQ(window->SearchObject()->Search(), "smith acme");
  EXPECT_EQ(customers(), QStringList({"Acme", "Blacksmith", "Smith"}));

  // A text already in the search (a plain substring) is refused with the information box.
  window->ListModel(0)->SortByClick(column(0, kCustomerPath));
  // A second click on the same column sorts descending; the refused click below must leave that
  // order alone.
  window->ListModel(0)->SortByClick(column(0, kCustomerPath));  // descending, kept
  const QString title = window->windowTitle();
  // "mith" is a substring of the stored "smith acme", so it is refused with the information box.
  // No pass runs, and the title and the words stay as they were.
  click("redoplus", "mith");
  EXPECT_FALSE(window->ReSearching());
  EXPECT_EQ(boxes, QStringList({"Vorlane 2004 | The text \"mith\" is already part of your "
                                "previous search, using \"smith acme\"."}));
  EXPECT_EQ(window->SearchObject()->Search(), "smith acme");
  EXPECT_EQ(window->windowTitle(), title);
  EXPECT_EQ(bar(), afterClick());
  EXPECT_EQ(customers(), QStringList({"Smith", "Blacksmith", "Acme"}));

  // redoall: every stored record, whatever the words.
  window->SearchObject()->setSearch("nobody");
  // "redoall" ignores the stored words, sets the search to a single blank and lists every record.
  click("redoall");
  EXPECT_EQ(window->SearchObject()->Search(), " ");
  EXPECT_EQ(bar(), running());
  ASSERT_TRUE(waitPass());
  EXPECT_EQ(keys(0).size(), 3);
  EXPECT_EQ(bar(), afterClick());
}

// Two heading clicks sort the customers descending. Under "bakery" that shows Smith and Acme.
TEST_F(ClassicReSearch, TheListKeepsItsSortAndItsArrowThroughAReSearch) {
  QHeaderView* header = window->lstView(0)->header();
  const int customer = column(0, kCustomerPath);
  vorlane::test::clickHeading(header, customer);
  vorlane::test::clickHeading(header, customer);  // descending
  EXPECT_EQ(customers(), QStringList({"Smith", "Acme"}));

  // Every stored record again: the rows come in response order and take their places.
  click("redoall");
  ASSERT_TRUE(waitPass());
  EXPECT_EQ(customers(), QStringList({"Smith", "Blacksmith", "Acme"}));
  EXPECT_TRUE(header->isSortIndicatorShown());
  EXPECT_EQ(header->sortIndicatorSection(), customer);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  // "acme" matches Acme and Blacksmith's memo; in descending order Blacksmith comes first.
  click("redo", "acme");
  ASSERT_TRUE(waitPass());
  EXPECT_EQ(customers(), QStringList({"Blacksmith", "Acme"}));

  // The next click on the column reverses what the list shows.
  vorlane::test::clickHeading(header, customer);
  EXPECT_EQ(customers(), QStringList({"Acme", "Blacksmith"}));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(ClassicReSearch, FindSearchesThePickedFieldsUntilTheNextClick) {
  QString pickerShot;
  // Stands in for the modal picker. It checks that the picker was given the selected list's type,
  // ticks only the customer-name row, saves a screenshot and presses OK.
  window->setFieldPickerShow([&](frmFieldSelect& picker) {
    EXPECT_EQ(picker.RequestType(), rtINV);
    picker.show();
    QTreeWidget* list = picker.ListItems();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      if (list->topLevelItem(row)->data(0, frmFieldSelect::TagRole).toString() == kCustomerPath)
        list->topLevelItem(row)->setCheckState(0, Qt::Checked);
    pickerShot = screenshotFolder() + "/frmFieldSelect.png";
    picker.grab().save(pickerShot);
    QTest::mouseClick(picker.obButton(frmFieldSelect::OkButton), Qt::LeftButton);
  });

  // Without a field, "Acme" is found in a name and in a memo; in the customer field alone, by
  // equality, only once.
  click("find", "Acme");
  EXPECT_FALSE(pickerShot.isEmpty());
  // One picked field; its element name is the last part of the customer path.
  ASSERT_NE(window->SearchObject()->DataColumn(), nullptr);
  ASSERT_EQ(window->SearchObject()->DataColumn()->Count(), 1);
  EXPECT_EQ(window->SearchObject()->DataColumn()->Item(1)->ElementName(), "FullName");
  EXPECT_EQ(bar(), running());
  ASSERT_TRUE(waitPass());
  // In the customer field alone only Acme matches; Blacksmith's "Acme tools" memo is no longer
  // searched.
  EXPECT_EQ(customers(), QStringList({"Acme"}));
  EXPECT_EQ(bar(), afterClick());
  // Equality, not containment: "Acm" finds nothing there.
  window->SearchObject()->setSearch("Acm");
  window->FillList(*item(1));
  // A fill outside a pass leaves ReSearching false, so the wait is on Filling instead.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Filling(); }, 30000));
  EXPECT_EQ(keys(0), QStringList());

  // The next click drops the field.
  click("redo", "Acme");
  EXPECT_EQ(window->SearchObject()->DataColumn(), nullptr);
  ASSERT_TRUE(waitPass());
  EXPECT_EQ(customers(), QStringList({"Acme", "Blacksmith"}));

  // Cancelled: the previous words come back and nothing is searched.
  window->setFieldPickerShow([](frmFieldSelect& picker) {
    picker.show();
    picker.ListItems()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(picker.obButton(frmFieldSelect::CancelButton), Qt::LeftButton);
  });
  const QString title = window->windowTitle();
  click("find", "Smith");
  EXPECT_FALSE(window->ReSearching());
  EXPECT_EQ(window->SearchObject()->Search(), "Acme");
  EXPECT_EQ(window->SearchObject()->DataColumn(), nullptr);
  EXPECT_EQ(window->windowTitle(), title);
  EXPECT_EQ(customers(), QStringList({"Acme", "Blacksmith"}));
  EXPECT_EQ(bar(), afterClick());
}

// No picker hook is set, so the window's own modal show runs. A timer polls every 10 ms until the
// picker is the active modal widget and then closes it by its frame.
TEST_F(ClassicReSearch, APickerClosedByItsFrameSearchesNothing) {
  // The window's own modal show; the picker is closed by its frame once it is up.
  bool closed = false;
  std::function<void()> closeWhenUp = [&] {
    if (auto* picker = qobject_cast<frmFieldSelect*>(QApplication::activeModalWidget())) {
      EXPECT_TRUE(picker->isModal());
      picker->close();
      closed = true;
      return;
    }
    QTimer::singleShot(10, closeWhenUp);
  };
  // Queued before the click so that it runs inside the picker's modal loop, which the click enters
  // and blocks in.
  QTimer::singleShot(0, closeWhenUp);
  click("find", "Smith");
  EXPECT_TRUE(closed);
  EXPECT_FALSE(window->ReSearching());
  EXPECT_EQ(window->SearchObject()->Search(), "bakery");
  EXPECT_EQ(bar(), afterClick());
  // A frame close is treated like Cancel: words "bakery" and the original two rows kept.
  EXPECT_EQ(keys(0), QStringList({"k0", "k2"}));
}

// One character enables the buttons; Backspace back to an empty box restores the after-click
// state.
TEST_F(ClassicReSearch, TheEntryBoxEnablesTheButtonsAndEnterActsAsRedo) {
  QLineEdit* box = window->txtInfo();
  QTest::keyClicks(box, "a");
  EXPECT_EQ(bar(), typed("a"));
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(bar(), afterClick());

  // Enter in an empty or all-blank box does nothing.
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClicks(box, "   ");
  // Three blanks count as text for the buttons, but Return ignores an all-blank box, so the words
  // and the box's text stay.
  EXPECT_TRUE(window->Button("redo")->isEnabled());  // three characters
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(window->ReSearching());
  EXPECT_EQ(window->SearchObject()->Search(), "bakery");
  EXPECT_EQ(box->text(), "   ");

  // Tab leads from the entry box to the buttons, and Space presses one.
  box->clear();
  QTest::keyClicks(box, "Smith");
  QWidget* redoplus = window->tlbInfo()->widgetForAction(window->Button("redoplus"));
  box->setFocus();
  // At most six Tab presses, so the loop ends even if focus never reaches "redoplus"; the ASSERT
  // then reports that.
  for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != redoplus; ++tabs)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), redoplus);
  QTest::keyClick(redoplus, Qt::Key_Space);
  EXPECT_TRUE(window->ReSearching());
  ASSERT_TRUE(waitPass());
  // "redoplus" appends the entry's words to the stored ones after a blank.
  EXPECT_EQ(window->SearchObject()->Search(), "bakery Smith");

  // With words, Enter runs "redo".
  QTest::keyClicks(box, "rush");
  // The keypad Enter key runs "redo" too. "rush" matches only Acme's memo "bakery rush".
  QTest::keyClick(box, Qt::Key_Enter);
  EXPECT_TRUE(window->ReSearching());
  ASSERT_TRUE(waitPass());
  EXPECT_EQ(window->SearchObject()->Search(), "rush");
  EXPECT_EQ(customers(), QStringList({"Acme"}));
  EXPECT_EQ(bar(), afterClick());
}

TEST_F(ClassicReSearch, TypingNeverMovesTheBarsButtonsAndAFillLaysTheBarOutAgain) {
  // Where the bar's parts stand, left to right: status box, the four buttons, entry box.
  auto places = [this] {
    QList<QRect> rects{window->txtStatus()->geometry()};
    for (const char* key : {"redo", "redoplus", "redoall", "find"})
      rects << window->tlbInfo()->widgetForAction(window->Button(key))->geometry();
    return rects << window->txtInfo()->geometry();
  };
  const QList<QRect> done = places();
  // The status box is given at least 2000 twips.
  EXPECT_GE(window->txtStatus()->width(), toPixels(2000));
  QLineEdit* box = window->txtInfo();
  box->setFocus();
  // keyClicks appends, so the box holds "s", then "ssmith", then "ssmith "; the layout must not
  // change at any step.
  for (const QString& typed : {QStringLiteral("s"), QStringLiteral("smith"), QStringLiteral(" ")}) {
    QTest::keyClicks(box, typed);
    EXPECT_EQ(places(), done) << box->text().toStdString();
  }
  // Laid out again with words in the box (a wider status text asks for that): still in place.
  window->LayoutWindow();
  EXPECT_EQ(places(), done);
  EXPECT_TRUE(vorlane::test::saveScreenshot(*sub, "frmResults-typing"));
  for (qsizetype left = box->text().size(); left > 0; --left)
    QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(places(), done);

  // A click that searches: the locked entry box is 315 twips wide while the pass runs, and once
  // its fill ends the bar stands as before the words were typed.
  click("redo", "smith");
  EXPECT_EQ(bar(), running());
  EXPECT_EQ(window->txtInfo()->width(), toPixels(315));
  ASSERT_TRUE(waitPass());
  EXPECT_EQ(bar(), afterClick());
  EXPECT_EQ(places(), done);
}

// Two lists: three invoices, then 20000 bills that take long enough to fill for the first list to
// finish while the second still waits or runs.
TEST_F(ClassicReSearch, APassFillsItsListsOneAfterTheOtherAndEndsOnceTheLastIsDone) {
  QString bills;
  // Each bill has day i % 28 + 1 padded to two digits, vendor "Bakery Supply" for odd i and
  // "Marine Stores" for even i, and amount 100 + i % 900. For example, i = 29 gives day 02, Bakery
  // Supply, 229.00.
  for (int i = 0; i < 20000; ++i)
    bills += QStringLiteral("<BillRet><TxnID>B-%1</TxnID><TxnDate>2004-02-%2</TxnDate>"
                            "<VendorRef><FullName>%3</FullName></VendorRef>"
                            "<DueDate>2004-03-%2</DueDate><AmountDue>%4.00</AmountDue>"
                            "<RefNumber>%1</RefNumber></BillRet>")
                 .arg(i)
                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                 .arg(i % 2 ? "Bakery Supply" : "Marine Stores")
                 .arg(100 + i % 900);
  // Closes the fixture's single-request window; the window opened below takes its place in window
  // and sub.
  sub->close();  // the fixture's window: this test has its own
  shell.linkServer.queueResponse(rtINV, threeInvoices(), "InvoiceQueryRq", "2.1");
  shell.linkServer.queueResponse(rtBILL, response("Bill", bills), "BillQueryRq", "2.1");
  auto search = newSearch("bakery");
  include(*search, rtINV);
  include(*search, rtBILL);
  ClassicTest::open(std::move(search));
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  // Selects the bills tab, so the menu notifications below are for list 1.
  window->tabView()->setCurrentIndex(1);
  const int owner = window->OwnerID();

  hubCalls.clear();
  click("redoall");
  // While the pass runs, the notification switches the menus off: zeros and an empty string with
  // the window's owner number.
  EXPECT_EQ(hubCalls.last(), QStringLiteral("RequestType(0, 0, \"\", %1)").arg(owner));
  // The status box names the pass whichever tab is selected; the fills then show the bills.
  EXPECT_EQ(window->txtStatus()->text(), "Re-searching returned records");
  EXPECT_EQ(listBase(1), kTint);
  // List 0 is re-enabled as soon as its own fill ends, while the pass as a whole continues with
  // the bills still tinted and the bar still locked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->lstView(0)->isEnabled(); }, 30000));
  EXPECT_EQ(keys(0).size(), 3);
  EXPECT_TRUE(window->ReSearching());
  EXPECT_FALSE(window->lstView(1)->isEnabled());
  EXPECT_EQ(listBase(1), kTint);
  EXPECT_EQ(bar(), running());
  // A tab click meanwhile keeps the menus off.
  window->tabView()->setCurrentIndex(0);
  window->tabView()->setCurrentIndex(1);
  EXPECT_EQ(hubCalls.last(), QStringLiteral("RequestType(0, 0, \"\", %1)").arg(owner));
  sub->setGeometry(0, 0, 860, 460);
  window->lstView(1)->header()->resizeSections(QHeaderView::ResizeToContents);
  EXPECT_TRUE(area.grab().save(screenshotFolder() + "/frmResults-researching.png"));

  ASSERT_TRUE(waitPass());
  EXPECT_EQ(keys(1).size(), 20000);
  EXPECT_EQ(item(2)->Message(), "20000/20000  Found 20000 Done.");
  EXPECT_EQ(window->txtStatus()->text(), "20000/20000  Found 20000 Done.");
  EXPECT_EQ(listBase(1), QColor(Qt::white));
  EXPECT_EQ(bar(), afterClick());
  // Once the pass ends, the selected bills list is announced again with its request type.
  EXPECT_EQ(hubCalls.last(), QStringLiteral("RequestType(2, 1, \"11\", %1)").arg(owner));
  window->lstView(1)->header()->resizeSections(QHeaderView::ResizeToContents);
  // Typed only so the second screenshot shows words in the entry box.
  QTest::keyClicks(window->txtInfo(), "marine");
  EXPECT_TRUE(area.grab().save(screenshotFolder() + "/frmResults-researched.png"));
}

// 60000 invoices make the pass long enough to close the window while it fills. Delete-on-close is
// switched off on both widgets so their state can be read after the close.
TEST_F(ClassicReSearch, ClosingDuringAPassLeavesTheListsTintedAndTheEntryLocked) {
  shell.linkServer.queueResponse(rtINV, invoices(60000, {1}), "InvoiceQueryRq", "2.1");
  open(newSearch("bob"));
  ASSERT_TRUE(waitDone(120000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  click("redoall");
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->ListModel(0)->RowCount() > 0; }, 30000));
  // Guards the premise: if the pass had already ended, the checks below would prove nothing.
  ASSERT_TRUE(window->Filling()) << "the pass ended before the close";
  sub->close();
  QTest::qWait(100);
  // Closing stops the fill, and the end of the pass never runs: the list stays disabled and
  // tinted, and the entry box and "redoall" stay locked.
  EXPECT_FALSE(window->Filling());
  EXPECT_FALSE(window->lstView(0)->isEnabled());
  EXPECT_EQ(listBase(0), kTint);
  EXPECT_TRUE(window->txtInfo()->isReadOnly());
  EXPECT_FALSE(window->Button("redoall")->isEnabled());
  // Delete-on-close was switched off, so the sub-window is freed here.
  delete sub;
}

// --- the field picker ---------------------------------------------------------------------------

class FieldPicker : public ClassicTest {
 protected:
  // The rows' tag paths.
  static QStringList paths(const frmFieldSelect& picker) {
    QStringList texts;
    for (int row = 0; row < picker.ListItems()->topLevelItemCount(); ++row)
      texts << picker.ListItems()->topLevelItem(row)->data(0, frmFieldSelect::TagRole).toString();
    return texts;
  }
  // Tag names of every tag-table row with this type code, in table order, which is the order the
  // picker should list them.
  QStringList tableRows(int code) {
    QStringList texts;
    for (const QBXMLTagPtr& tag : *app().tagTable())
      if (tag->Code() == code) texts << tag->TagName();
    return texts;
  }
};

// A fresh picker has a fixed 280 by 178 size, no minimize or maximize buttons, three headings and
// an empty list for type 0.
TEST_F(FieldPicker, ListsEveryRowOfTheLastTypeSet) {
  frmFieldSelect picker(shell.context);
  EXPECT_EQ(picker.windowTitle(), "Data Column Select");
  EXPECT_EQ(picker.size(), QSize(280, 178));
  EXPECT_EQ(picker.minimumSize(), picker.maximumSize());
  EXPECT_FALSE(picker.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(picker.ListItems()->geometry(), QRect(0, 0, 280, 156));
  QStringList headings;
  for (int c = 0; c < 3; ++c) headings << picker.ListItems()->headerItem()->text(c);
  EXPECT_EQ(headings, QStringList({"Heading", "Actual Name", "DataType"}));
  // Reset, Cancel, OK from left to right along the bottom, light green.
  const JoinedButton* reset = picker.obButton(frmFieldSelect::ResetButton);
  const JoinedButton* cancel = picker.obButton(frmFieldSelect::CancelButton);
  const JoinedButton* ok = picker.obButton(frmFieldSelect::OkButton);
  EXPECT_EQ(reset->Caption(), "Reset");
  EXPECT_EQ(cancel->Caption(), "&Cancel");
  EXPECT_EQ(ok->Caption(), "&OK");
  EXPECT_LT(reset->x(), cancel->x());
  EXPECT_LT(cancel->x(), ok->x());
  // 177 is the last pixel row of the 178-high picker, so OK sits flush with the bottom.
  EXPECT_EQ(ok->geometry().bottom(), 177);
  EXPECT_EQ(ok->height(), toPixels(315));
  EXPECT_EQ(ok->BackColor(), QColor(192, 255, 192));
  EXPECT_EQ(picker.RequestType(), 0);
  EXPECT_EQ(picker.ListItems()->topLevelItemCount(), 0);

  picker.setRequestType(rtINV);
  // Setting a second type replaces the first type's rows instead of adding to them.
  picker.setRequestType(rtBILL);
  EXPECT_EQ(picker.RequestType(), rtBILL);
  EXPECT_EQ(paths(picker), tableRows(rtBILL));
  // The tag table is keyed by the type number followed by the tag path.
  const QBXMLTagPtr vendor =
      app().tagTable()->Item(QString::number(rtBILL) + "//BillRet/VendorRef/FullName");
  ASSERT_NE(vendor, nullptr);
  const QTreeWidgetItem* row =
      picker.ListItems()->topLevelItem(int(paths(picker).indexOf(vendor->TagName())));
  EXPECT_EQ(row->text(0), vendor->UserHeading());
  // The "Actual Name" column shows the last part of the path.
  EXPECT_EQ(row->text(1), "FullName");
  EXPECT_EQ(row->text(2), "STRTYPE");
  EXPECT_EQ(row->checkState(0), Qt::Unchecked);
  EXPECT_FALSE(picker.ContainsSelected());
  EXPECT_EQ(picker.Selected()->Count(), 0);

  // A path without "/" shows whole; a type without rows lists nothing.
  app().tagTable()->Add(9999, "", 0, 0, "Plain", "Plain Heading", 1, "", false, "", "STRTYPE", 1);
  picker.setRequestType(9999);
  ASSERT_EQ(picker.ListItems()->topLevelItemCount(), 1);
  EXPECT_EQ(picker.ListItems()->topLevelItem(0)->text(1), "Plain");
  picker.setRequestType(9998);
  EXPECT_EQ(picker.ListItems()->topLevelItemCount(), 0);
  EXPECT_FALSE(picker.ContainsSelected());
}

TEST_F(FieldPicker, TickedRowsComeBackInListOrderAndTheButtonsSayWhichWasPressed) {
  frmFieldSelect picker(shell.context);
  picker.setRequestType(rtINV);
  QTreeWidget* list = picker.ListItems();
  ASSERT_GT(list->topLevelItemCount(), 5);
  picker.show();
  // Ticked out of order, one from the keyboard.
  list->topLevelItem(4)->setCheckState(0, Qt::Checked);
  list->setCurrentItem(list->topLevelItem(1));
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
  EXPECT_TRUE(picker.ContainsSelected());

  // Reset does nothing.
  QTest::mouseClick(picker.obButton(frmFieldSelect::ResetButton), Qt::LeftButton);
  EXPECT_TRUE(picker.isVisible());
  EXPECT_EQ(picker.ButtonPressed(), 0);

  // OK hides the picker and records 1.
  QTest::mouseClick(picker.obButton(frmFieldSelect::OkButton), Qt::LeftButton);
  EXPECT_FALSE(picker.isVisible());
  EXPECT_EQ(picker.ButtonPressed(), 1);
  const auto selected = picker.Selected();
  ASSERT_EQ(selected->Count(), 2);
  EXPECT_EQ(selected->Item(1)->Column()->TagName(), paths(picker)[1]);
  EXPECT_EQ(selected->Item(2)->Column()->TagName(), paths(picker)[4]);
  EXPECT_EQ(selected->Item(1)->Column(),
            app().tagTable()->Item(QString::number(rtINV) + paths(picker)[1]));

  // A ticked row gone from the tag table is skipped.
  app().tagTable()->Remove(QString::number(rtINV) + paths(picker)[1]);
  ASSERT_EQ(picker.Selected()->Count(), 1);
  EXPECT_EQ(picker.Selected()->Item(1)->Column()->TagName(), paths(picker)[4]);

  // Cancel gives 2 and the ticks stay; so does Esc (Alt+C reaches Cancel too).
  picker.show();
  QTest::mouseClick(picker.obButton(frmFieldSelect::CancelButton), Qt::LeftButton);
  EXPECT_EQ(picker.ButtonPressed(), 2);
  EXPECT_EQ(list->topLevelItem(4)->checkState(0), Qt::Checked);
  frmFieldSelect escaped(shell.context);
  escaped.show();
  QTest::keyClick(&escaped, Qt::Key_Escape);
  EXPECT_EQ(escaped.ButtonPressed(), 2);
  EXPECT_FALSE(escaped.isVisible());
  // The frame leaves 0.
  frmFieldSelect framed(shell.context);
  framed.show();
  framed.close();
  EXPECT_EQ(framed.ButtonPressed(), 0);
  EXPECT_FALSE(framed.isVisible());
}

// --- the export -------------------------------------------------------------------------------

namespace {

// Each export test opens a window with three invoices whose list shows exactly Name, Ref and Memo,
// sorted by name.
class ClassicExport : public ClassicTest {
 protected:
  void SetUp() override {
    // Three columns: Name, Ref, Memo.
    for (const QBXMLTagPtr& tag : *app().tagTable())
      if (tag->Code() == rtINV) tag->setSequence(0);
    const std::pair<const char*, const char*> columns[] = {
        {"//InvoiceRet/CustomerRef/FullName", "Name"},
        {"//InvoiceRet/RefNumber", "Ref"},
        {"//InvoiceRet/Memo", "Memo"}};
    int sequence = 1;
    for (const auto& [path, heading] : columns) {
      const QBXMLTagPtr tag = app().tagTable()->Item(QString::number(rtINV) + path);
      ASSERT_NE(tag, nullptr) << path;
      tag->setSequence(sequence++);
      tag->setUserHeading(heading);
    }
    // The names and memos hold commas, quotes and non-ASCII letters, so both file formats are
    // exercised on quoting and encoding.
    shell.linkServer.queueResponse(
        rtINV,
        response("Invoice", invoice(1, "Smith, Jones", "say \"hi\"") + invoice(2, "Adams", "") +
                                invoice(3, "Café Ørsted", "a, \"b\"")),
        "InvoiceQueryRq", "2.1");
    auto search = newSearch("");
    include(*search, rtINV);
    open(std::move(search));
    ASSERT_TRUE(waitDone());
    // Ascending by name: Adams, Café Ørsted, "Smith, Jones".
    window->ListModel(0)->SortByClick(0);  // by name
  }

  // Export wants the folder with a trailing "/" and takes the type by reference, so the default
  // argument goes through a local.
  bool exportList(const QString& name, int& filter, bool silent, int type = rtINV) {
    return window->Export(type, name, dialog, folder.path() + "/", filter, silent);
  }
  QString path(const QString& name) const { return folder.filePath(name); }

  QTemporaryDir folder;
  ScriptedSaveFileDialog dialog;
};

// CSV in UTF-8 with CRLF rows. A field is quoted when it holds a comma or a quote, and inner
// quotes are doubled: memo a, "b" becomes "a, ""b""". Plain fields and empty ones stay bare.
const QByteArray kCsv = QString("Name,Ref,Memo\r\n"
                                "Adams,2,\r\n"
                                "Café Ørsted,3,\"a, \"\"b\"\"\"\r\n"
                                "\"Smith, Jones\",1,\"say \"\"hi\"\"\"\r\n")
                            .toUtf8();
// The tab-separated form of the same rows: nothing is quoted or escaped.
const QByteArray kTab = QString("Name\tRef\tMemo\r\n"
                                "Adams\t2\t\r\n"
                                "Café Ørsted\t3\ta, \"b\"\r\n"
                                "Smith, Jones\t1\tsay \"hi\"\r\n")
                            .toUtf8();

}  // namespace

TEST_F(ClassicExport, SilentExportsNameTheFileAndWriteTheSortedList) {
  struct Case {
    QString name;
    int filter;
    QString file;
    QByteArray bytes;
  };
  // With filter 1, "customers" gains ".csv", and a name already ending in ".CSV" keeps its case
  // without a second extension. With filter 2 the file is ".txt" and tab-separated.
  const Case cases[] = {
      {"customers", 1, "customers.csv", kCsv},
      {"CUSTOMERS.CSV", 1, "CUSTOMERS.CSV", kCsv},
      {"list", 1, "list", kCsv},
      {"customers", 2, "customers.txt", kTab},
  };
  for (const Case& c : cases) {
    int filter = c.filter;
    EXPECT_TRUE(exportList(c.name, filter, true)) << c.file.toStdString();
    EXPECT_EQ(fileBytes(path(c.file)), c.bytes) << c.file.toStdString();
  }
  // A silent export to a free name shows no dialog and asks no question.
  EXPECT_TRUE(dialog.shown.isEmpty());
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());

  // A type the search does not include: nothing asked or written.
  int filter = 1;
  // Bills are not in the search, so nothing is asked or written and the call returns false.
  EXPECT_FALSE(exportList("bills", filter, true, rtBILL));
  EXPECT_FALSE(QFile::exists(path("bills.csv")));
}

TEST_F(ClassicExport, TheReplaceQuestionNamesTheFullNameAndOnlyYesReplaces) {
  const QString file = path("customers.csv");
  int filter = 1;
  writeFileBytes(file, "old");
  // Answer 1 to the replace question is Yes: the old file is overwritten with the list.
  shell.dialogs->answers << 1;
  EXPECT_TRUE(exportList("customers", filter, true));
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  const auto& question = shell.dialogs->questions[0];
  EXPECT_EQ(question.Caption, "Export customers.csv");
  // The question names the full path, with a carriage return before the second sentence.
  EXPECT_EQ(question.Message,
            "You already have a file called " + file + "\rDo you wish to replace it?");
  EXPECT_EQ(question.OkCaption, "Yes");
  EXPECT_EQ(question.CancelCaption, "No");
  EXPECT_EQ(fileBytes(file), kCsv);

  // No, then the dialog cancelled: the old file as it was, false.
  writeFileBytes(file, "old");
  // Answer 2 (No) opens the save dialog on the same full name; cancelling it returns false and
  // leaves "old" in place.
  shell.dialogs->answers << 2;
  dialog.Cancel();
  EXPECT_FALSE(exportList("customers", filter, true));
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].DialogTitle, "Export List As ...");
  EXPECT_EQ(dialog.shown[0].Filter, "Comma Separated Files (*.csv)|*.csv");
  EXPECT_EQ(dialog.shown[0].Flags, 4);
  EXPECT_EQ(dialog.shown[0].FileName, file);
  EXPECT_EQ(fileBytes(file), "old");

  // Closing the question is a No; the name then chosen in the dialog is written unchanged.
  shell.dialogs->answers << 5;
  dialog.Choose(path("chosen"));
  EXPECT_TRUE(exportList("customers", filter, true));
  EXPECT_EQ(fileBytes(file), "old");
  EXPECT_EQ(fileBytes(path("chosen")), kCsv);
  EXPECT_EQ(shell.dialogs->questions.size(), 3);
}

TEST_F(ClassicExport, TheDialogNamesTheFileAndItsType) {
  int filter = 1;
  // A non-silent export opens the dialog at once with both filters. The chosen filter 2 is written
  // back into filter, and ".txt" is added to the chosen "report".
  dialog.Choose(path("report"), 2);
  EXPECT_TRUE(exportList("Invoices List", filter, false));
  ASSERT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].Filter,
            "Comma Separated Files (*.csv)|*.csv|Tab Delimited Text Files (*.txt)|*.txt");
  EXPECT_EQ(dialog.shown[0].FileName, path("Invoices List"));
  EXPECT_TRUE(dialog.shown[0].CancelError);
  EXPECT_EQ(filter, 2);
  EXPECT_EQ(fileBytes(path("report.txt")), kTab);
  EXPECT_FALSE(QFile::exists(path("report")));

  // Cancelled: false, no message.
  dialog.Cancel();
  EXPECT_FALSE(exportList("Invoices List", filter, false));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
}

// 3000 rows make the file bigger than an 8 KiB file-size limit, so the write fails partway.
TEST_F(ClassicExport, AFailedWriteLeavesTheOldFileAndIsReported) {
  // Enough rows to pass the limit.
  QString records;
  for (int i = 0; i < 3000; ++i) records += invoice(i, QStringLiteral("Customer %1").arg(i), "memo");
  shell.linkServer.queueResponse(rtINV, response("Invoice", records), "InvoiceQueryRq", "2.1");
  auto search = newSearch("");
  include(*search, rtINV);
  open(std::move(search));
  ASSERT_TRUE(waitDone());
  ASSERT_EQ(window->ListModel(0)->RowCount(), 3000);

  const QString file = path("customers.csv");
  writeFileBytes(file, "old bytes");
  shell.dialogs->answers << 1;
  int filter = 1;
  bool written = true;
  {
    // The limit is scoped so it is lifted before the results are read.
    test::FileSizeLimit limit(8 * 1024);
    ASSERT_TRUE(limit.isSet());
    written = exportList("customers", filter, true);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(fileBytes(file), "old bytes");
  // Hidden files are listed too, so no partial or temporary file may be left beside the old one.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"customers.csv"}));
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Export List");
  // The failure is reported once under "Export List"; the message begins with a bracketed number
  // and a carriage return.
  EXPECT_TRUE(shell.dialogs->messages[0].Message.startsWith("(75)\r"));
}

TEST_F(ClassicExport, TheMainWindowsExportMenuWritesTheDisplayedClassicList) {
  // A real main window with a scripted save dialog, so its export menu can be driven without a
  // native dialog.
  auto* main = new frmMain(shell.context, new EmptyConsole);
  auto scripted = std::make_unique<ScriptedSaveFileDialog>();
  ScriptedSaveFileDialog* menuDialog = scripted.get();
  main->setSaveFileDialog(std::move(scripted));
  main->resize(1000, 680);
  main->show();
  // Built like the opener does it: the timer started, then added as a child, and only then given
  // its search.
  window = new frmResults(shell.context);
  window->tmrCheck()->start();
  main->AddChildWindow(window);
  shell.linkServer.queueResponse(
      rtINV, response("Invoice", invoice(7, "Baker, Inc.", "") + invoice(8, "Adams", "")),
      "InvoiceQueryRq", "2.1");
  auto search = newSearch("");
  include(*search, rtINV);
  window->setSearchObject(std::move(search));
  ASSERT_TRUE(waitDone());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tmrCheck()->isActive(); }, 10000));
  // The classic window must be the active child for the export menu to offer its list.
  main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window->parentWidget()));
  QAction* displayed = main->mnuExport(1);
  ASSERT_TRUE(displayed->isEnabled());
  EXPECT_EQ(displayed->text(), "Invoices List");

  // Filter 1 with the name "from menu" writes "from menu.csv".
  menuDialog->Choose(path("from menu"), 1);
  displayed->trigger();
  ASSERT_EQ(menuDialog->shown.size(), 1);
  EXPECT_EQ(menuDialog->shown[0].DialogTitle, "Export List As ...");
  // No sort was clicked, so rows keep response order: "Baker, Inc." (quoted for its comma) before
  // Adams.
  EXPECT_EQ(fileBytes(path("from menu.csv")),
            "Name,Ref,Memo\r\n\"Baker, Inc.\",7,\r\nAdams,8,\r\n");
  delete main;
}
