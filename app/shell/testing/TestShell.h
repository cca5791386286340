#pragma once

#include "app/shell/ShellContext.h"
#include "app/shell/testing/FakeLinkClient.h"
#include "testsupport/QtPrinters.h"
#include "app/shell/testing/ScriptedDialogs.h"

namespace vorlane::shelltest {

// A ShellContext as a test needs it: the model's process objects made and the lookup lists
// filled, the application folder and its temporary paths set (folders not made), questions and
// notices answered by ScriptedDialogs, and link-server handles made by a FakeLinkServer. There is
// no database manager until the test calls context.CreateIOManager().
//
//   vorlane::shelltest::TestShell shell;
//   shell.dialogs->answers << 1;                         // the next question: OK
//   shell.linkServer.queueResponse(kordocs::rtINV, xml); // the next invoice request's answer
//   auto client = shell.context.NewLinkClient();         // a FakeLinkClient
class TestShell {
 public:
  explicit TestShell(const QString& BaseName = QStringLiteral("vorlane"));

  FakeLinkServer linkServer;  // before the context: it outlives every handle the context made
  ShellContext context;
  ScriptedDialogs* dialogs;   // owned by context.app()
};

}  // namespace vorlane::shelltest
