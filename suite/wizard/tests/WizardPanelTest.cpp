/*
 * Drives DemoWizard with Start, Banner, Choose and Detail pages through each wizard panel class
 * and both page kinds. Each test clicks the navigation buttons and compares the logged page and
 * panel events, the visible pages and the enabled button mask. The typed suite runs every scenario
 * once for each panel and page pairing listed in AllKinds. The plain tests at the end use
 * WizardPanel3 only.
 */
#include "DemoWizard.h"

#include "panelory/WizardPanel.h"
#include "panelory/WizardPanel2.h"
#include "panelory/WizardPanel3.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace panelory::test {
namespace {

using namespace korcom01;

constexpr int H = nbHELP, C = nbCANCEL, B = nbBACK, N = nbNEXT, F = nbFINISH;

// Pairs a panel type with a page type so that one typed suite can vary both.
template <typename Panel, typename Page>
struct Kinds {
  using PanelType = Panel;
  using PageType = Page;
};

template <typename K>
struct DemoWizardTest : ::testing::Test {
  // gtest builds a new fixture for each test, so every test starts from a fresh wizard.
  DemoWizard<typename K::PanelType, typename K::PageType> w;
};

// Every panel drives pages of both kinds the same way.
using AllKinds =
    ::testing::Types<Kinds<WizardPanel3, ProtocolPage>, Kinds<WizardPanel3, ByNamePage>,
                     Kinds<WizardPanel, ProtocolPage>, Kinds<WizardPanel2, ProtocolPage>>;
TYPED_TEST_SUITE(DemoWizardTest, AllKinds);

TYPED_TEST(DemoWizardTest, TheStraightRoadEndsWithFinished) {
  auto& w = this->w;
  EXPECT_EQ(w.visiblePages(), QStringList({"Start"}));
  EXPECT_EQ(w.start->information, "Welcome to &requesttitle.");
  EXPECT_EQ(w.enabledMask(), H | C | N);
  w.take();

  w.click(B);  // disabled: nothing happens
  EXPECT_TRUE(w.take().isEmpty());

  w.click(N);
  // Next asks the shown page IsValid before the model moves, then gives the next page its
  // information.
  EXPECT_EQ(w.take(), QStringList({"IsValid Start", "Information Choose"}));
  EXPECT_EQ(w.visiblePages(), QStringList({"Choose"}));
  EXPECT_EQ(w.enabledMask(), H | C | B | N | F);  // the last step, with a condition

  w.click(N);  // no condition holds: the model finishes, but only Finish raises Finished
  EXPECT_EQ(w.take(), QStringList({"IsValid Choose", "IsValid Choose"}));
  EXPECT_EQ(w.visiblePages(), QStringList({"Choose"}));

  w.click(F);
  // The page hears ClickFinish before it is validated, and only then does the panel raise
  // Finished.
  EXPECT_EQ(w.take(), QStringList({"ClickFinish Choose", "IsValid Choose", "Finished"}));
  EXPECT_EQ(w.panel.ButtonPressed(), F);
}

TYPED_TEST(DemoWizardTest, TheBranchIsEnteredLeftAndNeverFinishesTheWizard) {
  auto& w = this->w;
  w.click(N);
  w.choose->options[1]->click();
  w.take();

  w.click(N);  // "opttype(1)" holds
  EXPECT_EQ(w.take(), QStringList({"IsValid Choose", "Information Detail"}));
  EXPECT_EQ(w.visiblePages(), QStringList({"Detail"}));
  EXPECT_EQ(w.enabledMask(), H | C | B | F);
  // While the branch is open, the panel's WizardSteps is the branch's sequence, not the root.
  EXPECT_EQ(w.panel.WizardSteps(), w.branch->Steps());

  w.click(B);  // the shown page hears Back first
  EXPECT_EQ(w.take(), QStringList({"ClickBack Detail", "Information Choose"}));
  EXPECT_EQ(w.visiblePages(), QStringList({"Choose"}));

  w.click(N);
  w.click(C);  // Cancel in the branch returns to the branching step, no Cancel event
  // Cancel in the branch logs no Cancel; Choose gets its information again and is shown.
  EXPECT_EQ(w.take(), QStringList({"IsValid Choose", "Information Detail", "Information Choose"}));
  EXPECT_EQ(w.visiblePages(), QStringList({"Choose"}));

  w.click(N);
  w.take();
  w.click(F);  // Finish in the branch: back to Choose, no Finished
  EXPECT_EQ(w.take(), QStringList({"ClickFinish Detail", "IsValid Detail", "Information Choose"}));
  EXPECT_TRUE(w.branch->Done());
  EXPECT_EQ(w.visiblePages(), QStringList({"Choose"}));

  w.click(F);
  // Finish at the root after the branch has finished raises Finished as usual.
  EXPECT_EQ(w.take(), QStringList({"ClickFinish Choose", "IsValid Choose", "Finished"}));
}

TYPED_TEST(DemoWizardTest, CancelAtTheRootAndHelpWithThePagesNumber) {
  auto& w = this->w;
  w.take();
  w.click(H);
  // Help logs the page name with its help number, and 0 for a page that sets none.
  EXPECT_EQ(w.take(), QStringList({"Help Start 10052"}));
  w.click(N);
  w.take();
  w.click(H);
  EXPECT_EQ(w.take(), QStringList({"Help Choose 0"}));
  w.click(C);
  EXPECT_EQ(w.take(), QStringList({"Cancel"}));
  EXPECT_EQ(w.panel.ButtonPressed(), C);
}

TYPED_TEST(DemoWizardTest, AnInvalidPageKeepsTheStep) {
  auto& w = this->w;
  w.start->valid = false;
  w.click(N);
  EXPECT_EQ(w.visiblePages(), QStringList({"Start"}));
  // The page is still invalid, so this click stays on Start as well.
  w.click(N);
  w.start->valid = true;
  w.click(N);
  EXPECT_EQ(w.visiblePages(), QStringList({"Choose"}));
}

TYPED_TEST(DemoWizardTest, APlainWidgetAmongThePagesBreaksNothing) {
  auto& w = this->w;
  // ControlList joins the page names with tabs and includes the plain Banner widget.
  EXPECT_EQ(w.panel.ControlList(), "Start\tBanner\tChoose\tDetail");
  EXPECT_TRUE(w.banner->isHidden());
  // The hidden non-page widget is sized like the pages.
  EXPECT_EQ(w.banner->size(), w.start->size());

  // A step may even name it: it shows, is never valid and ignores Back.
  w.panel.WizardSteps()->Add("Banner", "x");
  // The first Next reaches Choose; with no condition holding, the second moves on to Banner.
  w.click(N);
  w.click(N);
  EXPECT_EQ(w.visiblePages(), QStringList({"Banner"}));
  // Banner is never valid, so Next stays on it.
  w.click(N);
  EXPECT_EQ(w.visiblePages(), QStringList({"Banner"}));
  w.click(B);
  EXPECT_EQ(w.visiblePages(), QStringList({"Choose"}));
}

TYPED_TEST(DemoWizardTest, AStepForAnUnplacedNameIsRefused) {
  auto& w = this->w;
  w.take();
  EXPECT_EQ(w.panel.WizardSteps()->Add("start", "x"), nullptr);  // names compare exactly
  EXPECT_EQ(w.take(), QStringList({"ControlNotFound start"}));
}

TYPED_TEST(DemoWizardTest, EscapeCancelsAndF1AsksForHelp) {
  auto& w = this->w;
  w.take();
  w.panel.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.panel));
  // Walks the focus chain from the bar to the first enabled widget that takes Tab focus, so the
  // key clicks land inside the panel.
  QWidget* next = w.panel.navigationBar()->nextInFocusChain();
  while (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled()) next = next->nextInFocusChain();
  next->setFocus();
  QTest::keyClick(next, Qt::Key_F1);
  QTest::keyClick(next, Qt::Key_Escape);
  // F1 reaches Help and Escape reaches Cancel from a focused child.
  EXPECT_EQ(w.take(), QStringList({"Help Start 10052", "Cancel"}));
}

