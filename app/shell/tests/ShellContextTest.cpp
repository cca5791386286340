/*
 * Checks the shell context that owns the hub, the settings, the database manager and the factory
 * for link-server handles, using both the real link server and the scripted fake of the test
 * shell. The fake queues messages and answers for each request type and plays them back when a
 * request is added, either at once or on deliverPending, and it records every call it gets. Its
 * server object lists each handle made as a guarded pointer, which turns null when that handle is
 * released. A scripted save dialog is checked the same way, and the last test follows the handle
 * the context may keep between searches until shut down.
 */
#include "app/database/IOManager.h"
#include "app/model/TCObject.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/ShellContext.h"
#include "app/shell/Startup.h"
#include "app/shell/frmDialog.h"
#include "app/shell/testing/ScriptedSaveFileDialog.h"
#include "app/shell/testing/TestShell.h"
#include "platform/settings/Settings.h"
#include "testsupport/Eventually.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vorlane;
using vorlane::shelltest::FakeLinkClient;

TEST(ShellContext, MadeWithRealDialogsHubAndSettings) {
  ShellContext context("shellcontexttest");
  EXPECT_NE(dynamic_cast<ShellDialogs*>(context.app().dialogs()), nullptr);
  EXPECT_NE(context.msgInterface(), nullptr);
  // The database manager is absent until CreateIOManager and absent again after ReleaseIOManager.
  EXPECT_EQ(context.ioManager(), nullptr);
  EXPECT_TRUE(context.settings().fileName().endsWith("shellcontexttest.ini"));
  EXPECT_EQ(ShellContext::Title(), "Vorlane 2004");
  context.ReleaseMsgInterface();
  EXPECT_EQ(context.msgInterface(), nullptr);
  context.CreateIOManager();
  EXPECT_NE(context.ioManager(), nullptr);
  context.ReleaseIOManager();
  EXPECT_EQ(context.ioManager(), nullptr);
}

TEST(TestShell, FakeHandlesRecordCallsAndAnswerAtOnce) {
  shelltest::TestShell shell;
  EXPECT_EQ(shell.context.app().operatorList()->Count(), 15);
  // The messages are queued for rtINV, which logs as 11; the response is queued without a version
  // and comes back with 3.0.
  shell.linkServer.queueMessage(kordocs::rtINV, "Requesting records ...", false);
  shell.linkServer.queueResponse(kordocs::rtINV, "<QBXML/>", "InvoiceQueryRq");

  std::unique_ptr<LinkClient> client = shell.context.NewLinkClient();
  ASSERT_EQ(shell.linkServer.last(), client.get());
  // The first owner number handed out is 1, which the fake records as setOwnerID(1).
  client->setOwnerID(shell.context.app().NextOwnerID());
  QStringList events;
  QObject::connect(client.get(), &LinkClient::Message,
                   [&](kordocs::RequestTypes t, const QString& text, bool done, const QString&) {
                     events << QString("Message %1 %2 %3").arg(int(t)).arg(text).arg(done);
                   });
  QObject::connect(client.get(), &LinkClient::Response,
                   [&](kordocs::RequestTypes t, const QString& xml, const QString& name,
                       const QString& version) {
                     events << QString("Response %1 %2 %3 %4").arg(int(t)).arg(xml, name, version);
                   });
  // With answers delivered at once, all three events arrive inside AddRequest: a submitted notice
  // ahead of the queued message, then the queued response.
  client->AddRequest(0, 0, kordocs::dfNONE, 0, "<rq/>", "InvoiceQueryRq", "", kordocs::rtINV);
  EXPECT_EQ(events, QStringList({"Message 11 Submitted search request, please wait ... 0",
                                 "Message 11 Requesting records ... 0",
                                 "Response 11 <QBXML/> InvoiceQueryRq 3.0"}));
  auto* fake = shell.linkServer.last();
  EXPECT_EQ(fake->calls, QStringList({"setOwnerID(1)", "AddRequest(11, InvoiceQueryRq)"}));
  ASSERT_EQ(fake->requests.size(), 1);
  EXPECT_EQ(fake->requests.first().XMLString, "<rq/>");

  // Shared server state: the log setting is the same for every handle.
  client->setUseErrorLog(true);
  // The second handle reads the flag that was set through the first one.
  EXPECT_TRUE(shell.context.NewLinkClient()->UseErrorLog());
  EXPECT_EQ(shell.linkServer.clients.size(), 2);
  EXPECT_TRUE(shell.linkServer.clients.at(1).isNull());  // released at the end of the statement
}

TEST(TestShell, HeldBackAnswersComeOnDeliverAndAHandleMayGoInItsOwnEvent) {
  shelltest::TestShell shell;
  // Answers now wait until deliverPending is called on the fake handle.
  shell.linkServer.deliverAtOnce = false;
  shell.linkServer.queueResponse(kordocs::rtBILL, "<a/>");
  shell.linkServer.queueResponse(kordocs::rtBILL, "<b/>");
  std::unique_ptr<LinkClient> client = shell.context.NewLinkClient();
  int responses = 0;
  QObject::connect(client.get(), &LinkClient::Response, [&] {
    ++responses;
    client.reset();  // released inside its own event: the second answer is not raised
  });
  client->AddRequest(0, 0, kordocs::dfNONE, 0, "", "", "", kordocs::rtBILL);
  EXPECT_EQ(responses, 0);
  // Delivery stops once the handle is gone, so only one response is counted and the server no
  // longer has a live last handle.
  shell.linkServer.last()->deliverPending();
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(shell.linkServer.last(), nullptr);
}

