/*
 * Builds the preferences wizard as the tests use it. Four column panels are created over one
 * shared view and added to a WizardPanel3. Steps are registered so that the select step leads to
 * the options step, which branches on the chosen option. Message boxes are captured into a list
 * instead of being shown. Tests call start() to reach the first step and show the window, then
 * drive it with click() and read visible() and messages.
 */
#pragma once

// The preferences wizard's arrangement as the tests build it: the four column panels in a
// 530 x 297 px WizardPanel3 over one view, with the wizard's steps, branches and texts.

#include "app/layout/ViewColumns.h"
#include "app/layout/ViewOptions.h"
#include "app/layout/ViewPreview.h"
#include "app/layout/ViewSelect.h"

#include "panelory/ConditionalStep.h"
#include "panelory/ConditionalSteps.h"
#include "panelory/WizardPanel3.h"
#include "panelory/WizardStep.h"
#include "panelory/WizardSteps.h"

#include "korcom01/Enums.h"

#include <QAbstractButton>
#include <QTest>

namespace vorlane::layouttest {

// Help text of the first step, paired with ViewSelect below; paragraphs are separated by \r\r.
inline const QString TextA = QStringLiteral(
    "Welcome to the Search Results Preferences Wizard\r\r"
    "Use this wizard, to define how QuickBooks data columns are to appear in your search results, "
    "for each type of list and/or transaction.\r\r"
    "To begin, select a list or transaction type from the drop-down list below this paragraph.");
// This text and the two after it carry &requesttitle as written; these tests pass it to the steps
// unchanged.
inline const QString TextB = QStringLiteral(
    "Use this panel to choose how you want to change the search results of &requesttitle "
    "QuickBooks data.\r\r"
    "By selecting \"Add/Remove Columns\" you will be able to control which &requesttitle "
    "QuickBooks data columns will appear in the search results.\r\r"
    "By selecting \"Modify Columns\" you will be able to set the sequence of the data columns, "
    "and optionally change their column headings.");
inline const QString TextC = QStringLiteral(
    "Use this panel to select which QuickBooks data columns are to appear in your search results "
    "for &requesttitle.\r\r"
    "Columns listed in black are always considered good selections.\r\r"
    "Columns listed in blue, may be referential data. Names of payees, customers, vendors, "
    "accounts, etc. are typically returned as referential data.  If a blue column is one of these "
    "columns, then it is a good selection.\r\r"
    "Columns listed in red are not considered good selections, because they most likely are "
    "related to detail line items, that appear more than once in the data. If you select a red, "
    "or blue column, then only the first occurrence of that data will be displayed in the search "
    "results.");
inline const QString TextD = QStringLiteral(
    "Use this panel, to set the default positions/sequence of the QuickBooks data columns, for "
    "&requesttitle, that are returned for the search results, by dragging a column to the left or "
    "the right.\r"
    "In addition, you can change the text of the column. When you click on a column, you can edit "
    "the text in the input field below.");

class PreferencesWizard {
 public:
  PreferencesWizard(AppContext& Context, View& Layout) {
    select = new ViewSelect(Context);
    options = new ViewOptions(Context);
    columns = new ViewColumns(Context);
    preview = new ViewPreview(Context);
    // Each panel gets the shared view before it is added, so all four edit the same layout.
    for (ColumnPanel* panel : QList<ColumnPanel*>{select, options, columns, preview}) {
      panel->setView(&Layout);
      wizard.AddPanel(panel);
    }
    // Appends each message box text to messages instead of showing a dialog, so tests can assert
    // on it; the icon is ignored.
    wizard.setMessageBox([this](const QString& text, panelory::MessageIcon) { messages << text; });
    wizard.setUseHelp(true);
    panelory::WizardSteps* steps = wizard.WizardSteps();
    steps->Add("ViewSelect", TextA);
    steps->Add("ViewOptions", TextB);
    // The branches hang under the ViewOptions step, each compared with ccEQUAL against true:
    // option 0 goes ViewColumns then ViewPreview, and option 1 goes straight to ViewPreview.
    panelory::ConditionalSteps* branches = steps->Item("ViewOptions")->SubSteps();
    panelory::ConditionalStep* addRemove = branches->Add("opttype(0)", korcom01::ccEQUAL, true);
    addRemove->Steps()->Add("ViewColumns", TextC);
    addRemove->Steps()->Add("ViewPreview", TextD);
    branches->Add("opttype(1)", korcom01::ccEQUAL, true)->Steps()->Add("ViewPreview", TextD);
    // 530 x 297 px, the size named in this header's own comment.
    wizard.resize(530, 297);
  }

  void start() {
    wizard.WizardSteps()->Start();
    wizard.show();
  }

  void click(const char* button) {
    auto* target = wizard.findChild<QAbstractButton*>(button);
    // A failed ASSERT here returns only from this void helper, so the click is skipped but the
    // calling test keeps running with the failure recorded.
    ASSERT_NE(target, nullptr) << button;
    ASSERT_TRUE(target->isEnabled()) << button;
    // Clicks through QTest at the button's centre, so a real press and release reach it.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }

  // The names of the pages now visible.
  QStringList visible() const {
    QStringList names;
    for (QWidget* page : wizard.WizardPanels()) {
      // isHidden rather than isVisible: a page counts when it was not hidden itself, even if its
      // window is not on screen.
      if (!page->isHidden()) names << page->objectName();
    }
    return names;
  }

  panelory::WizardPanel3 wizard;
  ViewSelect* select;
  ViewOptions* options;
  ViewColumns* columns;
  ViewPreview* preview;
  // Every message box text in order, filled by the callback set in the constructor.
  QStringList messages;
};

}  // namespace vorlane::layouttest
