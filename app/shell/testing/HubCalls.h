#pragma once

#include <QStringList>

namespace vorlane {
class MsgInterface;
}

namespace vorlane::shelltest {

// Writes down, in Calls, every menu signal the hub raises, as the results window tests read them:
// "PrinterIcon1", "InvoiceMenu0", "POMenu1", "SOMenu0", "CreditMemoMenu1", "ToPrintOff",
// "PopUp(Number, Text)" and "RequestType(Type, 0 or 1, \"AllRequests\", OwnerID)". Calls must
// outlive the hub's signals.
void RecordHubCalls(MsgInterface& Hub, QStringList& Calls);

// A query response as the link server hands it on: the "<Name>QueryRs" of one request, status
// OK, holding Records (record texts).
QString QueryResponse(const QString& Name, const QString& Records);

}  // namespace vorlane::shelltest
