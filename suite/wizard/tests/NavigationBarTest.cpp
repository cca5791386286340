/*
 * Tests the three navigation bars through their shared interface, and each bar's own layout and
 * events. A typed test runs one table of mask calls against every bar type. Other tests check that
 * ButtonPressed is set before the click signal, and how NavigationBar places its buttons when
 * widened. They also cover how NavigationBar2 maps toolbar actions to events and how
 * NavigationBar3 shares its width among five joined buttons. The last checks that appearance set
 * on a WizardPanel3 reaches all five.
 */
#include "testsupport/QtPrinters.h"

#include "suite/wizard/NavigationBar.h"
#include "suite/wizard/NavigationBar2.h"
#include "suite/wizard/NavigationBar3.h"

#include "panelory/WizardPanel3.h"

#include "platform/widgets/JoinedButton.h"

#include "korcom01/Enums.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

#include <gtest/gtest.h>

namespace panelory {
namespace {

using namespace korcom01;

// Short names for the five button bits used in masks.
constexpr int H = nbHELP, C = nbCANCEL, B = nbBACK, N = nbNEXT, F = nbFINISH;

// One fixture per bar type; enabled() reads the five buttons back as a mask.
template <typename Bar>
struct Bars : ::testing::Test {
  Bar bar;
  int enabled() const {
    int mask = 0;
    for (int bit : {H, C, B, N, F}) {
      if (bar.isButtonEnabled(bit)) mask |= bit;
    }
    return mask;
  }
};

using AllBars = ::testing::Types<NavigationBar3, NavigationBar, NavigationBar2>;
TYPED_TEST_SUITE(Bars, AllBars);

TYPED_TEST(Bars, MasksEnableAndDisableTheButtons) {
  auto& bar = this->bar;
  EXPECT_EQ(this->enabled(), H | C | B | N | F);  // all enabled until the first mask
  struct Step {
    const char* call;
    int mask;
    int enabled;
  };
  // set replaces the whole state. A 0 is special: Enable(0) turns every button off, and Disable(0)
  // turns every one on, while other masks only add or remove their bits. 26 is expected to light
  // Cancel, Next and Finish.
  const Step steps[] = {
      {"set", 0, 0},
      {"disable", 0, H | C | B | N | F},
      {"set", 26, C | N | F},  // Help and Back go off although they were on
      {"set", C, C},
      {"enable", B, C | B},
      {"enable", 0, 0},
      {"set", 64 | H, H},  // bits beyond the five are ignored
      {"disable", 0, H | C | B | N | F},
      {"disable", N | F, H | C | B},
  };
  // Each row acts on the state the row before left.
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.call << " " << s.mask);
    if (QByteArray(s.call) == "set") bar.SetNavButtons(s.mask);
    if (QByteArray(s.call) == "enable") bar.Enable(s.mask);
    if (QByteArray(s.call) == "disable") bar.Disable(s.mask);
    EXPECT_EQ(this->enabled(), s.enabled);
  }
}

// The bar sets ButtonPressed before emitting, so a handler reads the button that raised the
// signal; it starts at 0.
TEST(NavigationBar, ButtonPressedIsSetBeforeTheEvent) {
  NavigationBar bar;
  EXPECT_EQ(bar.ButtonPressed(), 0);
  int seen = -1;
  QObject::connect(&bar, &NavigationBase::ClickNext, [&] { seen = bar.ButtonPressed(); });
  QSignalSpy back(&bar, &NavigationBase::ClickBack);
  bar.button(N)->click();
  EXPECT_EQ(seen, N);
  bar.button(B)->click();
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(bar.ButtonPressed(), B);
}

