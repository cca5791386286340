// korqbcomv: the link server program. Client handles start it on demand; it ends when its last
// handle goes.

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "korqbcom/LinkServer.h"
#include "platform/requestprocessor/RequestProcessor.h"
#include "suite/linkserver/client/Wire.h"
#include "suite/linkserver/server/LinkServer.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(korqbcom::ServerProgramName);

  QCommandLineParser parser;
  const QCommandLineOption grace(QStringLiteral("grace-ms"),
                                 QStringLiteral("How long to wait for a first handle."),
                                 QStringLiteral("ms"));
  parser.addOption(grace);
  parser.process(app);

  korqbcom::LinkServer server(
      [](platform::requestprocessor::Result& error) {
        return platform::requestprocessor::CreateRequestProcessor(QString(), error);
      },
      parser.isSet(grace) ? parser.value(grace).toInt() : korqbcom::LinkServer::kGraceMs);
  // qEnvironmentVariableIntValue gives 0 when the variable is unset or not an integer.
  server.setFallbackInterval(qEnvironmentVariableIntValue(korqbcom::wire::kFallbackVariable));
  // Queued, so the application quits only after the code that emitted finished has returned.
  QObject::connect(&server, &korqbcom::LinkServer::finished, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);

  QString error;
  const QString name = korqbcom::wire::socketName(&error);
  // An empty socket name counts as a failed listen, with the reason already in `error`.
  switch (name.isEmpty() ? korqbcom::LinkServer::Listening::Failed : server.listen(name, error)) {
    case korqbcom::LinkServer::Listening::Yes:
      return app.exec();
    case korqbcom::LinkServer::Listening::OtherServer:
      // Another server already listens on the name: this one ends at once, without error.
      return 0;
    case korqbcom::LinkServer::Listening::Failed:
      break;
  }
  std::fprintf(stderr, "korqbcomv: %s\n", qPrintable(error));
  return 1;
}
