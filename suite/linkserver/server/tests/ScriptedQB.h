/*
 * Fakes the accounting program's request processor for tests. ScriptedQB holds the invoice data
 * and the counters, and each processor made by factory() answers requests against that one shared
 * ScriptedQB. Host queries are answered from versions and are neither recorded nor counted. Every
 * other request is added to requests and counted in processed, and it can be made to fail at
 * failProcessRequestAt before any answer is built. Invoice queries and modify requests are
 * answered from invoices, and a successful modify updates the stored invoice, so later queries see
 * the new flag and edit sequence.
 */
#pragma once

#include <QMap>
#include <QStringList>

#include <memory>

#include "platform/requestprocessor/RequestProcessor.h"
#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/core/ServerContext.h"

namespace korqbcom::test {

// A small accounting program for the tests: invoices with an edit sequence and a print flag,
// answering the host query, invoice queries by TxnID and invoice modify requests; every other
// request gets an empty answer. It records the requests it gets and the sessions it opens.
struct ScriptedQB {
  // One invoice as the fake program stores it, keyed by TxnID in invoices. A modify is applied
  // only when its EditSequence equals editSequence.
  struct Invoice {
    QString editSequence;
    bool toBePrinted = false;
    // Sent back as RefNumber only when it is not empty.
    QString refNumber;
  };

  QStringList versions = {"2.0", "2.1", "3.0"};
  QMap<QString, Invoice> invoices;
  QStringList requests;  // every request but the host query
  int sessionsBegun = 0;
  int sessionsEnded = 0;
  // Compared with processed after processed is incremented, so the first counted request is number
  // 1 and the default 0 never fails a request.
  int failProcessRequestAt = 0;  // the n-th request (host queries not counted) fails
  QStringList inUse;             // invoices whose modify is refused: another user edits them
  int processed = 0;

  ProcessorFactory factory();

  // The elements of one request, as "Name" or "Name=text" for leaves, depth-first.
  static QStringList shape(const QString& request) {
    QStringList out;
    const platform::xml::Document doc = platform::xml::Document::parse(request);
    walk(doc.documentElement(), out);
    return out;
  }

 private:
  // Lists the node first, then its element children in order. A node with no element children
  // counts as a leaf and gets its text, and attributes are never included. For
  // <InvoiceQueryRq><TxnID>A-1</TxnID></InvoiceQueryRq> it gives InvoiceQueryRq, then TxnID=A-1.
  static void walk(const platform::xml::Node& node, QStringList& out) {
    bool leaf = true;
    for (platform::xml::Node child = node.firstChild(); !child.isNull();
         child = child.nextSibling())
      if (child.type() == platform::xml::ElementNode) leaf = false;
    out << (leaf ? node.name() + '=' + node.text() : node.name());
    for (platform::xml::Node child = node.firstChild(); !child.isNull();
         child = child.nextSibling())
      if (child.type() == platform::xml::ElementNode) walk(child, out);
  }
};

class ScriptedProcessor : public platform::requestprocessor::RequestProcessor {
 public:
  using Result = platform::requestprocessor::Result;

  explicit ScriptedProcessor(ScriptedQB& qb) : qb_(qb) {}