TEST(ScriptedSaveFileDialog, RecordsWhatItWasSetToAndPlaysTheChoices) {
  shelltest::ScriptedSaveFileDialog dialog;
  dialog.setDialogTitle("Export List As ...");
  dialog.setFilter("Comma Separated Files (*.csv)|*.csv|Tab Delimited Text Files (*.txt)|*.txt");
  dialog.setFileName("/tmp/Invoices List");
  // Two answers are scripted, an accept with this file and filter index and then a cancel, and
  // each ShowSave plays the next one.
  dialog.Choose("/tmp/out.txt", 2);
  dialog.Cancel();
  EXPECT_TRUE(dialog.ShowSave());
  EXPECT_EQ(dialog.FileName(), "/tmp/out.txt");
  EXPECT_EQ(dialog.FilterIndex(), 2);
  EXPECT_FALSE(dialog.ShowSave());
  // A cancelled show leaves the file name from the last accepted one.
  EXPECT_EQ(dialog.FileName(), "/tmp/out.txt");
  EXPECT_FALSE(dialog.ShowSave());  // nothing scripted: cancelled
  // shown holds the settings at each of the three shows: the first has the initial name, and the
  // second already has the filter index from the first answer.
  ASSERT_EQ(dialog.shown.size(), 3);
  EXPECT_EQ(dialog.shown.first().FileName, "/tmp/Invoices List");
  EXPECT_EQ(dialog.shown.at(1).FilterIndex, 2);
}

TEST(ShellContext, TheRealHandlePassesCallsAndEventsThrough) {
  ShellContext context("realclienttest");  // the link server runs in this test's own folders
  std::unique_ptr<LinkClient> client = context.NewLinkClient();
  ASSERT_NE(client, nullptr);
  client->setOwnerID(7);
  EXPECT_EQ(client->OwnerID(), 7);
  // A number of 0 means the handle was made without error; otherwise the description is printed.
  EXPECT_EQ(client->LastError().Number, 0) << client->LastError().Description.toStdString();
  EXPECT_TRUE(client->LogFile().endsWith("korqbcomv.log"));
  client->setUseErrorLog(true);
  EXPECT_TRUE(context.NewLinkClient()->UseErrorLog());
  // Set back to false, since every handle reads the same shared setting.
  client->setUseErrorLog(false);

  QStringList messages;
  QObject::connect(client.get(), &LinkClient::Message,
                   [&](kordocs::RequestTypes, const QString& text, bool, const QString&) {
                     messages << text;
                   });
  client->AddRequest(0, 0, kordocs::dfNONE, 10, QString(), "InvoiceQueryRq", QString(),
                     kordocs::rtINV);
  // The real server answers on its own schedule, so the test waits for the first message instead
  // of checking at once.
  ASSERT_EVENTUALLY(!messages.isEmpty());
  EXPECT_EQ(messages.first(), "Submitted search request, please wait ...");
}

TEST(ShellContext, AKeptHandleHoldsTheLinkServerBetweenSearchesUntilShutDown) {
  shelltest::TestShell shell;
  QList<QPointer<FakeLinkClient>>& made = shell.linkServer.clients;

  shell.context.NewLinkClient();  // not kept by default: released at once, the server may end
  // Only one handle is made while keeping is off.
  ASSERT_EQ(made.size(), 1);
  EXPECT_TRUE(made.at(0).isNull());

  shell.context.setKeepLinkServer(true);
  // With keeping on, the first request makes two handles: entry 1 goes to the caller and entry 2
  // is held by the context.
  std::unique_ptr<LinkClient> first = shell.context.NewLinkClient();
  ASSERT_EQ(made.size(), 3);  // the window's handle, then the one kept
  const QPointer<FakeLinkClient> kept = made.at(2);
  first.reset();
  // The kept handle is reused, so this call adds just one entry, the caller's temporary.
  shell.context.NewLinkClient();
  EXPECT_EQ(made.size(), 4) << "one handle is kept, however many windows come and go";
  ASSERT_FALSE(kept.isNull());

  // Whatever pop-up the kept handle takes reaches the user through the hub.
  QSignalSpy popUps(shell.context.msgInterface(), &MsgInterface::PopUp);
  // The number is passed on to the hub unchanged, as the first argument read back shows.
  kept->emitPopUp(-2147220472, "Could not start QuickBooks.");
  ASSERT_EQ(popUps.size(), 1);
  EXPECT_EQ(popUps.at(0).at(0).toInt(), -2147220472);

  // A kept handle whose server went away gives way to a new one.
  kept->lastError = {static_cast<int>(0x80010108u), "The link server has gone away."};
  shell.context.NewLinkClient();
  EXPECT_TRUE(kept.isNull());
  // The failed kept handle is released and the next request makes two handles again, the caller's
  // and a new kept one, so the list grows from 4 to 6 entries.
  ASSERT_EQ(made.size(), 6);
  ASSERT_FALSE(made.at(5).isNull());

  // Shutting down releases the handle the context kept.
  ShutDownSequence(shell.context, nullptr, {}).ShutDown();
  EXPECT_TRUE(made.at(5).isNull()) << "the server may end with the program";
}
