// Pictures of the column panels and of every step of the two wizard windows, for a person to
// look at; written to the build's screenshots folder, never compared.

#include "LayoutFixture.h"
#include "PreferencesWizard.h"
#include "StoredLayoutFixture.h"

#include "app/layout/frmDisplayWizard.h"
#include "app/layout/frmWizard.h"
#include "app/model/RequestSearchRule.h"
#include "testsupport/Screenshots.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

// Fixture holding a PreferencesWizard over LayoutFixture's context and view; save() writes a
// picture of that wizard.
class Screenshots : public LayoutFixture {
 protected:
  void save(const QString& name) {
    // Writes the picture only after the queued events have run.
    QCoreApplication::processEvents();  // the pending layout requests, as before a paint
    EXPECT_TRUE(vorlane::test::saveScreenshot(wizard.wizard, name));
  }

  // Initialised after the LayoutFixture base, so app() and view already exist.
  PreferencesWizard wizard{app(), view};
};

}  // namespace

TEST_F(Screenshots, EachColumnPanelInThePreferencesWizard) {
  wizard.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard.wizard));
  auto* cboType = wizard.select->findChild<QComboBox*>("cboType");
  // Picks position 10 of the type list, which the driver in StoredLayoutFixture maps to request
  // type 11.
  cboType->setCurrentIndex(10);
  save("ViewSelect");

  wizard.click("cmdNext");
  auto* addRemove = wizard.options->findChildren<QRadioButton*>("optType").value(0);
  // Clicks 6 px in, on the indicator left of the caption, choosing the first option so that Next
  // leads to ViewColumns.
  QTest::mouseClick(addRemove, Qt::LeftButton, {}, QPoint(6, addRemove->height() / 2));
  save("ViewOptions");

  wizard.click("cmdNext");
  save("ViewColumns");

  wizard.click("cmdNext");
  auto* list = wizard.preview->findChild<QTreeWidget*>("lstView");
  // Maps visual place 1 to its section, so the click lands 20 px inside whichever column is shown
  // second and selects it for the picture.
  const int second = list->header()->logicalIndex(1);
  QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                    QPoint(list->header()->sectionViewportPosition(second) + 20, list->header()->height() / 2));
  save("ViewPreview");
}

namespace {

// Same as save() for any window: processEvents first lets pending layout requests run.
void saveWindow(QWidget& window, const QString& name) {
  QCoreApplication::processEvents();
  EXPECT_TRUE(vorlane::test::saveScreenshot(window, name));
}

class WindowScreenshots : public StoredLayoutFixture {};

}  // namespace

TEST_F(WindowScreenshots, EveryStepOfBothWizardWindows) {
  frmWizard preferences(shell.context);
  preferences.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preferences));
  WizardDriver run(&preferences);
  run.chooseType(10);
  saveWindow(preferences, "frmWizard-1-ViewSelect");
  run.click("cmdNext");
  run.chooseTask(0);
  saveWindow(preferences, "frmWizard-2-ViewOptions");
  run.click("cmdNext");
  run.toggleColumn("Memo");
  saveWindow(preferences, "frmWizard-3-ViewColumns");
  run.click("cmdNext");
  run.rename(1, "Invoice Date");
  saveWindow(preferences, "frmWizard-4-ViewPreview");
  run.click("cmdFinish");
  // After Finish, the Modify Columns option (index 1) and Next give the fifth picture on
  // ViewPreview.
  run.chooseTask(1);
  run.click("cmdNext");
  saveWindow(preferences, "frmWizard-5-ViewPreview-modify");
  run.click("cmdCancel");
  run.click("cmdCancel");

  // A fresh rule for request type 11 supplies the display columns that the second window edits.
  RequestSearchRules rules(&shell.context.app());
  frmDisplayWizard columns(shell.context);
  columns.setDisplayColumns(&rules.Add(11)->DisplayColumns());
  columns.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&columns));
  WizardDriver display(&columns);
  saveWindow(columns, "frmDisplayWizard-1-ViewColumns");
  display.click("cmdNext");
  display.rename(0, "Invoice No.");
  saveWindow(columns, "frmDisplayWizard-2-ViewPreview");
}