  Result OpenConnection(const QString&, const QString&) override { return {}; }
  Result CloseConnection() override { return {}; }
  Result BeginSession(const QString&, int, QString& ticket) override {
    ticket = "ticket-" + QString::number(++qb_.sessionsBegun);
    return {};
  }
  Result EndSession(const QString&) override {
    ++qb_.sessionsEnded;
    return {};
  }
  Result GetCurrentCompanyFileName(const QString&, QString& path) override {
    path = "/books/company.xml";
    return {};
  }
  Result QBXMLVersionsForSession(const QString&, QStringList& versions) override {
    versions = qb_.versions;
    return {};
  }
  Result ProcessRequest(const QString&, const QString& request, QString& response) override {
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
    response = "<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs>";
    // Answered before the request is recorded or counted, so host queries never shift which
    // request failProcessRequestAt hits.
    if (request.contains("HostQueryRq")) {
      response += "<HostQueryRs statusCode=\"0\"><HostRet>";
      for (const QString& version : qb_.versions)
        response += "<SupportedQBXMLVersion>" + version + "</SupportedQBXMLVersion>";
      response += "</HostRet></HostQueryRs></QBXMLMsgsRs></QBXML>";
      return {};
    }
    qb_.requests << request;
    // The failing call returns an error Result and leaves response holding only the opening tags.
    if (++qb_.processed == qb_.failProcessRequestAt)
      return {static_cast<int>(0x80040402u), "The request failed.", "Scripted"};
    const platform::xml::Document doc = platform::xml::Document::parse(request);
    const auto record = [&](const QString& id) {
      // Called only for TxnIDs already in invoices, so operator[] never inserts a default invoice
      // here.
      const ScriptedQB::Invoice& invoice = qb_.invoices[id];
      return "<InvoiceRet><TxnID>" + escaped(id) + "</TxnID><EditSequence>" +
             escaped(invoice.editSequence) + "</EditSequence>" +
             (invoice.refNumber.isEmpty() ? QString()
                                          : "<RefNumber>" + escaped(invoice.refNumber) +
                                                "</RefNumber>") +
             "<IsToBePrinted>" +
             (invoice.toBePrinted ? "true" : "false") + "</IsToBePrinted></InvoiceRet>";
    };
    for (const platform::xml::Node& query : doc.node().getElementsByTagName("InvoiceQueryRq")) {
      response += "<InvoiceQueryRs statusCode=\"0\">";
      // Unknown TxnIDs are left out of the answer rather than reported, so a missing invoice shows
      // only as an absent InvoiceRet.
      for (const platform::xml::Node& id : query.getElementsByTagName("TxnID"))
        if (qb_.invoices.contains(id.text())) response += record(id.text());
      response += "</InvoiceQueryRs>";
    }
    for (const platform::xml::Node& modify : doc.node().getElementsByTagName("InvoiceModRq")) {
      const QString id = modify.childByPath(u"InvoiceMod/TxnID").text();
      const QString sequence = modify.childByPath(u"InvoiceMod/EditSequence").text();
      const QString requestId = escaped(modify.attribute("requestID"));
      // The checks run in this order: unknown ID, then in use, then a stale edit sequence. Only an
      // invoice that passes all three is changed.
      if (!qb_.invoices.contains(id)) {
        response += "<InvoiceModRs requestID=\"" + requestId +
                    "\" statusCode=\"3120\" statusMessage=\"Not found.\"/>";
      } else if (qb_.inUse.contains(id)) {
        response += "<InvoiceModRs requestID=\"" + requestId +
                    "\" statusCode=\"3170\" statusMessage=\"The record is in use.\"/>";
      } else if (qb_.invoices[id].editSequence != sequence) {
        response += "<InvoiceModRs requestID=\"" + requestId +
                    "\" statusCode=\"3200\" statusMessage=\"The edit sequence is out of date.\"/>";
      } else {
        ScriptedQB::Invoice& invoice = qb_.invoices[id];
        invoice.toBePrinted = modify.childByPath(u"InvoiceMod/IsToBePrinted").text() == "true";
        // The edit sequence goes up by one, e.g. 100 becomes 101, the number the tests expect
        // back. A non-numeric sequence becomes 1.
        invoice.editSequence = QString::number(invoice.editSequence.toLongLong() + 1);
        // requestID is echoed so the caller can match each answer to its row.
        response += "<InvoiceModRs requestID=\"" + requestId + "\" statusCode=\"0\">" + record(id) +
                    "</InvoiceModRs>";
      }
    }
    response += "</QBXMLMsgsRs></QBXML>";
    return {};
  }

 private:
  ScriptedQB& qb_;
};

// Captures this, so the ScriptedQB must outlive every processor the factory makes. The Result
// argument is never touched.
inline ProcessorFactory ScriptedQB::factory() {
  return [this](platform::requestprocessor::Result&)
             -> std::unique_ptr<platform::requestprocessor::RequestProcessor> {
    return std::make_unique<ScriptedProcessor>(*this);
  };
}

}  // namespace korqbcom::test
