// Pictures of the shell's windows for a person to look at; written to the build's screenshots
// folder, never compared.

#include "app/shell/BusyPane.h"
#include "app/shell/frmDialog.h"
#include "app/shell/frmMsg.h"
#include "app/shell/frmPopUp.h"
#include "app/shell/frmSplash.h"
#include "platform/help/HelpService.h"
#include "platform/widgets/JoinedButton.h"
#include "testsupport/Screenshots.h"

#include <QDir>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorlane;

using vorlane::test::showAndSaveScreenshot;

// Each window is set up as it would appear in use, then shown and saved under the given name.
TEST(Screenshots, ShellDialogsAndBusyPane) {
  frmDialog notice;
  notice.setWindowTitle("Export Search Results");
  notice.setMessage("Activate the Search Results window, by clicking on it, so Vorlane can tell "
                    "which window to use for the Export.");
  showAndSaveScreenshot(notice, "frmDialog-notice");

  frmDialog question;
  // Two extra buttons make it a question, and their captions are then set to Yes and No.
  question.setAdditionalButtons(2);
  question.setWindowTitle("Reset Vorlane Database");
  question.setMessage("Resetting your Vorlane database will remove all default, user-defined "
                      "column headings.  The application defaults will be used instead.\rAre you "
                      "sure you need to reset the Vorlane database?");
  question.cmdCancel()->setCaption("No");
  question.cmdOk()->setCaption("Yes");
  showAndSaveScreenshot(question, "frmDialog-question");

  frmPopUp popUp("Vorlane 2004");
  popUp.setMessage("Could not start QuickBooks.");
  popUp.setSolution("Make sure QuickBooks is installed and a company file is open.\r\nThen run "
                    "the search again.");
  showAndSaveScreenshot(popUp, "frmPopUp");

  frmMsg wait;
  wait.setWindowTitle("Set All Invoices Listed To Print");
  wait.setMessage("Please wait, while Vorlane processes your request.  This may take a few "
                  "minutes.");
  showAndSaveScreenshot(wait, "frmMsg");

  frmSplash splash([] {});
  // The splash lives on the stack, so Qt must not delete it when it closes.
  splash.setAttribute(Qt::WA_DeleteOnClose, false);
  // Its check timer is stopped so it cannot act on the splash while the picture is taken.
  splash.tmrCheck()->stop();
  showAndSaveScreenshot(splash, "frmSplash");

  platform::help::HelpService help("Vorlane 2004");
  // The same help window is pictured twice, first at context 10009 and then at the contents topic,
  // and each picture is saved under its own name.
  help.ShowContext(10009);
  showAndSaveScreenshot(*help.window(), "help-10009");
  help.ShowTopic();
  showAndSaveScreenshot(*help.window(), "help-contents");

  BusyPane pane;
  pane.setCaption("Processing search request, please wait ...");
  // Two ticks move the busy indicator on from its starting state before the picture.
  pane.Tick();
  pane.Tick();
  showAndSaveScreenshot(pane, "BusyPane");
}
