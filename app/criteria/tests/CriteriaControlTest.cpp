// The captioned editor controls: caption bar and headers, the width, the field editor's title,
// the duplicate-column notice, and both editors taking a saved search's rules and giving them back.

#include "app/criteria/CriteriaControl.h"
#include "app/criteria/FieldCriteriaControl.h"
#include "app/criteria/FieldCriterionControl.h"
#include "app/database/IOManager.h"
#include "app/model/SearchObject2.h"
#include "kordocs/EnumStrings.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/Twips.h"

#include "EditorsTestSupport.h"
#include "testsupport/Screenshots.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;
using namespace editorstest;
using namespace korcom01;
using platform::widgets::CaptionBar;
using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// Finds a header bar by its object name, "lblHdr(1)" for header 1, searching all descendants; a
// missing header gives a null pointer and so a crash in the assertions that use it.
CaptionBar* header(const QWidget& control, int i) {
  return control.findChild<CaptionBar*>(QStringLiteral("lblHdr(%1)").arg(i));
}
CaptionBar* captionBar(const QWidget& control) { return control.findChild<CaptionBar*>("lblCaption"); }
QWidget* viewport(const QWidget& control) { return control.findChild<QWidget*>("criView"); }

// Both editors are shown in the constructor because isVisible() is true only while the widget and
// all its ancestors are shown, and the header checks rely on that.
class Controls : public ::testing::Test {
 protected:
  Controls() {
    criteria.show();
    fields.show();
  }
  // The shell is declared before the two controls, so it is built before they take its application
  // context and destroyed after they are gone.
  EditorShell shell;
  CriteriaControl criteria{shell.app()};
  FieldCriteriaControl fields{shell.app()};
};

TEST_F(Controls, ANewControlShowsItsNameGreyBarsAndHeadersOverTheColumns) {
  EXPECT_EQ(criteria.Caption(), "CriteriaControl");
  EXPECT_EQ(captionBar(criteria)->text(), "CriteriaControl");
  EXPECT_EQ(fields.Caption(), "FieldCriteriaControl");
  EXPECT_EQ(fields.Title(), "FieldCriteriaControl");
  EXPECT_EQ(criteria.Count(), 1);
  EXPECT_FALSE(criteria.ContainsData());
  EXPECT_EQ(criteria.CaptionBackColor(), QColor(105, 105, 105));
  EXPECT_EQ(criteria.CaptionForeColor(), QColor(250, 255, 245));
  EXPECT_EQ(criteria.CaptionAlignment(), 2);
  EXPECT_EQ(criteria.CaptionBorderStyle(), 1);

  // The height of a caption row: the caption font's line height plus 60 twips converted to pixels.
  // The header row has the same height.
  const int h = QFontMetrics(criteria.CaptionFont()).height() + toPixels(60);
  // The caption bar sits inside a one-pixel border: it starts at (1, 1) and is two pixels narrower
  // than the control.
  EXPECT_EQ(captionBar(criteria)->geometry(), QRect(1, 1, criteria.width() - 2, h));
  EXPECT_TRUE(header(criteria, 0)->isHidden());
  const QStringList texts{"Data Type", "Compare", "Compare Value(s)"};
  // Each left edge is the running sum of the widths before it: header 2 starts at 780 + 1395 =
  // 2175 twips, and header 3 at 3780. Header 1 starts after the first 780 twips, over which header
  // 0 stays hidden.
  const int lefts[] = {780, 780 + 1395, 780 + 1395 + 1605};
  const int widths[] = {1395, 1605, 2445};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    CaptionBar* bar = header(criteria, i);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), texts[i - 1]);
    // Headers lie one caption row below the bar's top (y = 1 + h), shifted right by the one-pixel
    // border.
    EXPECT_EQ(bar->geometry(), QRect(1 + toPixels(lefts[i - 1]), 1 + h, toPixels(widths[i - 1]), h));
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(105, 105, 105));
  }
  EXPECT_EQ(header(fields, 1)->text(), "Column Name");
  // The viewport starts below both caption rows. Its bottom is height - 2 because a QRect's bottom
  // is top + height - 1, which leaves one pixel for the lower border.
  EXPECT_EQ(viewport(criteria)->geometry().top(), 1 + 2 * h);
  EXPECT_EQ(viewport(criteria)->geometry().bottom(), criteria.height() - 2);
}

