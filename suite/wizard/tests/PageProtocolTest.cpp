/*
 * Checks that the Page* helpers reach a page the same way whether it implements IWizardPage or
 * offers the same members by name, and that a widget of neither kind is left unchanged and gets
 * neutral answers.
 */
#include "TestPages.h"

#include "suite/wizard/PageProtocol.h"

#include <gtest/gtest.h>

namespace panelory::test {
namespace {

// The same calls reach a page through the interface and through its meta-object.
template <typename Page>
void expectTheProtocol() {
  QStringList log;
  Page page("Options", &log);
  page.addOptions("one", "two");
  // Set as a dynamic property so that PageHelpContextID has a number to return, which the last
  // check expects back.
  page.setProperty("HelpContextID", 10054);

  PageSetInformation(&page, "Do this");
  EXPECT_EQ(page.information, "Do this");
  EXPECT_TRUE(PageIsValid(&page));
  page.valid = false;
  EXPECT_FALSE(PageIsValid(&page));
  PageClickBack(&page);
  PageClickFinish(&page);
  // IsValid appears twice because each helper call reaches the page once, and the log keeps the
  // order of the calls.
  EXPECT_EQ(log, QStringList({"Information Options", "IsValid Options", "IsValid Options",
                              "ClickBack Options", "ClickFinish Options"}));
  const QList<QObject*> controls = PageWizardControls(&page);
  ASSERT_EQ(controls.size(), 2);
  EXPECT_EQ(controls[1], page.options[1]);
  EXPECT_EQ(PageHelpContextID(&page), 10054);
}

TEST(PageProtocol, AnInterfacePageAnswers) { expectTheProtocol<ProtocolPage>(); }

TEST(PageProtocol, AByNamePageAnswersTheSame) { expectTheProtocol<ByNamePage>(); }

TEST(PageProtocol, AWidgetThatIsNoPageIsSkipped) {
  QLabel label("plain");
  PageSetInformation(&label, "ignored");
  EXPECT_EQ(label.text(), "plain");
  EXPECT_FALSE(PageIsValid(&label));
  PageClickBack(&label);
  PageClickFinish(&label);
  EXPECT_TRUE(PageWizardControls(&label).isEmpty());
  EXPECT_EQ(PageHelpContextID(&label), 0);
  // A null object is accepted as well and answers not valid.
  EXPECT_FALSE(PageIsValid(nullptr));
}

}  // namespace
}  // namespace panelory::test
