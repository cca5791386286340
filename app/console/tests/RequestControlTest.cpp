/*
 * Tests RequestControl, the console's list of request types with a tick per row and an Edit menu.
 * The fixture fills the tag table and the host's rows, with types 2, 4 and 11 ticked, and shows
 * the panel before each test. Its helpers find a row by request type through the vocabulary's
 * query name, give points on a row's text or check box, read the menu's enabled items as a string
 * of 1s and 0s, and give a rule a field criterion. The tests hold that host calls and Clear emit
 * no Change, that each user tick or menu command emits one, and that commands act on the row under
 * the pointer.
 */
#include "ConsoleTestHost.h"

#include "app/model/SearchObject2.h"
#include "korcom01/Enums.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace consoletest;

namespace {

// Headings in order, so two column lists compare by heading alone.
QStringList headingsOf(const DisplayColumns& columns) {
  QStringList headings;
  for (const DisplayColumn* column : columns) headings << column->Heading();
  return headings;
}

class RequestList : public ::testing::Test {
 protected:
  // The panel is already built here: members start in declaration order, shell before panel.
  void SetUp() override {
    fillTagTable(shell.context.app());
    vocabulary = shell.context.app().enumStrings();
    fillRows(panel, *vocabulary, {2, 4, 11});
    // Tall enough to leave space below the last row, which MenuStatesFollowTheRowUnderThePointer
    // asserts and clicks in.
    panel.resize(320, 1000);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  }
  // A right click leaves the Edit menu shown; it is hidden so it does not outlast the test.
  void TearDown() override { panel.EditMenu()->hide(); }

  QTreeWidget* view() const { return panel.lstView(); }
  QWidget* viewport() const { return panel.lstView()->viewport(); }
  // Maps the type to its query name, 11 to "InvoiceQueryRq" for one, then finds its row; -1 if no
  // row has it.
  int row(int requestType) const {
    return panel.FindRow(vocabulary->QueryName(static_cast<kordocs::RequestTypes>(requestType)));
  }
  // Scrolls first, so the rect is a visible one in viewport coordinates.
  QRect rowRect(int requestType) const {
    QTreeWidgetItem* item = view()->topLevelItem(row(requestType));
    view()->scrollToItem(item);
    return view()->visualItemRect(item);
  }
  QPoint onText(int requestType) const { return rowTextPoint(panel, requestType); }
  // The centre of the row's check box as the style draws it.
  QPoint onCheckBox(int requestType) const {
    QTreeWidgetItem* item = view()->topLevelItem(row(requestType));
    // The option is set up as the view's own for a checkable item with text, so the indicator
    // lands where painting puts it.
    QStyleOptionViewItem option;
    option.initFrom(view());
    option.rect = rowRect(requestType);
    option.widget = view();
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    option.checkState = item->checkState(0);
    return view()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view()).center();
  }
  void rightClick(QPoint pos) { QTest::mouseClick(viewport(), Qt::RightButton, {}, pos); }
  bool enabled(int item) const { return panel.MenuItem(item)->isEnabled(); }
  QString states() const {
    QString text;
    // Items 4 and 7 are separators and are skipped; "1111011" reads items 1, 2, 3, 5, 8 and 9
    // enabled, 6 disabled.
    for (int item : {1, 2, 3, 5, 6, 8, 9}) text += enabled(item) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
  }
  RequestSearchRule* rule(int requestType) const {
    return panel.RequestSearchRules().Item(vocabulary->QueryName(static_cast<kordocs::RequestTypes>(requestType)));
  }
  // One examinor with one criterion, InvoiceRet's Memo containing "rent"; with it, item 6 turns on
  // for row 11 ("1111011" becomes "1111111").
  void giveFieldRule(int requestType) {
    QBXMLTagPtr memo = shell.context.app().tagTable()->Item(QStringLiteral("11//InvoiceRet/Memo"));
    ASSERT_TRUE(memo);
    FieldCriterion* criterion =
        rule(requestType)->FieldExaminors().Add()->FieldCriteria().Add(memo, korcom01::tcCONTAINS);
    criterion->TextCompare().setValue(QStringLiteral("rent"));
    ASSERT_TRUE(rule(requestType)->FieldExaminors().ContainsData());
  }

