/*
 * Test helpers for the hub. RecordHubCalls connects one lambda to each of eight MsgInterface
 * signals, and each lambda appends that signal's text form to the caller's list. QueryResponse
 * builds the text of a query response from a name and record text.
 */
#include "app/shell/testing/HubCalls.h"

#include "app/shell/MsgInterface.h"

namespace vorlane::shelltest {

void RecordHubCalls(MsgInterface& Hub, QStringList& Calls) {
  // The lambdas copy this pointer, not the list. The connections have no context object, so they
  // last as long as the hub does.
  QStringList* calls = &Calls;
  const auto note = [calls](const QString& call) { *calls << call; };
  // A flag becomes "1" or "0", so POMenu(true) is noted as "POMenu1".
  const auto flag = [](bool on) { return QString::number(on ? 1 : 0); };
  QObject::connect(&Hub, &MsgInterface::PrinterIcon,
                   [=](bool on) { note("PrinterIcon" + flag(on)); });
  QObject::connect(&Hub, &MsgInterface::InvoiceMenu,
                   [=](bool on) { note("InvoiceMenu" + flag(on)); });
  QObject::connect(&Hub, &MsgInterface::POMenu, [=](bool on) { note("POMenu" + flag(on)); });
  QObject::connect(&Hub, &MsgInterface::SOMenu, [=](bool on) { note("SOMenu" + flag(on)); });
  QObject::connect(&Hub, &MsgInterface::CreditMemoMenu,
                   [=](bool on) { note("CreditMemoMenu" + flag(on)); });
  QObject::connect(&Hub, &MsgInterface::ToPrintOff, [=] { note("ToPrintOff"); });
  QObject::connect(&Hub, &MsgInterface::PopUp, [=](int number, const QString& text) {
    note(QStringLiteral("PopUp(%1, %2)").arg(number).arg(text));
  });
  QObject::connect(&Hub, &MsgInterface::RequestTypeNotification,
                   [=](int type, bool on, const QString& all, int owner) {
                     // flag(on) and all fill %2 and %3 in one pass, so a % sign in the request
                     // list is kept as it is.
                     note(QStringLiteral("RequestType(%1, %2, \"%3\", %4)")
                              .arg(type)
                              .arg(flag(on), all)
                              .arg(owner));
                   });
}

QString QueryResponse(const QString& Name, const QString& Records) {
  // %1 appears in both the opening and the closing tag: Name "Invoice" gives InvoiceQueryRs twice,
  // with Records on its own line between them.
  return QStringLiteral(
             "<?xml version=\"1.0\" ?>\n<QBXML>\n<QBXMLMsgsRs>\n<%1QueryRs requestID=\"1\" "
             "statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">\n%2\n"
             "</%1QueryRs>\n</QBXMLMsgsRs>\n</QBXML>\n")
      .arg(Name, Records);
}

}  // namespace vorlane::shelltest
