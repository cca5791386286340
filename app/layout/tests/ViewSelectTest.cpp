/*
 * Tests the request-type step of the layout wizard. The combo box lists every request title in
 * type order with nothing selected. With no choice, IsValid refuses to go on and shows a notice. A
 * choice replaces the view's request type and tags with that type's rows from the fixture's tag
 * table. The fixture's layout() gives the view a starting type and tags, and tags() reads them
 * back as name=number pairs, so each test can check what IsValid changed.
 */
#include "LayoutFixture.h"

#include "app/layout/ViewSelect.h"

#include "kordocs/EnumStrings.h"

#include <QComboBox>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class ViewSelectPanel : public LayoutFixture {
 protected:
  // The combo box is found by object name, so renaming cboType in ViewSelect leaves the pointer
  // null and the first ASSERT_NE fails.
  ViewSelectPanel() : panel(place<ViewSelect>()), cboType(panel->findChild<QComboBox*>("cboType")) {
    panel->show();
  }

  ViewSelect* panel;
  QComboBox* cboType;
};

}  // namespace

TEST_F(ViewSelectPanel, OffersTheThirtyFiveTitlesItemsIncludedWithNothingChosen) {
  ASSERT_NE(cboType, nullptr);
  EXPECT_FALSE(cboType->isEditable());
  ASSERT_EQ(cboType->count(), 35);
  // Item i holds the title of request type i + 1, because request types are numbered from 1: index
  // 0 is type 1 (Accounts) and index 13 is type 14 (Items).
  for (int i = 0; i < 35; ++i)
    EXPECT_EQ(cboType->itemText(i), app().enumStrings()->RequestTitle(static_cast<kordocs::RequestTypes>(i + 1)));
  EXPECT_EQ(cboType->itemText(0), "Accounts");
  EXPECT_EQ(cboType->itemText(13), "Items");
  // An index of -1 means no item is current, which is the state the next test relies on for
  // IsValid to refuse.
  EXPECT_EQ(cboType->currentIndex(), -1);

  // Beside "List/Transaction View" under the label, at the bottom edge.
  auto* header = panel->findChild<QLabel*>("lblHdr");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->text(), "List/Transaction View");
  // The info area takes the page above one combo-box height, and the 128-wide header and the combo
  // box share that bottom strip, the combo box taking PageWidth - 128.
  EXPECT_EQ(infoArea(panel)->geometry(), QRect(0, 0, PageWidth, PageHeight - cboType->height()));
  EXPECT_EQ(header->geometry(), QRect(0, PageHeight - cboType->height(), 128, cboType->height()));
  EXPECT_EQ(cboType->geometry(), QRect(128, PageHeight - cboType->height(), PageWidth - 128, cboType->height()));
}

TEST_F(ViewSelectPanel, WithoutAChoiceTheNoticeKeepsTheStepAndTheView) {
  // The view starts as type 11 with Memo at 5, and a failed IsValid must leave both as they were.
  layout(11, {"//InvoiceRet/Memo"}, {5});
  EXPECT_FALSE(panel->IsValid());
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages.first().Caption, "Vorlane Wizard");
  EXPECT_EQ(shell.dialogs->messages.first().Message,
            "You must select a list/transaction view, before you can continue.");
  EXPECT_EQ(view.RequestType(), 11);
  EXPECT_EQ(tags(), QStringList{"Memo=5"});
}

TEST_F(ViewSelectPanel, AChoiceLoadsThatTypesRowsInTableOrderOnceOnly) {
  layout(11, {"//InvoiceRet/Memo"}, {0});
  cboType->setCurrentIndex(0);
  // Checking twice shows that a second IsValid does not load the rows again: the tags stay these
  // three rather than doubling.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(panel->IsValid());
    EXPECT_EQ(view.RequestType(), 1);
    EXPECT_EQ(tags(), (QStringList{"Name=1", "Account Type=2", "Parent=0"}));
  }
  // The view holds the tag table's own row objects, not copies, so the pointers compare equal.
  EXPECT_EQ(view.Tags().Item(1)->Tag(), tableRow(1, "//AccountRet/Name"));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());

  // Showing the page again keeps the choice.
  showAgain(panel);
  EXPECT_EQ(cboType->currentIndex(), 0);
}

TEST_F(ViewSelectPanel, ATypeWithoutRowsGivesAnEmptyView) {
  layout(11, {"//InvoiceRet/Memo", "//InvoiceRet/TxnDate"}, {0, 1});
  cboType->setCurrentIndex(13);  // Items: no row in the fixture
  EXPECT_TRUE(panel->IsValid());
  // Combo index 13 becomes request type 14, and an empty result still passes IsValid.
  EXPECT_EQ(view.RequestType(), 14);
  EXPECT_EQ(view.Tags().Count(), 0);
}

TEST_F(ViewSelectPanel, WithoutARequestVocabularyTheListStaysEmpty) {
  // With no vocabulary in the AppContext, the combo box gets no items instead of failing.
  AppContext bare;
  ViewSelect lonely(bare);
  EXPECT_EQ(lonely.findChild<QComboBox*>("cboType")->count(), 0);
}