  // Declared before panel, which is built from its app.
  shelltest::TestShell shell;
  const kordocs::EnumStrings* vocabulary = nullptr;
  RequestControl panel{shell.context.app()};
};

}  // namespace

TEST_F(RequestList, HoldsTheHostsRowsWithKeyTitleCodeAndTick) {
  ASSERT_EQ(panel.RowCount(), 34);
  EXPECT_EQ(panel.RowTitle(row(11)), QStringLiteral("Invoices"));
  EXPECT_EQ(panel.RowKey(row(11)), QStringLiteral("InvoiceQueryRq"));
  EXPECT_EQ(panel.RowRequestType(row(11)), 11);
  // FindRow ignores case, and a key with no row gives -1; a duplicate key in other case is refused
  // by AddRow.
  EXPECT_EQ(panel.FindRow(QStringLiteral("invoicequeryrq")), row(11));
  EXPECT_EQ(panel.FindRow(QStringLiteral("ItemQueryRq")), -1);
  EXPECT_EQ(panel.RowTitle(33), QStringLiteral("Time Tracking"));
  EXPECT_EQ(panel.SelectCount(), 3);
  EXPECT_FALSE(panel.AddRow(QStringLiteral("INVOICEQUERYRQ"), QStringLiteral("Again"), 11, false));
  EXPECT_EQ(panel.RowCount(), 34);
  EXPECT_EQ(view()->headerItem()->text(0), QStringLiteral("Transactions/Lists"));
  EXPECT_FALSE(view()->topLevelItem(0)->flags() & Qt::ItemIsEditable);
  // Column 0 takes 90% of the view's width.
  EXPECT_EQ(view()->columnWidth(0), static_cast<int>(0.9 * view()->width()));
  EXPECT_EQ(view()->y(), panel.captionBar()->height());
  EXPECT_EQ(rule(11)->DisplayColumns().Count(), 3);
}

TEST_F(RequestList, TheHostsCallsAndClearAreSilent) {
  QSignalSpy change(&panel, &RequestControl::Change);
  // setTicked gives false for an unknown key, and row 99 is out of range, so the count is 3 + 1 +
  // 1 = 5.
  EXPECT_TRUE(panel.setTicked(QStringLiteral("VendorQueryRq"), true));
  EXPECT_FALSE(panel.setTicked(QStringLiteral("NoQueryRq"), true));
  panel.setRowTicked(0, true);
  panel.setRowTicked(99, true);
  EXPECT_EQ(panel.SelectCount(), 5);

  giveFieldRule(11);
  rule(11)->DisplayColumns().Remove(1);
  // Clear unticks every row, drops field rules and brings back default columns, but keeps all 34
  // rows.
  panel.Clear();
  EXPECT_EQ(panel.SelectCount(), 0);
  EXPECT_EQ(rule(11)->FieldExaminors().Count(), 0);
  EXPECT_EQ(headingsOf(rule(11)->DisplayColumns()), headingsOf(rule(11)->DefaultColumns()));
  EXPECT_EQ(panel.RowCount(), 34);
  fillRows(panel, *vocabulary, {2});
  // None of the host's calls above emits Change or sets Changed.
  EXPECT_EQ(change.count(), 0);
  EXPECT_FALSE(panel.Changed());
}

TEST_F(RequestList, MenuStatesFollowTheRowUnderThePointer) {
  // Below the last row.
  const QRect last = rowRect(35);
  ASSERT_LT(last.bottom() + 20, viewport()->height());
  rightClick({40, last.bottom() + 10});
  ASSERT_TRUE(panel.EditMenu()->isVisible());
  // No row under the pointer: only items 1 to 3 are enabled, as for an unticked row.
  EXPECT_EQ(panel.CurrentRow(), -1);
  EXPECT_EQ(states(), QStringLiteral("1110000"));
  panel.EditMenu()->hide();

  rightClick(onText(8));  // Customers, not ticked
  EXPECT_EQ(panel.CurrentRow(), row(8));
  EXPECT_EQ(states(), QStringLiteral("1110000"));
  panel.EditMenu()->hide();

  rightClick(onText(11));  // Invoices, ticked, no field rules
  EXPECT_EQ(panel.CurrentRow(), row(11));
  EXPECT_EQ(states(), QStringLiteral("1111011"));
  panel.EditMenu()->hide();

  giveFieldRule(11);
  rightClick(onText(11));
  EXPECT_EQ(states(), QStringLiteral("1111111"));
  EXPECT_EQ(panel.MenuItem(8)->text(), QStringLiteral("Change Display Columns"));
  EXPECT_TRUE(panel.MenuItem(4)->isSeparator());
  EXPECT_TRUE(panel.MenuItem(7)->isSeparator());
  EXPECT_EQ(panel.EditMenu()->title(), QStringLiteral("Edit"));
}

