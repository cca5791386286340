/*
 * Tests ViewOptions, the page offering two radio options, each tagged with an Index property. The
 * tests check their texts, tips and registration as wizard controls, and their placement as one 19
 * px row under the info label. They also check that every showing clears the choice and that
 * IsValid never refuses.
 */
#include "LayoutFixture.h"

#include "app/layout/ViewOptions.h"

#include <QRadioButton>

using namespace vorlane;
using namespace vorlane::layouttest;

namespace {

class ViewOptionsPanel : public LayoutFixture {
 protected:
  ViewOptionsPanel() : panel(place<ViewOptions>()) {
    panel->show();
    // Both share the object name optType; the tests take findChildren order as Index 0 then 1.
    options = panel->findChildren<QRadioButton*>("optType");
  }

  // Clicks the option's button, left of its caption.
  static void choose(QRadioButton* option) {
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }

  ViewOptions* panel;
  QList<QRadioButton*> options;
};

}  // namespace

TEST_F(ViewOptionsPanel, TwoIndexedOptionsSideBySideUnderTheLabel) {
  ASSERT_EQ(options.size(), 2);
  EXPECT_EQ(options[0]->property("Index"), QVariant(0));
  EXPECT_EQ(options[1]->property("Index"), QVariant(1));
  EXPECT_EQ(options[0]->text(), "Add/Remove Columns");
  EXPECT_EQ(options[1]->text(), "Modify Columns");
  EXPECT_EQ(options[0]->toolTip(), "Select this option to add and/or remove columns in search results.");
  EXPECT_EQ(options[1]->toolTip(),
            "Use this option to change column headings, and re-order columns in search results.");
  const QList<QObject*> controls = panel->WizardControls();
  EXPECT_TRUE(controls.contains(options[0]) && controls.contains(options[1]));

  // One row of 285 twips (19 px) under the label; the odd pixel goes to the right half.
  EXPECT_EQ(infoArea(panel)->geometry(), QRect(0, 0, PageWidth, PageHeight - 19));
  EXPECT_EQ(options[0]->geometry(), QRect(0, PageHeight - 19, 265, 19));
  EXPECT_EQ(options[1]->geometry(), QRect(265, PageHeight - 19, 265, 19));
  // At width 531 the halves are 265 and 266, and at height 100 the row's top is 100 - 19 = 81.
  panel->resize(531, 100);
  EXPECT_EQ(options[0]->geometry(), QRect(0, 81, 265, 19));
  EXPECT_EQ(options[1]->geometry(), QRect(265, 81, 266, 19));
}

TEST_F(ViewOptionsPanel, EachShowingClearsTheChoiceAndNothingIsRefused) {
  choose(options[1]);
  ASSERT_TRUE(options[1]->isChecked());
  showAgain(panel);
  EXPECT_FALSE(options[0]->isChecked());
  EXPECT_FALSE(options[1]->isChecked());
  EXPECT_TRUE(panel->IsValid());

  // Still one group after the clearing.
  choose(options[0]);
  // Choosing option 1 clears option 0, so the two still form one exclusive group.
  choose(options[1]);
  EXPECT_FALSE(options[0]->isChecked());
  EXPECT_TRUE(options[1]->isChecked());
}