TYPED_TEST(DemoWizardTest, PagesFillThePanelAboveTheBar) {
  auto& w = this->w;
  QWidget* bar = w.panel.navigationBar();
  w.panel.resize(500, 300);
  EXPECT_EQ(bar->geometry(), QRect(0, 300 - bar->height(), 500, bar->height()));
  for (QWidget* page : w.panel.WizardPanels())
    EXPECT_EQ(page->geometry(), QRect(0, 0, 500, 300 - bar->height()));

  w.panel.resize(200, bar->height() - 5);  // lower than the bar: pages keep their height
  EXPECT_EQ(w.start->geometry(), QRect(0, 0, 200, 300 - bar->height()));
  EXPECT_EQ(bar->width(), 200);
}

TYPED_TEST(DemoWizardTest, EachClickRunsUnderTheWaitCursor) {
  auto& w = this->w;
  QWidget* bar = w.panel.navigationBar();
  Qt::CursorShape during = Qt::ArrowCursor;
  QObject::connect(&w.panel, &QWidget::windowTitleChanged, [] {});
  QObject::connect(w.panel.navigationBar(), &NavigationBase::ClickNext,
                   [&] { during = bar->cursor().shape(); });
  w.click(N);
  // The wait cursor is set only while the click is handled; afterwards the bar has no cursor of
  // its own.
  EXPECT_EQ(during, Qt::WaitCursor);
  EXPECT_FALSE(bar->testAttribute(Qt::WA_SetCursor));

  bar->setCursor(Qt::PointingHandCursor);
  w.click(B);
  // A cursor set on the bar before the click is restored afterwards.
  EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);
}

