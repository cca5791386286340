#include "platform/requestprocessor/RequestProcessor.h"

#include "kordocs/Enums.h"

namespace platform::requestprocessor {

QString DefaultStateFile() {
  const QString env = qEnvironmentVariable("VORLANE_QB_STATE");
  if (!env.isEmpty()) return env;
  return QStringLiteral(VORLANE_SAMPLE_COMPANY_DIR "/qbstate.json");
}

std::unique_ptr<RequestProcessor> CreateRequestProcessor(const QString& stateFile, Result& error) {
  error = Result{kordocs::heMISSINGQBXML, QStringLiteral("Request processor not available"),
                 QString::fromLatin1(kSourceName)};
  return nullptr;
}

}  // namespace platform::requestprocessor
