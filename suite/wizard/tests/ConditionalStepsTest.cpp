/*
 * Tests a step's conditional branches against a recording driver with the pages Page and Sub. They
 * cover how conditions are numbered, updated and found, and when the requirements on count,
 * percentage and required conditions are met. They also check the message built when those
 * requirements are not met.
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

// Each test starts with one root step on Page, whose branch conditions are under test.
struct Conditions : ::testing::Test {
  RecordingDriver wizard{{"Page", "Sub"}};
  ConditionalSteps* sub = wizard.root.Add("Page", QString())->SubSteps();
};

TEST_F(Conditions, AddNumbersUpdatesAndLooksUpWithoutCase) {
  // Without the last argument a condition is not required.
  ConditionalStep* first = sub->Add("optType(0)", ccEQUAL, true);
  ConditionalStep* second = sub->Add("optType(1)", ccNOTEQUAL, 3, true);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(second->Index(), 2);
  EXPECT_FALSE(first->Required());
  EXPECT_TRUE(second->Required());
  EXPECT_EQ(first->Steps()->ParentSteps(), &wizard.root);

  // The branch gets a step so the update below can be shown to keep it.
  first->Steps()->Add("Sub", QString());
  first->setDone(true);
  EXPECT_EQ(sub->Add("OPTTYPE(0)", ccCONTAINS, "abc", true), first);  // updates the first one
  EXPECT_EQ(first->Name(), "optType(0)");
  EXPECT_EQ(first->Compare(), int(ccCONTAINS));
  EXPECT_EQ(first->ComparedTo(), QVariant("abc"));
  EXPECT_TRUE(first->Required());
  EXPECT_TRUE(first->Done());  // kept, like Index and the nested steps
  EXPECT_EQ(first->Steps()->Count(), 1);

  EXPECT_EQ(sub->Item("opttype(1)"), second);
  EXPECT_EQ(sub->Item(3), nullptr);
  sub->Remove("none");
  // An unknown name and position 0 remove nothing, so only the removal of the first condition
  // counts.
  sub->Remove(0);
  sub->Remove("OptType(0)");
  EXPECT_EQ(sub->Count(), 1);
  // Once the first is gone, Item(1) reaches the second, whose own Index is 2.
  EXPECT_EQ(sub->Item(1), second);
  sub->Clear();
  EXPECT_EQ(sub->Add("x", ccEQUAL, 1)->Index(), 1);
}

TEST_F(Conditions, RequirementsWithTheDefaultsAreAlwaysMet) {
  EXPECT_TRUE(sub->RequirementsMet());
  EXPECT_EQ(sub->RequireMentsMessage(), "");
  sub->Add("a", ccEQUAL, 1);
  EXPECT_TRUE(sub->RequirementsMet());
}

// With no conditions, any percentage above zero fails, and no sentence is made because no number
// is set.
TEST_F(Conditions, APercentageAboveZeroIsNeverMetWithoutConditions) {
  sub->setPercentRequired(0.5);
  EXPECT_FALSE(sub->RequirementsMet());
  EXPECT_EQ(sub->RequireMentsMessage(), "");
}

TEST_F(Conditions, TheNumberRequiredIsAtMostTheCount) {
  ConditionalStep* a = sub->Add("a", ccEQUAL, 1);
  ConditionalStep* b = sub->Add("b", ccEQUAL, 1);
  // 5 is cut to the 2 conditions present, as the message shows.
  sub->setNumberRequired(5);
  a->Steps()->Add("Sub", QString());
  b->Steps()->Add("Sub", QString());
  EXPECT_FALSE(sub->RequirementsMet());
  EXPECT_EQ(sub->RequireMentsMessage(), "You must select at least 2 option(s) to continue.");
  a->setDone(true);
  EXPECT_FALSE(sub->RequirementsMet());
  b->setDone(true);
  EXPECT_TRUE(sub->RequirementsMet());
  // The sentence stays while the number is above 0, reached or not.
  EXPECT_EQ(sub->RequireMentsMessage(), "You must select at least 2 option(s) to continue.");
}

TEST_F(Conditions, ThePercentageCountsDoneConditions) {
  ConditionalStep* a = sub->Add("a", ccEQUAL, 1);
  sub->Add("b", ccEQUAL, 1);
  sub->Add("c", ccEQUAL, 1);
  a->Steps()->Add("Sub", QString());
  // One of three done is 33.33 percent, which meets 33.3 but not 34.
  sub->setPercentRequired(33.3);
  EXPECT_FALSE(sub->RequirementsMet());
  a->setDone(true);
  EXPECT_TRUE(sub->RequirementsMet());
  sub->setPercentRequired(34);
  EXPECT_FALSE(sub->RequirementsMet());
}

TEST_F(Conditions, TheMessageListsRequiredConditionsNotDone) {
  ConditionalStep* a = sub->Add("a", ccEQUAL, 1, true);
  ConditionalStep* b = sub->Add("b", ccEQUAL, 1, true);
  ConditionalStep* c = sub->Add("c", ccEQUAL, 1, true);
  a->setRequiredMessage("A");
  b->setRequiredMessage("B");
  c->setRequiredMessage("C");
  c->Steps()->Add("Sub", QString());
  c->setDone(true);
  sub->setNumberRequired(1);
  // The number is met by c, but the required a and b are not done. Their texts come first, each
  // ended by \r, then a blank line and the sentence.
  EXPECT_FALSE(sub->RequirementsMet());  // a required one is not done, though one is
  EXPECT_EQ(sub->RequireMentsMessage(),
            "A\rB\r\rYou must select at least 1 option(s) to continue.");

  a->setRequiredMessage("  ");  // a text of spaces only counts as empty before the next one
  EXPECT_EQ(sub->RequireMentsMessage(), "  B\r\rYou must select at least 1 option(s) to continue.");
}

TEST_F(Conditions, ShowRequiredMessageUsesTheExclamationIcon) {
  ConditionalStep* a = sub->Add("a", ccEQUAL, 1, true);
  a->setRequiredMessage("Choose one.");
  a->ShowRequiredMessage();
  EXPECT_EQ(wizard.messages, QStringList({"Choose one."}));
  EXPECT_EQ(wizard.icons, QList<MessageIcon>({miExclamation}));
}

// Clearing the outer condition reaches a condition two levels down, through the branch's step.
TEST_F(Conditions, SettingDoneFalseClearsTheTreeBelow) {
  ConditionalStep* a = sub->Add("a", ccEQUAL, 1);
  WizardStep* inner = a->Steps()->Add("Sub", QString());
  ConditionalStep* deeper = inner->SubSteps()->Add("d", ccEQUAL, 1);
  deeper->Steps()->Add("Page", QString());
  deeper->setDone(true);
  a->setDone(false);
  EXPECT_FALSE(deeper->Done());
}

}  // namespace
}  // namespace panelory::test