TEST_F(Controls, TheWidthGoesBackToWhatTheRowsNeed) {
  const int width = criteria.width();
  // The width is the four columns (6225 twips) plus 200 twips, the width the viewport's scroll bar
  // takes, converted to pixels, plus the two border pixels.
  EXPECT_EQ(width, toPixels(780 + 1395 + 1605 + 2445 + 200) + 2);
  // A wider size is not kept: the width returns to what the rows need, while the new height is
  // taken.
  criteria.resize(width + 40, 300);
  EXPECT_EQ(criteria.size(), QSize(width, 300));
  // Border style 0 drops the border, so the width loses exactly the two border pixels.
  criteria.setBorderStyle(0);
  EXPECT_EQ(criteria.width(), width - 2);
  // Twenty more rows do not change the width, because the 200 twips for the scroll bar are already
  // counted whether the bar is shown or not.
  for (int i = 0; i < 20; ++i) criteria.More();
  EXPECT_EQ(criteria.width(), width - 2);
}

TEST_F(Controls, TheFieldEditorShowsTheRequestTitleBeforeItsStoredCaption) {
  fields.setCaption("Search Rule Set");
  // Without a request type, setting the caption leaves the title at the control's name.
  EXPECT_EQ(fields.Title(), "FieldCriteriaControl");
  const int narrow = fields.width();
  // With a request type, the title becomes the request's name, a space and the stored caption:
  // "Invoices" + " " + "Search Rule Set".
  fields.setRequestType(kordocs::rtINV);
  EXPECT_EQ(fields.Title(), "Invoices Search Rule Set");
  EXPECT_EQ(captionBar(fields)->text(), "Invoices Search Rule Set");
  EXPECT_EQ(fields.Caption(), "Search Rule Set");
  EXPECT_EQ(fields.RequestType(), kordocs::rtINV);
  // The rows were widened for the columns' headings, the editor with them.
  auto* row = fields.findChild<FieldCriterionControl*>("criView(0)");
  // Setting the request type changed the width. The width then follows the same rule as the
  // data-type editor: row width plus 200 twips plus two border pixels.
  EXPECT_NE(fields.width(), narrow);
  EXPECT_EQ(fields.width(), row->width() + toPixels(200) + 2);
  // Header 1 is as wide as the row's data-type box beneath it, so each heading lines up with its
  // column.
  EXPECT_EQ(header(fields, 1)->width(), row->findChild<QWidget*>("cboDataType")->width());
  // A new caption alone does not rebuild the title. The next setRequestType call does, and it
  // joins the new caption.
  fields.setCaption("Rules");
  EXPECT_EQ(fields.Title(), "Invoices Search Rule Set");
  fields.setRequestType(kordocs::rtBILL);
  EXPECT_EQ(fields.Title(), "Bills Rules");
}

