// Pictures of the column panels in the preferences wizard's 530 x 297 px window, for a person to
// look at; written to the build's screenshots folder, never compared.

#include "LayoutFixture.h"
#include "PreferencesWizard.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeWidget>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class Screenshots : public LayoutFixture {
 protected:
  void save(const QString& name) {
    const QString folder = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(folder);
    QCoreApplication::processEvents();  // the pending layout requests, as before a paint
    EXPECT_TRUE(wizard.wizard.grab().save(folder + "/" + name + ".png"));
  }

  PreferencesWizard wizard{app(), view};
};

}  // namespace

TEST_F(Screenshots, EachColumnPanelInThePreferencesWizard) {
  wizard.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard.wizard));
  auto* cboType = wizard.select->findChild<QComboBox*>("cboType");
  cboType->setCurrentIndex(10);
  save("ViewSelect");

  wizard.click("cmdNext");
  auto* addRemove = wizard.options->findChildren<QRadioButton*>("optType").value(0);
  QTest::mouseClick(addRemove, Qt::LeftButton, {}, QPoint(6, addRemove->height() / 2));
  save("ViewOptions");

  wizard.click("cmdNext");
  save("ViewColumns");

  wizard.click("cmdNext");
  auto* list = wizard.preview->findChild<QTreeWidget*>("lstView");
  const int second = list->header()->logicalIndex(1);
  QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                    QPoint(list->header()->sectionViewportPosition(second) + 20, list->header()->height() / 2));
  save("ViewPreview");
}
