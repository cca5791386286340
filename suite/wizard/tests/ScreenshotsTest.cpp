// Pictures of the demo wizard in each panel for a person to look at; written to the build's
// screenshots folder, never compared.

#include "DemoWizard.h"

#include "panelory/WizardPanel.h"
#include "panelory/WizardPanel2.h"
#include "panelory/WizardPanel3.h"
#include "testsupport/Screenshots.h"

#include <QDir>

#include <gtest/gtest.h>

namespace panelory::test {
namespace {

template <typename Panel>
void saveDemo(const QString& name) {
  DemoWizard<Panel, ProtocolPage> w;
  w.panel.resize(530, 297);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.panel));
  w.click(korcom01::nbNEXT);
  w.choose->options[1]->click();
  EXPECT_TRUE(vorlane::test::saveScreenshot(w.panel, name + "-choose"));
  w.click(korcom01::nbNEXT);
  EXPECT_TRUE(vorlane::test::saveScreenshot(w.panel, name + "-branch"));
}

TEST(Screenshots, DemoWizardInEachPanel) {
  saveDemo<WizardPanel3>("WizardPanel3");
  saveDemo<WizardPanel>("WizardPanel");
  saveDemo<WizardPanel2>("WizardPanel2");
}

}  // namespace
}  // namespace panelory::test
