#include "TestPrint.h"

#include "suite/wizard/NavigationBar.h"
#include "suite/wizard/NavigationBar2.h"

#include "korcom01/Enums.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolBar>

#include <gtest/gtest.h>

namespace panelory {
namespace {

using namespace korcom01;

constexpr int H = nbHELP, C = nbCANCEL, B = nbBACK, N = nbNEXT, F = nbFINISH;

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

using AllBars = ::testing::Types<NavigationBar, NavigationBar2>;
TYPED_TEST_SUITE(Bars, AllBars);

TYPED_TEST(Bars, MasksEnableAndDisableTheButtons) {
  auto& bar = this->bar;
  EXPECT_EQ(this->enabled(), H | C | B | N | F);  // all enabled until the first mask
  struct Step {
    const char* call;
    int mask;
    int enabled;
  };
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
  for (const Step& s : steps) {
    SCOPED_TRACE(::testing::Message() << s.call << " " << s.mask);
    if (QByteArray(s.call) == "set") bar.SetNavButtons(s.mask);
    if (QByteArray(s.call) == "enable") bar.Enable(s.mask);
    if (QByteArray(s.call) == "disable") bar.Disable(s.mask);
    EXPECT_EQ(this->enabled(), s.enabled);
  }
}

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

}  // namespace
}  // namespace panelory