TEST_F(RequestList, SelectAllInverseAndNoneAreUserChangesEachWithOneChange) {
  QSignalSpy change(&panel, &RequestControl::Change);
  rightClick(onText(1));
  panel.MenuItem(RequestControl::miSELECTALL)->trigger();
  EXPECT_EQ(panel.SelectCount(), 34);
  EXPECT_EQ(change.count(), 1);
  EXPECT_TRUE(panel.Changed());

  // Host untick, silent: 33 ticked, so inverting leaves only row 11, and the count goes from 1 to
  // 2.
  panel.setRowTicked(row(11), false);
  panel.MenuItem(RequestControl::miINVERT)->trigger();
  EXPECT_EQ(panel.SelectCount(), 1);
  EXPECT_TRUE(panel.RowTicked(row(11)));
  EXPECT_EQ(change.count(), 2);

  panel.MenuItem(RequestControl::miSELECTNONE)->trigger();
  EXPECT_EQ(panel.SelectCount(), 0);
  EXPECT_EQ(change.count(), 3);
  // Nothing left to untick: still a change.
  panel.MenuItem(RequestControl::miSELECTNONE)->trigger();
  EXPECT_EQ(change.count(), 4);
}

TEST_F(RequestList, RuleCommandsWorkOnTheRowUnderThePointer) {
  QSignalSpy refine(&panel, &RequestControl::RefineRules);
  QSignalSpy cleared(&panel, &RequestControl::ClearRules);
  QSignalSpy columns(&panel, &RequestControl::EditColumns);
  QSignalSpy change(&panel, &RequestControl::Change);

  // The right click makes row 2 current; Refine sends that row's rule.
  rightClick(onText(2));
  panel.MenuItem(RequestControl::miREFINE)->trigger();
  ASSERT_EQ(refine.count(), 1);
  EXPECT_EQ(refine[0][0].value<RequestSearchRule*>(), rule(2));

  giveFieldRule(11);
  bool emptyAtSignal = false;
  // Connected after the spy, this reads the rule as the signal arrives, proving the rules are gone
  // before ClearRules is sent.
  QObject::connect(&panel, &RequestControl::ClearRules, [&](RequestSearchRule* r) {
    emptyAtSignal = r->FieldExaminors().Count() == 0;
  });
  rightClick(onText(11));
  panel.MenuItem(RequestControl::miCLEARSEARCH)->trigger();
  ASSERT_EQ(cleared.count(), 1);
  EXPECT_EQ(cleared[0][0].value<RequestSearchRule*>(), rule(11));
  EXPECT_TRUE(emptyAtSignal);

  // Reset display columns: the defaults come back, no signal of any kind.
  rule(11)->DisplayColumns().Remove(2);
  rule(11)->DisplayColumns().Item(1)->setHeading(QStringLiteral("No."));
  panel.MenuItem(RequestControl::miRESETCOLUMNS)->trigger();
  EXPECT_EQ(headingsOf(rule(11)->DisplayColumns()),
            (QStringList{"Number", "Customer", "Subtotal"}));
  // One Refine plus one ClearRules makes 2: the reset added no signal.
  EXPECT_EQ(refine.count() + cleared.count() + columns.count() + change.count(), 2);

  // Change display columns: once without an editor or after a cancel, twice after finishing.
  panel.MenuItem(RequestControl::miEDITCOLUMNS)->trigger();
  EXPECT_EQ(columns.count(), 1);
  QList<RequestSearchRule*> edited;
  bool finish = false;
  panel.setDisplayColumnsEditor([&](RequestSearchRule& r) {
    edited << &r;
    return finish;
  });
  // An editor that returns false counts as a cancel: one signal more, count 2.
  panel.MenuItem(RequestControl::miEDITCOLUMNS)->trigger();
  EXPECT_EQ(columns.count(), 2);
  finish = true;
  // An editor that finishes gives two signals, 2 to 4; it was called on both triggers with rule
  // 11.
  panel.MenuItem(RequestControl::miEDITCOLUMNS)->trigger();
  EXPECT_EQ(columns.count(), 4);
  EXPECT_EQ(edited, (QList<RequestSearchRule*>{rule(11), rule(11)}));
  for (const QList<QVariant>& args : columns) EXPECT_EQ(args[0].value<RequestSearchRule*>(), rule(11));
}

