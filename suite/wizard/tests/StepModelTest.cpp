/*
 * Tests the step model (WizardSteps, its WizardStep items and the ConditionalStep branches under
 * them) through RecordingDriver, which plays the wizard panel's part and logs each event as a
 * string. Each test builds a sequence and drives it with next, back, finish, cancel and help. It
 * then compares the logged events, the shown panel and the last button mask with the expected
 * ones. BranchingWizard gives most tests a three-step root with two conditional branches under its
 * middle step. The driver's holds and invalid sets decide how conditions and validation answer.
 */
#include "RecordingDriver.h"

#include "panelory/ConditionalStep.h"
#include "panelory/ConditionalSteps.h"
#include "panelory/WizardStep.h"

#include "korcom01/Enums.h"

#include <gtest/gtest.h>

namespace panelory::test {
namespace {

using namespace korcom01;

// Short names for the navigation button flags, so expected masks read as combinations such as C |
// B | N.
constexpr int H = nbHELP, C = nbCANCEL, B = nbBACK, N = nbNEXT, F = nbFINISH;

// Root: Intro, Choice, Last. Choice branches on "opt(0)" into Left1, Left2 and on "opt(1)" into
// Right1.
struct BranchingWizard : RecordingDriver {
  // A step whose panel is not among these names is refused by Add.
  BranchingWizard() : RecordingDriver({"Intro", "Choice", "Last", "Left1", "Left2", "Right1"}) {
    root.Add("Intro", "intro text");
    choice = root.Add("Choice", "choice text");
    root.Add("Last", "last text");
    // Conditions are answered by the driver's CheckCondition handler from holds, keyed
    // "Choice/opt(0)", so with holds empty neither branch opens.
    left = choice->SubSteps()->Add("opt(0)", ccEQUAL, true);
    left->Steps()->Add("Left1", "left one");
    left->Steps()->Add("Left2", "left two");
    right = choice->SubSteps()->Add("opt(1)", ccEQUAL, true);
    right->Steps()->Add("Right1", "right one");
  }
  // Start, then Next to Choice.
  void toChoice() {
    // Start shows Intro and one Next leaves Choice shown; take drops those events so each test
    // compares only its own.
    root.Start();
    next();
    take();
  }
  WizardStep* choice;
  ConditionalStep* left;
  ConditionalStep* right;
};

TEST(StepModel, ButtonMasksOfALinearSequence) {
  struct Case {
    const char* what;
    bool useHelp;
    bool repeat;
    int nexts;  // Next presses after Start
    QString shown;
    int mask;
  };
  // nexts counts presses after Start: with three steps, two presses reach C. With repeat the last
  // step also offers Next, and a third press wraps to A with the first step's mask.
  const Case cases[] = {
      {"first", false, false, 0, "A", C | N},
      {"middle", false, false, 1, "B", C | B | N},
      {"last", false, false, 2, "C", C | B | F},
      {"help offered", true, false, 1, "B", H | C | B | N},
      {"last with repeat", false, true, 2, "C", C | B | N | F},
      {"wrapped by repeat", false, true, 3, "A", C | N},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingDriver wizard({"A", "B", "C"});
    wizard.root.setUseHelp(c.useHelp);
    wizard.root.setRepeat(c.repeat);
    // Add returns null for a panel name the driver does not list, so each of these must succeed.
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(wizard.root.Add(name, QString()));
    wizard.root.Start();
    for (int i = 0; i < c.nexts; ++i) wizard.next();
    EXPECT_EQ(wizard.shown, c.shown);
    EXPECT_EQ(wizard.buttons, c.mask);
  }
}

TEST(StepModel, StartShowsTheFirstStepAndNothingWithoutSteps) {
  RecordingDriver wizard({"A", "B"});
  EXPECT_EQ(wizard.root.StepIndex(), 0);
  wizard.root.Start();
  // Start on an empty sequence emits nothing and leaves StepIndex at 0.
  EXPECT_TRUE(wizard.take().isEmpty());
  EXPECT_EQ(wizard.root.StepIndex(), 0);

  wizard.root.Add("A", "first");
  wizard.root.Add("B", "second");
  wizard.root.Current();  // nothing shown yet: runs Start
  EXPECT_EQ(wizard.take(), QStringList({"show A", "buttons 10"}));
  EXPECT_EQ(wizard.information, "first");
  wizard.next();
  // Next validates the panel it leaves before showing the next one.
  EXPECT_EQ(wizard.take(), QStringList({"validate A", "show B", "buttons 22"}));
  // Once a step is shown, Current shows it again without moving.
  wizard.root.Current();
  EXPECT_EQ(wizard.take(), QStringList({"show B", "buttons 22"}));
}

TEST(StepModel, BackAtTheRootsFirstStepDoesNothing) {
  RecordingDriver wizard({"A", "B"});
  wizard.root.Add("A", QString());
  wizard.root.Add("B", QString());
  wizard.root.Start();
  wizard.next();
  wizard.take();
  wizard.back();
  EXPECT_EQ(wizard.take(), QStringList({"show A", "buttons 10"}));  // Back does not validate
  wizard.back();
  EXPECT_TRUE(wizard.take().isEmpty());
  // StepIndex counts from 1 once a step is shown, so it stays on A here.
  EXPECT_EQ(wizard.root.StepIndex(), 1);
}

TEST(StepModel, MembersNeedingACurrentStepDoNothingWithoutOne) {
  RecordingDriver wizard({"A"});
  wizard.root.Add("A", QString());
  // An index past the single step leaves no current step, so no call below emits anything.
  wizard.root.setStepIndex(5);
  wizard.next();
  wizard.back();
  wizard.help();
  wizard.root.SetNavButtons();
  wizard.root.Current();
  EXPECT_FALSE(wizard.finish());
  EXPECT_TRUE(wizard.take().isEmpty());
}

TEST(StepModel, AnInvalidPanelKeepsNextAndFinishWhereTheyAre) {
  BranchingWizard wizard;
  wizard.toChoice();
  wizard.holds << "Choice/opt(0)";
  // Validation comes before conditions: an invalid Choice blocks Next and Finish even though
  // opt(0) holds, while Back still works because it does not validate.
  wizard.invalid << "Choice";
  wizard.next();
  EXPECT_EQ(wizard.take(), QStringList({"validate Choice"}));  // no branch although one holds
  EXPECT_FALSE(wizard.finish());
  EXPECT_EQ(wizard.take(), QStringList({"validate Choice"}));
  wizard.back();
  EXPECT_EQ(wizard.shown, "Intro");
}

TEST(StepModel, ABranchIsEnteredAndLeftByBackFinishAndCancel) {
  BranchingWizard wizard;
  wizard.toChoice();
  EXPECT_EQ(wizard.buttons, C | B | N);
  wizard.holds << "Choice/opt(0)";

  wizard.next();  // enters the left branch at its first step
  // Entering a branch sends UseTheseSteps with fromStart true, so the driver routes buttons to the
  // branch's sequence and starts it.
  EXPECT_EQ(wizard.take(),
            QStringList({"validate Choice", "check Choice opt(0)", "use start", "show Left1",
                         "buttons 14"}));  // a nested first step offers Back
  wizard.next();
  EXPECT_EQ(wizard.shown, "Left2");
  // Left2 is the last step of its branch, so it offers Finish instead of Next.
  EXPECT_EQ(wizard.buttons, C | B | F);

  wizard.back();
  wizard.back();  // from the branch's first step to the step that branched
  EXPECT_EQ(wizard.shown, "Choice");
  EXPECT_EQ(wizard.current, &wizard.root);
  // Leaving by Back resets the branch's StepIndex to 0, so the next entry starts at Left1.
  EXPECT_EQ(wizard.left->Steps()->StepIndex(), 0);

  wizard.next();  // entered again: from its first step
  EXPECT_EQ(wizard.shown, "Left1");
  wizard.next();
  wizard.take();
  EXPECT_FALSE(wizard.finish());  // finishing a branch never ends the wizard
  // Finishing marks the branch's condition done, then UseTheseSteps with fromStart false returns
  // to the root, which shows Choice again at its current step.
  EXPECT_EQ(wizard.take(),
            QStringList({"validate Left2", "done", "use current", "show Choice", "buttons 14"}));
  EXPECT_TRUE(wizard.left->Done());
  EXPECT_FALSE(wizard.right->Done());

  wizard.next();  // the condition still holds: the branch again, from Left1
  EXPECT_EQ(wizard.shown, "Left1");
  EXPECT_FALSE(wizard.cancel());  // Cancel in a branch returns to the branching step
  EXPECT_EQ(wizard.shown, "Choice");
  EXPECT_EQ(wizard.current, &wizard.root);

  wizard.holds.clear();
  wizard.next();  // no condition holds: past the branching step
  EXPECT_EQ(wizard.shown, "Last");
  wizard.take();
  EXPECT_TRUE(wizard.cancel());  // Cancel at the root only answers True
  EXPECT_TRUE(wizard.take().isEmpty());
}

TEST(StepModel, TheFirstConditionThatHoldsWins) {
  BranchingWizard wizard;
  wizard.toChoice();
  wizard.holds << "Choice/opt(0)" << "Choice/opt(1)";
  wizard.next();
  EXPECT_EQ(wizard.shown, "Left1");
  // Conditions are checked in the order they were added, and checking stops at the first one that
  // holds.
  EXPECT_FALSE(wizard.take().contains("check Choice opt(1)"));
}

TEST(StepModel, ConditionsWinOverRequirements) {
  BranchingWizard wizard;
  wizard.right->setRequired(true);
  wizard.right->setRequiredMessage("Pick the right one.");
  wizard.toChoice();

  wizard.next();  // nothing holds, the required condition is not done: refused
  EXPECT_EQ(wizard.shown, "Choice");
  EXPECT_EQ(wizard.messages, QStringList({"Pick the right one."}));
  // The required condition's message goes to the link's message box with the information icon.
  EXPECT_EQ(wizard.icons, QList<MessageIcon>({miInformation}));

  wizard.holds << "Choice/opt(0)";
  wizard.next();  // a condition holds: its branch although the requirement still fails
  EXPECT_EQ(wizard.shown, "Left1");
  // No second message: once a condition holds, the requirement is not checked.
  EXPECT_EQ(wizard.messages.size(), 1);
}

TEST(StepModel, OnlyAFailedPercentageGivesTheGeneralMessage) {
  BranchingWizard wizard;
  wizard.choice->SubSteps()->setPercentRequired(50);
  wizard.toChoice();
  // With percentRequired 50 and neither condition done, the step's general message is shown
  // instead of a condition's own message.
  wizard.next();
  EXPECT_EQ(wizard.messages,
            QStringList({"You must complete more of the options on this step to continue."}));
  EXPECT_EQ(wizard.shown, "Choice");
}

TEST(StepModel, SettingDoneTrueOpensTheBranch) {
  BranchingWizard wizard;
  wizard.toChoice();
  wizard.right->setDone(true);
  // setDone(true) opens the condition's branch at once, from Right1, without a Next press.
  EXPECT_EQ(wizard.take(), QStringList({"use start", "show Right1", "buttons 22"}));
  EXPECT_EQ(wizard.current, wizard.right->Steps());
  // Two openings in a row both start at the first step.
  wizard.left->setDone(true);
  wizard.next();
  // This opening happens while the branch shows Left2, yet it starts at Left1 again.
  wizard.left->setDone(true);
  EXPECT_EQ(wizard.shown, "Left1");
}

TEST(StepModel, StartClearsTheDoneMarksOfTheWholeTree) {
  BranchingWizard wizard;
  // A condition one level deeper, under Left1, to show that Start reaches the whole tree.
  ConditionalStep* deeper = wizard.left->Steps()->Item("Left1")->SubSteps()->Add("x", ccEQUAL, 1);
  wizard.toChoice();
  wizard.left->setDone(true);
  deeper->setDone(true);
  wizard.root.Start();
  EXPECT_FALSE(wizard.left->Done());
  EXPECT_FALSE(deeper->Done());
}

TEST(StepModel, NextPastTheLastRootStepReportsDoneWithoutShowing) {
  RecordingDriver wizard({"A", "B"});
  wizard.root.Add("A", QString());
  wizard.root.Add("B", QString())->SubSteps()->Add("opt", ccEQUAL, true);
  wizard.root.Start();
  wizard.next();
  EXPECT_EQ(wizard.buttons, C | B | N | F);  // conditions add Next on the last step
  wizard.take();
  wizard.next();
  // With no condition holding, Next validates B, checks opt, validates B again and reports done
  // without showing anything; StepIndex stays on B.
  EXPECT_EQ(wizard.take(), QStringList({"validate B", "check B opt", "validate B", "done"}));
  EXPECT_EQ(wizard.root.StepIndex(), 2);
}

TEST(StepModel, FinishAtTheRootAnswersTrueAfterDone) {
  RecordingDriver wizard({"A"});
  wizard.root.Add("A", QString());
  wizard.root.Start();
  wizard.take();
  EXPECT_TRUE(wizard.finish());
  // Finish at the root validates the current panel, reports done and answers true.
  EXPECT_EQ(wizard.take(), QStringList({"validate A", "done"}));
}

TEST(StepModel, HelpNamesTheCurrentPanel) {
  BranchingWizard wizard;
  wizard.toChoice();
  wizard.help();
  EXPECT_EQ(wizard.take(), QStringList({"help Choice"}));
}

TEST(StepModel, UseHelpReachesNestedSequencesOfTheSameWizardOnly) {
  RecordingDriver first({"A", "B"});
  RecordingDriver second({"A", "B"});
  first.root.setUseHelp(true);
  WizardStep* a = first.root.Add("A", QString());
  WizardStep* other = second.root.Add("A", QString());
  ConditionalStep* branch = a->SubSteps()->Add("opt", ccEQUAL, true);
  ConditionalStep* otherBranch = other->SubSteps()->Add("opt", ccEQUAL, true);
  // A branch's sequence takes UseHelp from the root of its own wizard; second's was never set and
  // stays false.
  EXPECT_TRUE(branch->Steps()->UseHelp());
  EXPECT_FALSE(otherBranch->Steps()->UseHelp());
  EXPECT_FALSE(second.root.UseHelp());

  branch->Steps()->Add("B", QString());
  first.root.Start();
  first.holds << "A/opt";
  first.next();
  // The branch's last step offers Help because the nested sequence follows the root's UseHelp.
  EXPECT_EQ(first.buttons, H | C | B | F);
}

TEST(StepModel, AddItemRemoveAndClear) {
  RecordingDriver wizard({"Alpha", "Beta", "Gamma"});
  WizardSteps& steps = wizard.root;

  EXPECT_EQ(steps.Add("alpha", "x"), nullptr);  // panel names compare exactly
  EXPECT_EQ(wizard.take(), QStringList({"not found alpha"}));
  EXPECT_EQ(steps.Count(), 0);

  WizardStep* alpha = steps.Add("Alpha", "one");
  WizardStep* beta = steps.Add("Beta", "two");
  ASSERT_TRUE(alpha && beta);
  // Index numbers steps from 1 in the order they are added.
  EXPECT_EQ(beta->Index(), 2);
  EXPECT_EQ(steps.Item("ALPHA"), alpha);  // keys compare without case
  EXPECT_EQ(steps.Item(2), beta);
  EXPECT_EQ(steps.Item(3), nullptr);
  EXPECT_EQ(steps.Item("Gamma"), nullptr);

  EXPECT_EQ(steps.Add("Alpha", "changed"), alpha);  // an update keeps position and Index
  EXPECT_EQ(alpha->Information(), "changed");
  EXPECT_EQ(alpha->Index(), 1);
  EXPECT_EQ(steps.Item(1), alpha);

  // Remove by key ignores case; unknown keys and indexes past the end are ignored.
  steps.Remove("beta");
  steps.Remove("nothing");
  steps.Remove(7);
  EXPECT_EQ(steps.Count(), 1);
  EXPECT_EQ(steps.Add("Gamma", QString())->Index(), 3);  // Remove never lowers the number

  int visited = 0;
  // Iteration visits the remaining steps in order: Alpha (Index 1) and Gamma (Index 3).
  for (WizardStep* step : steps) visited += step->Index();
  EXPECT_EQ(visited, 1 + 3);

  steps.Clear();
  EXPECT_EQ(steps.Count(), 0);
  EXPECT_EQ(steps.Add("Beta", QString())->Index(), 1);  // Clear restarts it
}

TEST(StepModel, ASequenceWithoutContainerRefusesEveryStep) {
  // Without a container there are no panel names to match, so Add refuses every step; Cancel at a
  // root still answers true.
  WizardSteps alone;
  EXPECT_EQ(alone.Add("A", QString()), nullptr);
  EXPECT_FALSE(alone.UseHelp());
  EXPECT_TRUE(alone.Cancel());
}

}  // namespace
}  // namespace panelory::test
