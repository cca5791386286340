#pragma once

#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

#include "platform/requestprocessor/RequestProcessor.h"
#include "suite/linkserver/core/ServerContext.h"

namespace korqbcom::test {

// What a fake accounting program knows and records, shared by every processor object made from
// it: the open company file, the versions of a session, failures to inject, and a journal of the
// calls.
struct FakeQB {
  bool installed = true;
  QString openFile = "/books/open.xml";  // empty: no file open, BeginSession("") fails
  QStringList knownFiles = {"/books/open.xml", "/books/last.xml"};
  QStringList versions = {"1.0", "1.1", "2.0", "2.1", "3.0"};
  QStringList hostVersions;  // SupportedQBXMLVersion of the host query; none: the host query fails
  // Operation -> number of the call (counted over all objects, from 1) that fails; 0 every call.
  QMap<QString, int> failAt;
  int failure = -2147220448;
  QMap<QString, int> calls;
  QStringList journal;   // "OpenConnection", "BeginSession <file>", "EndSession", ...
  QStringList requests;  // every request text, host queries included
  bool blankTicket = false;
  int liveObjects = 0;
  // Runs inside every request but the host query before it is answered (or fails), as a
  // processor that lets the event loop run while it waits would let other work in.
  std::function<void(const QString& request)> whileProcessing;

  ProcessorFactory factory();
};

class FakeProcessor : public platform::requestprocessor::RequestProcessor {
 public:
  explicit FakeProcessor(FakeQB& qb) : qb_(qb) { ++qb_.liveObjects; }
  ~FakeProcessor() override { --qb_.liveObjects; }

  using Result = platform::requestprocessor::Result;

  Result OpenConnection(const QString& appId, const QString& appName) override {
    return call("OpenConnection", appId + " " + appName);
  }
  Result CloseConnection() override { return call("CloseConnection", ""); }
  Result BeginSession(const QString& file, int mode, QString& ticket) override {
    Result r = call("BeginSession", file);
    if (r.ok() && file.isEmpty() && qb_.openFile.isEmpty()) r = fail("no company file open");
    if (r.ok() && !file.isEmpty() && !qb_.knownFiles.contains(file)) r = fail("file not found");
    if (r.ok()) {
      session_ = file.isEmpty() ? qb_.openFile : file;
      ticket = qb_.blankTicket ? " " : "ticket-" + QString::number(qb_.calls["BeginSession"]);
    }
    return r;
  }
  Result EndSession(const QString& ticket) override { return call("EndSession", ticket); }
  Result GetCurrentCompanyFileName(const QString&, QString& path) override {
    Result r = call("GetCurrentCompanyFileName", "");
    if (r.ok()) path = session_;
    return r;
  }
  Result QBXMLVersionsForSession(const QString&, QStringList& versions) override {
    Result r = call("QBXMLVersionsForSession", "");
    if (r.ok()) versions = qb_.versions;
    return r;
  }
  Result ProcessRequest(const QString& ticket, const QString& request, QString& response) override {
    qb_.requests << request;
    const bool host = request.contains("HostQueryRq");
    if (!host && qb_.whileProcessing) qb_.whileProcessing(request);
    Result r = call(host ? "HostQuery" : "ProcessRequest", "");
    if (!r.ok()) return r;
    if (host) {
      if (qb_.hostVersions.isEmpty()) return fail("host query refused");
      response = "<?xml version=\"1.0\"?><QBXML><QBXMLMsgsRs><HostQueryRs statusCode=\"0\"><HostRet>";
      for (const QString& v : qb_.hostVersions)
        response += "<SupportedQBXMLVersion>" + v + "</SupportedQBXMLVersion>";
      response += "</HostRet></HostQueryRs></QBXMLMsgsRs></QBXML>";
    } else {
      response = "<response n=\"" + QString::number(qb_.calls["ProcessRequest"]) + "\"/>";
    }
    return r;
  }

 private:
  Result fail(const QString& why) {
    return Result{qb_.failure, why, "Fake.RequestProcessor"};
  }
  Result call(const QString& operation, const QString& argument) {
    const int n = ++qb_.calls[operation];
    qb_.journal << (argument.isEmpty() ? operation : operation + " " + argument);
    if (qb_.failAt.contains(operation) && (qb_.failAt[operation] == 0 || qb_.failAt[operation] == n))
      return fail(operation + " failed");
    return {};
  }

  FakeQB& qb_;
  QString session_;
};

inline ProcessorFactory FakeQB::factory() {
  return [this](platform::requestprocessor::Result& error)
             -> std::unique_ptr<platform::requestprocessor::RequestProcessor> {
    if (!installed) {
      error = {-2147024770, "The specified module could not be found.", "Fake.Factory"};
      return nullptr;
    }
    return std::make_unique<FakeProcessor>(*this);
  };
}

}  // namespace korqbcom::test
