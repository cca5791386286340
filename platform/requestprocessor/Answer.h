#pragma once

// Answers one qbXML request document over a company file held in memory.

#include <QStringList>
#include <functional>

#include "platform/requestprocessor/CompanyFile.h"
#include "platform/requestprocessor/RequestProcessor.h"

namespace platform::requestprocessor {

// HRESULTs of a request the processor cannot take as a whole.
inline constexpr int kParseError = -2147220480;  // 0x80040400

struct AnswerContext {
  CompanyFile& company;
  QStringList versions;                         // the session's
  QString country;                              // "US" or "CA"
  std::function<void(const QString&)> journal;  // one event line
};

Result answerRequest(AnswerContext& context, const QString& request, QString& response);

}  // namespace platform::requestprocessor
