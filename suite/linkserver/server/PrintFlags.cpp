#include "suite/linkserver/server/PrintFlags.h"

#include <QSet>

#include "suite/linkserver/core/RequestBuilder.h"
#include "suite/linkserver/core/ServerContext.h"
#include "suite/linkserver/core/Session.h"

namespace korqbcom {

using platform::xml::Document;
using platform::xml::Node;

namespace {

const QString kClass = QStringLiteral("frmQBRP");
const QString kMember = QStringLiteral("SetToPrint");
const QString kMessageSet = QStringLiteral("//QBXML/QBXMLMsgsRq");

// Selects every node on `path`, removes them all from their parents and returns the first.
Node ExtractNodes(Document& doc, const QString& path) {
  platform::xml::NodeList nodes = doc.node().selectNodes(path);
  const Node first = nodes.at(0);
  nodes.removeAll();
  return first;
}

void setChildText(const Node& parent, const QString& path, const QString& value) {
  Node target = parent.childByPath(path);
  if (!target.isNull()) target.setText(value);
}

// "Credit Memo" for "CreditMemo".
QString spacedName(const QString& name) {
  QString spaced;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (i > 0 && name[i].isUpper() && name[i - 1].isLower()) spaced += QLatin1Char(' ');
    spaced += name[i];
  }
  return spaced;
}

}  // namespace

// What one call works with: its entries, the two documents and the two detached templates.
struct PrintFlags::Batch {
  kordocs::RequestTypes type;
  bool fast;
  int askingHandle;
  ToBePrinteds entries;
  QSet<int> confirmed;  // Index of each entry the accounting program confirmed
  QSet<int> explained;  // Index of each entry whose log entry says why it was not changed
  Document queryDoc;
  Document modDoc;
  Node txnTemplate;  // the query's TxnID element
  Node modTemplate;  // the whole modify request element
  QString queryName;
  QString modName;
  QString actionName;
  std::vector<ToBePrinteds::Record> chunk;
};

