/*
 * Checks that the message hub turns each of its calls into a signal raised at once with the
 * arguments given, and that its grouped calls raise a fixed sequence. A helper connects a logging
 * lambda to every signal, so each test compares the whole ordered log with one expected list. A
 * signal that has no listener must go unnoticed. The print-flag helper must raise one menu signal
 * for each known modify code and nothing for the others.
 */
#include "app/shell/MsgInterface.h"

#include <QStringList>

#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>

using vorlane::MsgInterface;

namespace {

// Every signal of the hub, written down as it arrives.
QStringList* record(MsgInterface& hub) {
  // The caller owns the list, and each test hands it to a unique_ptr at once.
  auto* log = new QStringList;
  auto on = [&hub](auto signal, auto text) {
    // The hub is the context object and the connection is direct, so each lambda runs inside the
    // emit and the log is complete as soon as the hub's method returns.
    QObject::connect(&hub, signal, &hub, text, Qt::DirectConnection);
  };
  on(&MsgInterface::PopUp, [log](int n, const QString& m) { *log << QString("PopUp %1 %2").arg(n).arg(m); });
  on(&MsgInterface::ContextualHelp, [log](int id) { *log << QString("ContextualHelp %1").arg(id); });
  // QString::arg has no bool overload, so the bool lambdas log 1 or 0, as in "PrinterIcon 1".
  on(&MsgInterface::PrinterIcon, [log](bool e) { *log << QString("PrinterIcon %1").arg(e); });
  on(&MsgInterface::InvoiceMenu, [log](bool e) { *log << QString("InvoiceMenu %1").arg(e); });
  on(&MsgInterface::POMenu, [log](bool e) { *log << QString("POMenu %1").arg(e); });
  on(&MsgInterface::SOMenu, [log](bool e) { *log << QString("SOMenu %1").arg(e); });
  on(&MsgInterface::CreditMemoMenu, [log](bool e) { *log << QString("CreditMemoMenu %1").arg(e); });
  on(&MsgInterface::ToPrintOff, [log] { *log << "ToPrintOff"; });
  on(&MsgInterface::RequestTypeNotification, [log](int t, bool on, const QString& all, int owner) {
    *log << QString("RequestTypeNotification %1 %2 [%3] %4").arg(t).arg(on).arg(all).arg(owner);
  });
  on(&MsgInterface::ArrangeWindows, [log] { *log << "ArrangeWindows"; });
  return log;
}

}  // namespace

// Arrange is called first and comes out first as ArrangeWindows, so the log order shows that each
// signal is raised before the next call starts.
TEST(MsgInterface, EachMethodRaisesItsEventWithItsArgumentsAtOnce) {
  MsgInterface hub;
  std::unique_ptr<QStringList> log(record(hub));
  hub.Arrange();
  hub.ShowPopUp(-2147024770, "gone");
  hub.ShowContextHelp(10009);
  hub.SetPrinterIcon(true);
  hub.SetInvoiceMenu(true);
  hub.SetPOMenu(false);
  hub.SetSOMenu(true);
  hub.SetCreditMemoMenu(true);
  hub.SetToPrintOff();
  hub.SendRequestTypeNotification(9, true, "4,11", 3);
  EXPECT_EQ(*log, QStringList({"ArrangeWindows", "PopUp -2147024770 gone", "ContextualHelp 10009",
                               "PrinterIcon 1", "InvoiceMenu 1", "POMenu 0", "SOMenu 1",
                               "CreditMemoMenu 1", "ToPrintOff",
                               "RequestTypeNotification 9 1 [4,11] 3"}));
}

TEST(MsgInterface, AllOffSwitchesEverythingOffInOrderWithoutToPrintOff) {
  MsgInterface hub;
  std::unique_ptr<QStringList> log(record(hub));
  // Five menu and icon signals with false come first, then a request-type notice with zero, false,
  // an empty list and owner zero; neither ToPrintOff nor ArrangeWindows appears.
  hub.AllOff();
  EXPECT_EQ(*log, QStringList({"PrinterIcon 0", "InvoiceMenu 0", "POMenu 0", "SOMenu 0",
                               "CreditMemoMenu 0", "RequestTypeNotification 0 0 [] 0"}));
}

TEST(MsgInterface, WithoutAListenerNothingHappens) {
  MsgInterface hub;
  // No connection exists here, so the emits have no receiver; the test passes if nothing goes
  // wrong.
  hub.AllOff();
  hub.ShowPopUp(1, "x");
  SUCCEED();
}

TEST(MsgInterface, ThePrintFlagMenuOfEachModifyCode) {
  MsgInterface hub;
  std::unique_ptr<QStringList> log(record(hub));
  // Thirteen codes, from -1 to 11, yield ten log lines, because -1, 0 and 11 raise nothing.
  for (int code = -1; code <= 11; ++code) vorlane::SetPrintFlagMenu(hub, code);
  // 1 to 10: invoice 2.1 and 3.0, purchase order 2.1 and 3.0, credit memo, sales order, then the
  // four Canadian codes; none for 0 and unknown codes.
  EXPECT_EQ(*log, QStringList({"InvoiceMenu 1", "InvoiceMenu 1", "POMenu 1", "POMenu 1",
                               "CreditMemoMenu 1", "SOMenu 1", "InvoiceMenu 1", "POMenu 1",
                               "CreditMemoMenu 1", "SOMenu 1"}));
}