// At 500 wide, Finish sits at 427, Next at 343, Back at 265 and Cancel at 181. At 600, each moves
// right by 100 while Help stays at 0, and barHeight ignores the 40 and keeps 19.
TEST(NavigationBar, WideningMovesAllButHelpToTheRight) {
  NavigationBar bar;
  EXPECT_EQ(bar.button(H)->text(), "&Help");
  EXPECT_EQ(bar.button(B)->text(), "< &Back");
  EXPECT_EQ(bar.button(N)->text(), "&Next >");
  EXPECT_EQ(bar.button(F)->size(), QSize(73, 19));  // 1100 x 285 twips
  bar.resize(500, 19);
  bar.show();
  EXPECT_EQ(bar.button(F)->x(), 500 - 73);
  EXPECT_EQ(bar.button(N)->x(), 500 - 73 - 73 - 11);  // 160 twips apart
  EXPECT_EQ(bar.button(B)->x(), bar.button(N)->x() - 73 - 5);
  EXPECT_EQ(bar.button(C)->x(), bar.button(B)->x() - 73 - 11);
  const int cancel = bar.button(C)->x();
  bar.resize(600, 19);
  EXPECT_EQ(bar.button(H)->pos(), QPoint(0, 0));
  EXPECT_EQ(bar.button(C)->x(), cancel + 100);
  EXPECT_EQ(bar.button(F)->x(), 600 - 73);
  EXPECT_EQ(bar.barHeight(40), 19);
}

// Actions are matched to events by object name. Finish sets ButtonPressed to the Finish bit, and
// the tool tip is the name.
TEST(NavigationBar2, ToolbarKeysSelectTheEvent) {
  NavigationBar2 bar;
  QSignalSpy finish(&bar, &NavigationBase::ClickFinish);
  bar.action("Finish")->trigger();
  EXPECT_EQ(finish.count(), 1);
  EXPECT_EQ(bar.ButtonPressed(), F);
  EXPECT_EQ(bar.action("Next")->toolTip(), "Next");

  // A button of another key clears ButtonPressed and raises nothing.
  QAction* other = bar.toolBar()->addAction("Other");
  other->setObjectName("Other");
  other->trigger();
  EXPECT_EQ(bar.ButtonPressed(), 0);
  EXPECT_EQ(finish.count(), 1);
  EXPECT_EQ(bar.barHeight(40), bar.toolBar()->sizeHint().height());
}

// At 503 wide, the ends are 100 wide, with Help at 0 and Finish at 403. Next must end between
// Finish's left edge and 2 pixels past it.
TEST(NavigationBar3, FiveJoinedButtonsFillTheBar) {
  using platform::widgets::JoinedButton;
  NavigationBar3 bar;
  const QStringList captions = {"Help", "Cancel", "Back", "Next", "Finish"};
  const int bits[] = {H, C, B, N, F};
  const int shapes[] = {JoinedButton::bsLEFTEND, JoinedButton::bsMIDDLE, JoinedButton::bsMIDDLE,
                        JoinedButton::bsMIDDLE, JoinedButton::bsRIGHTEND};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bar.button(bits[i])->Caption(), captions[i]);
    EXPECT_EQ(bar.button(bits[i])->Shape(), shapes[i]);
  }
  for (int width : {503, 500, 501, 40}) {
    SCOPED_TRACE(width);
    // The bar is 33 high, but the buttons are 30.
    bar.resize(width, 33);
    bar.show();
    // Lets pending resize and layout events run before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.button(H)->geometry(), QRect(0, 0, width / 5, 30));  // 450 twips high
    EXPECT_EQ(bar.button(F)->geometry(), QRect(width - width / 5, 0, width / 5, 30));
    // Cancel, Back and Next share the middle, each starting where its left neighbour ends, and
    // no gap is left before Finish.
    const int common = bar.button(C)->width();
    EXPECT_EQ(bar.button(B)->width(), common);
    EXPECT_EQ(bar.button(N)->width(), common);
    EXPECT_EQ(bar.button(C)->x(), width / 5);
    EXPECT_EQ(bar.button(B)->x(), width / 5 + common);
    EXPECT_EQ(bar.button(N)->x(), width / 5 + 2 * common);
    EXPECT_GE(bar.button(N)->geometry().right() + 1, bar.button(F)->x());
    EXPECT_LE(bar.button(N)->geometry().right() + 1, bar.button(F)->x() + 2);
  }
}