QString PrintFlags::SetToPrint(const PrintBatch& asked) {
  kordocs::EnumStrings& vocabulary = context_.ServerEnumStrings();
  const QString enableText = asked.Enable ? QStringLiteral("true") : QStringLiteral("false");
  const AskingHandleScope asking(session_, asked.AskingHandle);
  if (session_.BatchReopened()) session_.CloseQB();
  session_.OpenQB(asked.FileName, true);

  Batch batch;
  batch.type = static_cast<kordocs::RequestTypes>(asked.RequestType);
  batch.fast = asked.Fast;
  batch.askingHandle = asked.AskingHandle;
  for (const QString& entry : asked.TransactionIDs.split(QLatin1Char(','))) {
    const QStringList fields = entry.split(QLatin1Char('\t'));
    if (fields.size() < 3 || fields.at(0).trimmed().isEmpty()) continue;
    if (!batch.entries.Add(asked.RequestType, fields.at(2), fields.at(0), fields.at(1),
                           enableText)) {
      context_.LogError(QueueOverflowError, QueueOverflowText, kClass, kMember, nullptr,
                        asked.AskingHandle);
      break;
    }
  }
  const kordocs::ModCodes modCode = vocabulary.GetMod(batch.type);
  QString unsent;  // why the entries nothing was sent for were not changed
  bool loaded = false;
  if (!session_.HasSession()) {
    unsent = QStringLiteral("no session with the company file could be opened");
  } else if (modCode == kordocs::modNONE) {
    unsent = QStringLiteral("print flags cannot be changed in qbXML version %1")
                 .arg(vocabulary.Version());
  } else {
    unsent = QStringLiteral("the request templates could not be read");
    batch.queryDoc = Document::parse(
        context_.ServerDocuments().RequestXML(vocabulary.GetCode(batch.type), kordocs::CallerCode));
    batch.modDoc = Document::parse(context_.ServerDocuments().ModXML(modCode, kordocs::CallerCode));
    loaded = !batch.queryDoc.isNull() && !batch.modDoc.isNull();
  }

  if (loaded) {
    batch.queryName = vocabulary.QueryName(batch.type);
    batch.modName = vocabulary.ModName(batch.type);
    batch.actionName = vocabulary.ActionName(batch.type, kordocs::atMOD) + QLatin1Char('/');
    ClearTemplateValues(batch.queryDoc);
    batch.txnTemplate = ExtractNodes(
        batch.queryDoc, kMessageSet + '/' + batch.queryName + QStringLiteral("/TxnID"));
    ClearTemplateValues(batch.modDoc);
    batch.modTemplate = ExtractNodes(batch.modDoc, kMessageSet + '/' + batch.modName);
    const Node queryRequest =
        batch.queryDoc.node().selectSingleNode(kMessageSet + '/' + batch.queryName);
    Node messageSet = batch.modDoc.node().selectSingleNode(kMessageSet);
    if (batch.txnTemplate.isNull() || batch.modTemplate.isNull() || queryRequest.isNull() ||
        messageSet.isNull())
      loaded = false;
    else  // one refused modify (an unknown or out-of-date row) must not stop the rest of its chunk
      messageSet.setAttribute(QStringLiteral("onError"), QStringLiteral("continueOnError"));
  }

  bool failed = false;
  const std::vector<ToBePrinteds::Record> all = batch.entries.NewEnum();
  if (loaded) {
    unsent = QStringLiteral("the batch stopped at an error logged before this entry");
    for (size_t i = 0; i < all.size() && !failed; ++i) {
      batch.chunk.push_back(all[i]);
      if (static_cast<int>(batch.chunk.size()) >= asked.Block || i + 1 == all.size())
        failed = !SendPrintBatch(batch);
    }
  }

  QStringList result;
  for (const ToBePrinteds::Record& entry : all) {
    if (batch.confirmed.contains(entry->Index()))
      result << entry->Key() + QLatin1Char('\t') + entry->Enable() + QLatin1Char('\t') +
                    entry->EditSequence();
    else if (failed || !loaded)
      logUnchanged(batch, *entry, 0, unsent);
    else
      logUnchanged(batch, *entry, 0, QStringLiteral("the accounting program did not confirm it"));
  }
  // After a failure the session stays open: the next batch, show or print closes or borrows it.
  if (!failed) session_.CloseQB();
  return result.join(QLatin1Char(','));
}