TEST_F(RequestList, OnlyAClickInPlaceWithTheSameButtonAndKeysTogglesTheRow) {
  QSignalSpy change(&panel, &RequestControl::Change);
  // Every press is a left press at p with pressKeys; only the release varies, and just a release
  // at p with the same button and keys toggles.
  const QPoint p = onText(8);
  const struct {
    const char* name;
    Qt::MouseButton release;
    Qt::KeyboardModifiers pressKeys, releaseKeys;
    QPoint moved;
    bool toggles;
  } cases[] = {
      {"in place", Qt::LeftButton, {}, {}, {}, true},
      {"in place with Shift held", Qt::LeftButton, Qt::ShiftModifier, Qt::ShiftModifier, {}, true},
      {"one pixel right", Qt::LeftButton, {}, {}, {1, 0}, false},
      {"one pixel up", Qt::LeftButton, {}, {}, {0, -1}, false},
      {"released with the right button", Qt::RightButton, {}, {}, {}, false},
      {"Ctrl pressed on release", Qt::LeftButton, {}, Qt::ControlModifier, {}, false},
      {"Alt let go before release", Qt::LeftButton, Qt::AltModifier, {}, {}, false},
  };
  for (const auto& c : cases) {
    const bool before = panel.RowTicked(row(8));
    const int changes = change.count();
    sendMouse(viewport(), QEvent::MouseButtonPress, Qt::LeftButton, c.pressKeys, p);
    sendMouse(viewport(), QEvent::MouseButtonRelease, c.release, c.releaseKeys, p + c.moved);
    EXPECT_EQ(panel.RowTicked(row(8)) != before, c.toggles) << c.name;
    EXPECT_EQ(change.count() - changes, c.toggles ? 1 : 0) << c.name;
    // No case, not even a right release, opens the menu.
    EXPECT_FALSE(panel.EditMenu()->isVisible()) << c.name;
  }
}

TEST_F(RequestList, CheckBoxTextClickAndSpaceEachToggleOnceAsUserChanges) {
  QSignalSpy change(&panel, &RequestControl::Change);
  // A click on the box ticks the row once, not once for the box and once for the row.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, onCheckBox(8));
  EXPECT_TRUE(panel.RowTicked(row(8)));
  EXPECT_EQ(change.count(), 1);
  EXPECT_TRUE(panel.Changed());

  QTest::mouseClick(viewport(), Qt::LeftButton, {}, onText(8));
  EXPECT_FALSE(panel.RowTicked(row(8)));
  EXPECT_EQ(change.count(), 2);

  // A point between the check box and the text is the row, not the box.
  const QRect box(onCheckBox(8) - QPoint(3, 3), QSize(7, 7));
  // 12 pixels right of the 7-pixel box is on the row, so this toggles row 8 back on.
  QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(box.right() + 12, box.center().y()));
  EXPECT_TRUE(panel.RowTicked(row(8)));
  EXPECT_EQ(change.count(), 3);

  view()->setFocus();
  view()->setCurrentItem(view()->topLevelItem(row(9)));
  // Space toggles the current row, 9, as one more user change.
  QTest::keyClick(view(), Qt::Key_Space);
  EXPECT_TRUE(panel.RowTicked(row(9)));
  EXPECT_EQ(change.count(), 4);
}

TEST_F(RequestList, TheMenuKeyOpensTheMenuForTheCurrentRow) {
  view()->setCurrentItem(view()->topLevelItem(row(11)));
  // A keyboard request at (5, 5): the menu opens for the current row, 11, not the row at that
  // point, with the states of a right click on it.
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), view()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(view(), &request);
  ASSERT_TRUE(panel.EditMenu()->isVisible());
  EXPECT_EQ(panel.CurrentRow(), row(11));
  EXPECT_EQ(states(), QStringLiteral("1111011"));
}