// The same order as for NavigationBar: ButtonPressed is already the clicked bit inside the
// handler.
TEST(NavigationBar3, ButtonPressedIsSetBeforeTheEvent) {
  NavigationBar3 bar;
  int seen = -1;
  QObject::connect(&bar, &NavigationBase::ClickNext, [&] { seen = bar.ButtonPressed(); });
  bar.button(N)->click();
  EXPECT_EQ(seen, N);
}

TEST(NavigationBar3, AppearanceOnThePanelReachesAllFiveButtons) {
  using platform::widgets::JoinedButton;
  WizardPanel3 panel;
  // The cast relies on WizardPanel3 placing a NavigationBar3.
  auto* bar = static_cast<NavigationBar3*>(panel.navigationBar());
  auto buttons = [bar] {
    QList<JoinedButton*> list;
    for (int bit : {H, C, B, N, F}) list << bar->button(bit);
    return list;
  };
  // The panel's own starting values.
  const QColor window = QApplication::palette().color(QPalette::Window);
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  EXPECT_FALSE(panel.UseHelp());
  for (JoinedButton* b : buttons()) {
    EXPECT_EQ(b->GradientColor(), QColor(128, 128, 128));
    EXPECT_EQ(b->GradientMode(), 3);
    EXPECT_EQ(b->ButtonStyle(), 7);
    EXPECT_EQ(b->CaptionStyle(), 1);
    EXPECT_EQ(b->HoverColorLocks(), 0);
    EXPECT_EQ(b->BackColor(), window);
    EXPECT_EQ(b->HoverBackColor(), window);
    EXPECT_EQ(b->ForeColor(), text);
    EXPECT_EQ(b->HoverForeColor(), text);
  }
  EXPECT_EQ(bar->ScaleMode(), 1);

  // Each setter below is made on the panel and checked on every button, so none is left to the bar
  // alone.
  QFont font("Serif", 13);
  font.setBold(true);
  panel.setBackColor(QColor(1, 2, 3));
  panel.setButtonStyle(2);
  panel.setCaptionStyle(5);
  panel.setFont(font);
  panel.setForeColor(QColor(4, 5, 6));
  panel.setGradientColor(QColor(7, 8, 9));
  panel.setGradientMode(1);
  panel.setHoverBackColor(QColor(10, 11, 12));
  panel.setHoverColorLocks(3);
  panel.setHoverForeColor(Qt::blue);
  for (JoinedButton* b : buttons()) {
    SCOPED_TRACE(b->objectName().toStdString());
    EXPECT_EQ(b->BackColor(), QColor(1, 2, 3));
    EXPECT_EQ(b->ButtonStyle(), 2);
    EXPECT_EQ(b->CaptionStyle(), 5);
    EXPECT_EQ(b->font(), font);
    EXPECT_EQ(b->ForeColor(), QColor(4, 5, 6));
    EXPECT_EQ(b->GradientColor(), QColor(7, 8, 9));
    EXPECT_EQ(b->GradientMode(), 1);
    EXPECT_EQ(b->HoverBackColor(), QColor(10, 11, 12));
    EXPECT_EQ(b->HoverColorLocks(), 3);
    EXPECT_EQ(b->HoverForeColor(), QColor(Qt::blue));
  }
  EXPECT_EQ(panel.BackColor(), QColor(1, 2, 3));
  EXPECT_EQ(panel.Font(), font);
  EXPECT_EQ(panel.HoverColorLocks(), 3);
  // The panel's own background follows BackColor; the pages keep their own.
  panel.resize(200, 120);
  // No page is added, so this point, above the bar, shows the panel's own background.
  EXPECT_EQ(panel.grab().toImage().pixelColor(100, 20), QColor(1, 2, 3));
}

}  // namespace
}  // namespace panelory
