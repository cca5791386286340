// The four panels inside a real WizardPanel3, arranged and driven as the preferences wizard.

#include "LayoutFixture.h"
#include "PreferencesWizard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class InWizardPanel : public LayoutFixture {
 protected:
  QRadioButton* option(int index) const {
    for (auto* button : wizard.options->findChildren<QRadioButton*>("optType")) {
      if (button->property("Index").toInt() == index) return button;
    }
    return nullptr;
  }
  // Clicks the option's button, left of its caption.
  void choose(int index) const {
    QRadioButton* button = option(index);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  QStringList previewHeadings() const {
    auto* list = wizard.preview->findChild<QTreeWidget*>("lstView");
    QStringList shown;
    for (int visual = 0; visual < list->header()->count(); ++visual)
      shown << list->headerItem()->text(list->header()->logicalIndex(visual));
    return shown;
  }

  PreferencesWizard wizard{app(), view};
};

}  // namespace

TEST_F(InWizardPanel, TheStepsRunThroughThePanelsAndTheirBranches) {
  wizard.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard.wizard));
  EXPECT_EQ(wizard.visible(), QStringList{"ViewSelect"});
  EXPECT_TRUE(wizard.select->Information().startsWith("Welcome to the Search Results Preferences Wizard\r\r"));

  // No choice: the notice, and the step stays.
  wizard.click("cmdNext");
  EXPECT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(wizard.visible(), QStringList{"ViewSelect"});

  auto* cboType = wizard.select->findChild<QComboBox*>("cboType");
  cboType->setFocus();
  cboType->setCurrentIndex(10);  // Invoices
  wizard.click("cmdNext");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewOptions"});
  EXPECT_EQ(view.RequestType(), 11);
  EXPECT_TRUE(wizard.options->Information().startsWith(
      "Use this panel to choose how you want to change the search results of Invoices QuickBooks data."));

  // "Modify Columns" goes straight to the preview; Back returns with no option chosen.
  choose(1);
  wizard.click("cmdNext");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewPreview"});
  EXPECT_EQ(previewHeadings(), (QStringList{"Date", "Number", "Customer"}));
  wizard.click("cmdBack");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewOptions"});
  EXPECT_FALSE(option(0)->isChecked());
  EXPECT_FALSE(option(1)->isChecked());

  // "Add/Remove Columns": the column tree, then the preview.
  choose(0);
  wizard.click("cmdNext");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewColumns"});
  EXPECT_TRUE(wizard.columns->Information().contains("in your search results for Invoices."));
  auto* tree = wizard.columns->findChild<QTreeWidget*>("tvwView");
  ASSERT_EQ(tree->topLevelItemCount(), 6);
  QTreeWidgetItem* memo = tree->findItems("Memo", Qt::MatchExactly).value(0);
  ASSERT_NE(memo, nullptr);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(memo).center());
  EXPECT_EQ(memo->checkState(0), Qt::Checked);
  wizard.click("cmdNext");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewPreview"});
  // The tree listed the columns in column order (the preview had sorted the view), Memo last.
  EXPECT_EQ(previewHeadings(), (QStringList{"Date", "Number", "Customer", "Memo"}));

  // Finish ends the branch: the layout is in the tag table, the task step shows again.
  wizard.click("cmdFinish");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewOptions"});
  EXPECT_EQ(tableRow(11, Date)->Sequence(), 1);
  EXPECT_EQ(tableRow(11, Number)->Sequence(), 2);
  EXPECT_EQ(tableRow(11, Customer)->Sequence(), 3);
  EXPECT_EQ(tableRow(11, Memo)->Sequence(), 4);
  EXPECT_EQ(tableRow(11, LineDesc)->Sequence(), 0);
  EXPECT_TRUE(wizard.messages.isEmpty());
}

TEST_F(InWizardPanel, TheTaskBranchesFollowTheOptionChosen) {
  wizard.start();
  wizard.select->findChild<QComboBox*>("cboType")->setCurrentIndex(0);
  wizard.click("cmdNext");
  ASSERT_EQ(wizard.visible(), QStringList{"ViewOptions"});

  // Only the chosen option's identifier meets its condition.
  panelory::ConditionalSteps* branches = wizard.wizard.WizardSteps()->Item("ViewOptions")->SubSteps();
  ASSERT_EQ(branches->Count(), 2);
  choose(1);
  wizard.click("cmdNext");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewPreview"});
  EXPECT_EQ(previewHeadings(), (QStringList{"Name", "Account Type"}));
  wizard.click("cmdCancel");  // inside a branch: back to the task step
  EXPECT_EQ(wizard.visible(), QStringList{"ViewOptions"});

  choose(0);
  wizard.click("cmdNext");
  EXPECT_EQ(wizard.visible(), QStringList{"ViewColumns"});
}

TEST_F(InWizardPanel, HelpNamesEachPanelsContextNumber) {
  QStringList asked;
  QObject::connect(&wizard.wizard, &panelory::WizardPanelBase::Help,
                   [&](const QString& name, int id) { asked << QStringLiteral("%1 %2").arg(name).arg(id); });
  wizard.start();
  wizard.click("cmdHelp");
  wizard.select->findChild<QComboBox*>("cboType")->setCurrentIndex(0);
  wizard.click("cmdNext");
  wizard.click("cmdHelp");
  choose(0);
  wizard.click("cmdNext");
  wizard.click("cmdHelp");
  wizard.click("cmdNext");
  wizard.click("cmdHelp");
  EXPECT_EQ(asked, (QStringList{"ViewSelect 10052", "ViewOptions 10054", "ViewColumns 10056",
                                "ViewPreview 10058"}));
}