// Sends one chunk: in the careful mode a query for the chunk's current edit sequences first, then
// one modify request for each transaction to change. False, after logging, when the accounting
// program fails a request or its answer cannot be read.
bool PrintFlags::SendPrintBatch(Batch& batch) {
  const std::vector<ToBePrinteds::Record> chunk = std::move(batch.chunk);
  batch.chunk.clear();
  Node messageSet = batch.modDoc.node().selectSingleNode(kMessageSet);
  // The entries in the order of their modify requests: the accounting program answers each
  // request in that order.
  std::vector<ToBePrinteds::Record> modified;
  const auto addModify = [&](const ToBePrinteds::Record& record) {
    const ToBePrinted& entry = *record;
    modified.push_back(record);
    Node modify = batch.modTemplate.cloneNode(true);
    if (batch.fast) modify.setAttribute(QStringLiteral("requestID"), entry.Key());
    setChildText(modify, batch.actionName + QStringLiteral("TxnID"), entry.TransactionID());
    setChildText(modify, batch.actionName + QStringLiteral("EditSequence"), entry.EditSequence());
    setChildText(modify, batch.actionName + QStringLiteral("IsToBePrinted"), entry.Enable());
    messageSet.appendChild(modify);
  };
  const auto send = [&](Document& doc, Document& answer) {
    PruneEmptyElements(doc);
    QString response;
    const platform::requestprocessor::Result result =
        session_.Processor()->ProcessRequest(session_.Ticket(), doc.xml(), response);
    if (!result.ok()) {
      context_.LogError(result.hresult, result.description, kClass, kMember, nullptr,
                        batch.askingHandle);
      return false;
    }
    QString error;
    answer = Document::parse(response, &error);
    if (answer.isNull()) {
      context_.LogError(kordocs::heUNEXPECTED, error, kClass, kMember, nullptr,
                        batch.askingHandle);
      return false;
    }
    return true;
  };

  const QString returnName = context_.ServerEnumStrings().ReturnName(batch.type);
  if (batch.fast) {
    for (const ToBePrinteds::Record& entry : chunk) addModify(entry);
  } else {
    Node queryRequest = batch.queryDoc.node().selectSingleNode(kMessageSet + '/' + batch.queryName);
    for (const ToBePrinteds::Record& entry : chunk) {
      Node txnId = batch.txnTemplate.cloneNode(true);
      txnId.setText(entry->TransactionID());
      queryRequest.appendChild(txnId);
    }
    Document answer;
    const bool answered = send(batch.queryDoc, answer);
    ExtractNodes(batch.queryDoc, kMessageSet + '/' + batch.queryName + QStringLiteral("/TxnID"));
    if (!answered) return false;
    for (const Node& record : answer.node().getElementsByTagName(returnName)) {
      const ToBePrinteds::Record entry =
          batch.entries.Item(record.childByPath(QStringLiteral("TxnID")).text());
      if (!entry) continue;  // not a transaction of this list
      entry->setEditSequence(record.childByPath(QStringLiteral("EditSequence")).text());
      entry->setRefNumber(record.childByPath(QStringLiteral("RefNumber")).text());
      addModify(entry);
    }
    // What the query did not return is not in the company file (deleted since it was listed).
    const Node status = answer.node().selectSingleNode(
        QStringLiteral("//") + context_.ServerEnumStrings().ResponseName(batch.type));
    const int number = status.isNull() ? 0 : status.attribute(QStringLiteral("statusCode")).toInt();
    QSet<int> found;
    for (const ToBePrinteds::Record& entry : modified) found.insert(entry->Index());
    for (const ToBePrinteds::Record& entry : chunk)
      if (!found.contains(entry->Index()))
        logUnchanged(batch, *entry, number, QStringLiteral("it is not in the company file"));
  }
  // A modify request with nothing to modify is never sent.
  if (modified.empty()) return true;

  Document answer;
  const bool answered = send(batch.modDoc, answer);
  ExtractNodes(batch.modDoc, kMessageSet + '/' + batch.modName);
  if (!answered) return false;
  const QString responseName =
      context_.ServerEnumStrings().ResponseName(batch.type, kordocs::atMOD);
  size_t position = 0;
  for (const Node& response : answer.node().getElementsByTagName(responseName)) {
    const size_t request = position++;
    if (response.attribute(QStringLiteral("statusCode")) != QLatin1String("0")) {
      // Refused, such as for an edit sequence that is out of date: the entry is left out.
      if (request < modified.size())
        logUnchanged(batch, *modified[request],
                     response.attribute(QStringLiteral("statusCode")).toInt(),
                     response.attribute(QStringLiteral("statusMessage")));
      continue;
    }
    const Node record = response.childByPath(returnName);
    const ToBePrinteds::Record entry =
        batch.entries.Item(record.childByPath(QStringLiteral("TxnID")).text());
    if (!entry) continue;
    entry->setEnable(record.childByPath(QStringLiteral("IsToBePrinted")).text());
    entry->setEditSequence(record.childByPath(QStringLiteral("EditSequence")).text());
    batch.confirmed.insert(entry->Index());
  }
  return true;
}

void PrintFlags::logUnchanged(Batch& batch, const ToBePrinted& entry, int number,
                              const QString& reason) {
  if (batch.explained.contains(entry.Index()) || batch.confirmed.contains(entry.Index())) return;
  batch.explained.insert(entry.Index());
  const QString kind = spacedName(context_.ServerEnumStrings().RequestName(batch.type));
  const QString record = entry.RefNumber().isEmpty()
                             ? QStringLiteral("%1 with ID %2").arg(kind, entry.TransactionID())
                             : QStringLiteral("%1 %2").arg(kind, entry.RefNumber());
  const QString why = reason.endsWith(QLatin1Char('.')) ? reason : reason + QLatin1Char('.');
  context_.LogError(number,
                    QStringLiteral("The print flag of %1 was not changed: %2").arg(record, why),
                    kClass, kMember, nullptr, batch.askingHandle);
}

}  // namespace korqbcom