TEST(WizardPanel3, ClearingTheStepsDuringABranchHandsTheButtonsBackToTheRoot) {
  DemoWizard<WizardPanel3, ProtocolPage> w;
  w.click(N);
  w.choose->options[1]->click();
  w.click(N);
  ASSERT_EQ(w.visiblePages(), QStringList({"Detail"}));
  w.panel.WizardSteps()->ParentSteps()->Clear();  // the branch goes with its condition
  EXPECT_EQ(w.panel.WizardSteps()->Count(), 0);
  w.take();
  w.click(B);  // the shown page hears it; the empty root does nothing
  EXPECT_EQ(w.take(), QStringList({"ClickBack Detail"}));
  EXPECT_EQ(w.visiblePages(), QStringList({"Detail"}));
  w.panel.WizardSteps()->Add("Start", "again");
  // Once steps are added again, Start shows them through the root.
  w.panel.WizardSteps()->Start();
  EXPECT_EQ(w.visiblePages(), QStringList({"Start"}));
}

TEST(WizardPanel3, TwoPagesOfOneNameShowTogetherAndTheFirstAnswers) {
  QStringList log;
  WizardPanel3 panel;
  auto* first = new ProtocolPage("Twin", &log);
  auto* second = new ProtocolPage("Twin", &log);
  first->setProperty("HelpContextID", 1);
  second->setProperty("HelpContextID", 2);
  second->valid = false;
  panel.AddPanel(first);
  panel.AddPanel(second);
  QStringList messages;
  panel.setMessageBox([&](const QString& text, MessageIcon) { messages << text; });
  int helpNumber = -1;
  // Help carries the panel name and the help number of the first page with that name.
  QObject::connect(&panel, &WizardPanel3::Help, [&](const QString&, int id) { helpNumber = id; });

  panel.setUseHelp(true);
  WizardStep* step = panel.WizardSteps()->Add("Twin", "both");
  // A required condition that never holds makes Next refuse with its own message.
  step->SubSteps()->Add("never", ccEQUAL, 1, true)->setRequiredMessage("Do the other thing.");
  panel.WizardSteps()->Start();
  EXPECT_FALSE(first->isHidden());
  EXPECT_FALSE(second->isHidden());
  EXPECT_EQ(second->information, "both");

  log.clear();
  panel.findChild<QAbstractButton*>("cmdNext")->click();
  EXPECT_EQ(log, QStringList({"IsValid Twin"}));  // the first one's verdict: valid
  EXPECT_EQ(messages, QStringList({"Do the other thing."}));
  panel.findChild<QAbstractButton*>("cmdHelp")->click();
  EXPECT_EQ(helpNumber, 1);
}

}  // namespace
}  // namespace panelory::test