TEST_F(Controls, CaptionStylesReachBarAndHeadersAndTheFontMovesTheRows) {
  criteria.setCaptionAlignment(0);
  EXPECT_EQ(criteria.CaptionAlignment(), 0);
  EXPECT_TRUE(captionBar(criteria)->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(header(criteria, 3)->alignment() & Qt::AlignLeft);
  // An alignment of 7 is not taken: the value stays 0.
  criteria.setCaptionAlignment(7);
  EXPECT_EQ(criteria.CaptionAlignment(), 0);
  criteria.setCaptionBackColor(Qt::darkBlue);
  EXPECT_EQ(captionBar(criteria)->CaptionBackColor(), QColor(Qt::darkBlue));
  EXPECT_EQ(header(criteria, 2)->CaptionBackColor(), QColor(Qt::darkBlue));

  QFont large = criteria.CaptionFont();
  // pointSize() is -1 for a font sized in pixels, so the font is doubled by whichever size it
  // actually has.
  if (large.pointSize() > 0) {
    large.setPointSize(large.pointSize() * 2);
  } else {
    large.setPixelSize(large.pixelSize() * 2);
  }
  const int h = QFontMetrics(large).height() + toPixels(60);
  criteria.setCaptionFont(large);
  EXPECT_EQ(header(criteria, 1)->height(), h);
  EXPECT_EQ(viewport(criteria)->y(), 1 + 2 * h);

  // The field editor updates its header height at once but moves its viewport only on its next
  // resize. Growing it by 10 pixels makes it lay the viewport out under the taller headers.
  const int before = viewport(fields)->y();
  fields.setCaptionFont(large);
  EXPECT_EQ(header(fields, 1)->height(), h);
  EXPECT_EQ(viewport(fields)->y(), before);
  fields.resize(fields.width(), fields.height() + 10);
  EXPECT_EQ(viewport(fields)->y(), 1 + 2 * h);
}

TEST_F(Controls, TwoRulesOnOneColumnInAGroupAreNoticedOnce) {
  fields.setCaption("Search Rule Set");
  fields.setRequestType(kordocs::rtINV);
  FieldExaminors tree;
  FieldExaminor* branch = tree.Add();
  // The tag for the invoice column Subtotal, looked up through the shell.
  FieldCriterion* rule = branch->FieldCriteria().Add(shell.tag(kordocs::rtINV, "//InvoiceRet/Subtotal"), tcGREATERTHAN);
  rule->setAndOr("AND");
  rule->NumberCompare().setValue(100.0);
  // The tree gives one row. Then a second row is added and loaded with the same rule, switched to
  // "less than 500", so two AND rows in one group name the same column.
  fields.LoadFieldExaminors(tree);
  fields.More();
  auto* second = fields.findChild<FieldCriterionControl*>("criView(1)");
  rule->setOperand(tcLESSTHAN);
  rule->NumberCompare().setValue(500.0);
  second->LoadFieldCriterion(*rule);

  // Reading the tree keeps only the later rule of the column and shows one notice. The notice's
  // caption is the editor's title and its text names the column by its display name.
  FieldExaminors& read = fields.FieldExaminors();
  ASSERT_EQ(read.Count(), 1);
  EXPECT_EQ(read.Item(1)->FieldCriteria().Count(), 1);
  EXPECT_EQ(read.Item(1)->FieldCriteria().Item(1)->Operand(), tcLESSTHAN);
  ASSERT_EQ(shell.shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.shell.dialogs->messages[0].Caption, "Invoices Search Rule Set");
  EXPECT_TRUE(shell.shell.dialogs->messages[0].Message.contains("\"Sub Total\""));

  // Joined by "OR" they are two branches: no notice.
  second->findChild<QComboBox*>("cboAndOr")->setCurrentText("OR");
  // With the second row switched to "OR", the rows form two branches. Reading the tree again adds
  // no second notice.
  EXPECT_EQ(fields.FieldExaminors().Count(), 2);
  EXPECT_EQ(shell.shell.dialogs->messages.size(), 1);
}

// A search as the console saves it: global rules in two branches and field rules on invoices.
void fillSearch(SearchObject2& search, AppContext& app) {
  // Global rules: a first branch holding an amount range and a "starts with" text, and a second
  // branch opened by "OR" holding an "is in" list of three cities.
  search.setName("Large or rushed");
  Examinor* first = search.Examinors().Add();
  Criterion* amount = first->Criteria().Add(tcBETWEEN, tctAMOUNT);
  amount->setAndOr("AND");
  amount->NumberRange().A().setValue(500.0);
  amount->NumberRange().B().setValue(2500.5);
  Criterion* name = first->Criteria().Add(tcSTARTSWITH, tctTEXT);
  name->setAndOr("AND");
  name->TextCompare().setValue("Acme");
  Criterion* cities = search.Examinors().Add()->Criteria().Add(tcISIN, tctTEXT);
  cities->setAndOr("OR");
  for (const char* city : {"Fresno", "Modesto", "Visalia"}) cities->TextList().Add(QString(city));

  // The invoice include item is named by the query name of its request type.
  IncItem* invoices = search.IncludeItems().Add(
      app.enumStrings()->QueryName(kordocs::rtINV), kordocs::rtINV);
  // Tags are keyed by the request type's number followed by the tag path.
  const auto tag = [&app](const char* path) {
    return app.tagTable()->Item(QString::number(kordocs::rtINV) + QLatin1String(path));
  };
  // Field rules on invoices: an AND group with a memo rule and an "is false" paid rule, then a
  // second group opened by "OR" holding a list of two subtotals.
  FieldExaminor* group = invoices->FieldExaminors().Add();
  FieldCriterion* memo = group->FieldCriteria().Add(tag("//InvoiceRet/Memo"), tcCONTAINS);
  memo->setAndOr("AND");
  memo->TextCompare().setValue("rush");
  FieldCriterion* paid = group->FieldCriteria().Add(tag("//InvoiceRet/IsPaid"), tcFALSE);
  paid->setAndOr("AND");
  FieldCriterion* numbers =
      invoices->FieldExaminors().Add()->FieldCriteria().Add(tag("//InvoiceRet/Subtotal"), tcISIN);
  numbers->setAndOr("OR");
  for (double value : {99.0, 199.5}) numbers->NumberList().Add(value);
}

TEST(EditorsRoad, BothEditorsShowASavedSearchAndGiveItsRulesBack) {
  // The temporary directory holds the database file and is removed with it when the test ends.
  QTemporaryDir dir;
  shelltest::TestShell shell;
  AppContext& app = shell.context.app();
  IOManager& io = shell.context.CreateIOManager();
  // The database is opened or created and its data loaded. The tag table must be filled before any
  // invoice tag can be looked up.
  ASSERT_TRUE(io.CheckDatabase(dir.filePath("editors.vl3")));
  ASSERT_TRUE(io.InitDataA());
  ASSERT_TRUE(app.tagTable() && app.tagTable()->Count() > 100);

  SearchObject2 original;
  fillSearch(original, app);
  // The search is saved and read back, so the editors are loaded from the stored copy, not from
  // the object built in memory.
  ASSERT_TRUE(io.SaveSearchObject(&original));
  const auto saved = io.SearchObjects();
  ASSERT_TRUE(saved && saved->Count() == 1);
  SearchObject2& stored = *saved->Item(1);
  IncItem* invoices = stored.IncludeItems().ItemByRequestType(kordocs::rtINV);
  ASSERT_TRUE(invoices);

  // The host window is exposed before the editors go into it, so the screenshots have a painted
  // window to capture.
  QWidget host;
  host.setWindowTitle("Rule editors");
  host.resize(640, 360);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  auto* criView = new CriteriaControl(app, &host);
  auto* fldView = new FieldCriteriaControl(app, &host);
  criView->show();
  fldView->show();
  criView->setCaption("Global Search Rule Set");
  criView->setBorderStyle(0);
  fldView->setCaption("Search Rule Set");
  fldView->setBorderStyle(0);
  criView->move(8, 8);
  // A width of 0 is not kept: each editor takes the width its rows need, and the 130-pixel height
  // is kept.
  criView->resize(0, 130);
  fldView->setRequestType(kordocs::rtINV);
  fldView->move(8, criView->geometry().bottom() + 12);
  fldView->resize(0, 130);

  // Loading is not an edit: neither editor may emit Change or report Changed.
  QSignalSpy changes(criView, &CriteriaControl::Change);
  QSignalSpy fieldChanges(fldView, &FieldCriteriaControl::Change);
  criView->LoadExaminors(stored.Examinors());
  fldView->LoadFieldExaminors(invoices->FieldExaminors());
  EXPECT_EQ(criView->Count(), 3);
  EXPECT_EQ(fldView->Count(), 3);
  EXPECT_FALSE(criView->Changed() || fldView->Changed());
  EXPECT_TRUE(criView->ContainsData() && fldView->ContainsData());
  EXPECT_EQ(changes.count() + fieldChanges.count(), 0);

  // Back into a copy of the definition, as the consoles do.
  SearchObject2 edited;
  // The stored search is copied first, then its global and invoice rules are replaced by what the
  // editors give back. Matching descriptions show the editors returned exactly the stored rules.
  stored.Copy(edited, 0);
  criView->Examinors().Copy(edited.Examinors(), 0);
  fldView->FieldExaminors().Copy(
      edited.IncludeItems().ItemByRequestType(kordocs::rtINV)->FieldExaminors(), 0);
  EXPECT_EQ(describe(edited.Examinors()), describe(stored.Examinors()));
  EXPECT_EQ(describe(edited.IncludeItems().ItemByRequestType(kordocs::rtINV)->FieldExaminors()),
            describe(invoices->FieldExaminors()));
  // The save and reload through the database kept the global rules as built.
  EXPECT_EQ(describe(stored.Examinors()), describe(original.Examinors()));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());

  // A picture for a person to look at (never compared).
  host.resize(std::max(criView->width(), fldView->width()) + 16, fldView->geometry().bottom() + 9);
  QApplication::processEvents();
  EXPECT_TRUE(vorlane::test::saveScreenshot(host, "criteria-editors"));
  // More rows than the area holds: the viewport's scroll bar, scrolled to the end.
  for (int i = 0; i < 3; ++i) criView->More();
  criView->findChild<QScrollBar*>("vsbView")->triggerAction(QAbstractSlider::SliderToMaximum);
  QApplication::processEvents();
  EXPECT_TRUE(vorlane::test::saveScreenshot(*criView, "criteria-editor-scrolled"));
}

}  // namespace
