// Pictures of the value inputs in a small host, for a person to look at; written to the build's
// screenshots folder, never compared.

#include "app/criteria/CriterionControl.h"
#include "app/criteria/ListCanvas.h"
#include "app/criteria/txtRange.h"
#include "app/model/CompareData.h"

#include "EditorsTestSupport.h"
#include "InputsTestSupport.h"
#include "testsupport/Screenshots.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;

// Builds several value inputs in one window and saves a picture without checking any of its
// content.
TEST(Screenshots, ValueInputs) {
  inputstest::RecordingContext context;
  QWidget host;
  host.setWindowTitle("Value inputs");
  host.resize(440, 150);

  // The label is parented to host, so host deletes it; the same holds for every widget made with
  // new below.
  auto caption = [&host](const QString& text, int x, int y) {
    auto* label = new QLabel(text, &host);
    label->move(x, y);
  };

  caption("Between (range box):", 10, 10);
  CompareRange range;
  auto* between = new txtRange(&host);
  between->setRange(&range);
  between->setEnabled(true);
  between->setGeometry(10, 30, 163, 21);
  // The bounds are set out of order. Only reading a bound puts them in order, so the picture shows
  // them as set.
  between->setFromNumber(1500);
  between->setToNumber(2.5);

  caption("Disabled:", 10, 70);
  // With no range set, this box stays disabled.
  auto* disabled = new txtRange(&host);
  disabled->setGeometry(10, 90, 163, 21);

  caption("Is In (list viewport):", 200, 10);
  CompareList texts;
  auto* list = new ListCanvas(context.app, &host);
  list->setGeometry(200, 30, 110, 63);
  list->setList(&texts);
  list->Clear();
  CompareList stored;
  for (const char* value : {"Fresno", "Modesto", "Stockton", "Visalia", "Merced"})
    stored.Add(QString(value));
  // Each stored value goes in through AddData, as values shown from a saved list would.
  for (const CompareData* value : stored) list->AddData(*value);
  list->Attention(3, "Check this value");

  caption("Numbers:", 330, 10);
  CompareList numbers;
  auto* numberList = new ListCanvas(context.app, &host);
  numberList->setTypeOfData(64);
  numberList->setGeometry(330, 30, 100, 42);
  numberList->setList(&numbers);
  QLineEdit* first = inputstest::Line(*numberList, 0);
  // setText skips the key filter, so the grouping comma shows exactly as written.
  first->setText("1,005");

  host.show();
  // The picture is taken only once the window is on screen, otherwise the capture could be blank.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  EXPECT_TRUE(vorlane::test::saveScreenshot(host, "criteria-value-inputs"));
}

namespace {

// A data-type row on "Amount", for pictures of its parts.
class RowScreenshots : public ::testing::Test {
 protected:
  // Shows the row with the operator Operator, once it is on the screen.
  void showAmountRow(const QString& Title, const QString& Operator) {
    row.setWindowTitle(Title);
    auto* type = row.findChild<QComboBox*>("cboDataType");
    // Items are picked by their shown text; if findText finds no match it returns -1, and
    // setCurrentIndex(-1) leaves nothing selected.
    type->setCurrentIndex(type->findText("Amount"));
    auto* op = row.findChild<QComboBox*>("cboTrueCompare");
    op->setCurrentIndex(op->findText(Operator));
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
  }

  // The shell must exist before the row, which takes its app.
  editorstest::EditorShell shell;
  CriterionControl row{shell.app()};
};

}  // namespace

TEST_F(RowScreenshots, NumberListOfARow) {
  ASSERT_NO_FATAL_FAILURE(showAmountRow("Amount is in", "Is In"));
  auto* list = row.findChild<ListCanvas*>("nbrList");
  inputstest::Line(*list, 0)->setFocus();
  QTest::keyClicks(inputstest::Line(*list, 0), "19.99 ");
  QTest::keyClicks(inputstest::Line(*list, 1), "1,500");
  EXPECT_TRUE(vorlane::test::saveScreenshot(row, "criteria-row-number-list"));
}

TEST_F(RowScreenshots, CompareBoxClosedAndOpen) {
  ASSERT_NO_FATAL_FAILURE(showAmountRow("Amount at least", "Greater Than or Equal"));
  auto* op = row.findChild<QComboBox*>("cboTrueCompare");
  EXPECT_TRUE(vorlane::test::saveScreenshot(row, "criteria-compare-closed"));
  op->showPopup();
  // The open popup is a separate top-level window, so it gets its own picture.
  QWidget* list = op->view()->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
  EXPECT_TRUE(vorlane::test::saveScreenshot(*list, "criteria-compare-open"));
  op->hidePopup();
}
