// A second client program for the tests: it creates one handle and runs the commands it reads
// from standard input, one a line, printing the handle's events and answers as lines:
//   owner N          set the owner number          -> "owner N"
//   add TYPE NAME    AddRequest                    -> (the events it raises)
//   forerrorlog      ForErrorLog := true           -> "forerrorlog"
//   print ENTRIES    SetToPrint of invoices, flags on, one modify at a time, with the edit
//                    sequences given (ENTRIES as SetToPrint takes them) -> "printed" and the result
//   releaseonevent   the next event's slot releases the handle and ends -> "released"
//   releaseinmodal   the next PopUp's slot runs a modal loop, as a modal window does, in which
//                    the handle is released; the program ends once the slot has returned
//                    -> "releaseinmodal", then "released"
//   quit             release the handle and end
// Events print as "Response|Message|PopUp" and their arguments, joined by Tab; a response prints
// the length of its document in place of the document, and after its other arguments the names
// of the record elements it holds ("InvoiceRet", ...), sorted and joined by ",".

#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

#include "korqbcom/Interface.h"

namespace {

void say(const QStringList& fields) {
  std::printf("%s\n", qPrintable(fields.join(QLatin1Char('\t'))));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto* handle = new korqbcom::Interface;
  if (handle->LastError().Number != 0) {
    say({"error", QString::number(handle->LastError().Number), handle->LastError().Description});
    return 1;
  }
  const auto release = [&] {
    delete handle;
    handle = nullptr;
    app.quit();
  };
  bool releaseOnEvent = false;
  const auto event = [&](const QStringList& fields) {
    say(fields);
    if (!releaseOnEvent) return;
    release();
    say({"released"});
  };
  QObject::connect(
      handle, &korqbcom::Interface::Response,
      [&](int type, const QString& xml, const QString& name, const QString& version) {
        QStringList records;
        static const QRegularExpression record(QStringLiteral("<(\\w+Ret)[\\s>]"));
        for (const QRegularExpressionMatch& m : record.globalMatch(xml)) records << m.captured(1);
        records.removeDuplicates();
        records.sort();
        event({"Response", QString::number(type), QString::number(xml.size()), name, version,
               records.join(QLatin1Char(','))});
      });
  QObject::connect(handle, &korqbcom::Interface::Message,
                   [&](int type, const QString& text, bool done, const QString& file) {
                     event({"Message", QString::number(type), text, done ? "true" : "false", file});
                   });
  bool releaseInModal = false;
  QObject::connect(handle, &korqbcom::Interface::PopUp, [&](int number, const QString& text) {
    event({"PopUp", QString::number(number), text});
    if (!releaseInModal || !handle) return;
    releaseInModal = false;
    QEventLoop modal;
    QTimer::singleShot(0, &modal, [&] {
      delete handle;
      handle = nullptr;
      say({"released"});
      // What the release left for the event loop runs before the modal loop ends.
      QMetaObject::invokeMethod(&modal, &QEventLoop::quit, Qt::QueuedConnection);
    });
    modal.exec();
    app.quit();
  });
  say({"owner", QString::number(handle->OwnerID())});

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray pending;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (!handle) return;
    if (got <= 0) return release();
    pending.append(buffer, got);
    qsizetype end;
    while (handle && (end = pending.indexOf('\n')) >= 0) {
      const QStringList words = QString::fromUtf8(pending.left(end)).split(QLatin1Char(' '));
      pending.remove(0, end + 1);
      if (words.at(0) == "owner") {
        handle->setOwnerID(words.value(1).toInt());
        say({"owner", QString::number(handle->OwnerID())});
      } else if (words.at(0) == "add") {
        handle->AddRequest(0, 0, kordocs::dfNONE, 10, QString(), words.value(2), QString(),
                           static_cast<kordocs::RequestTypes>(words.value(1).toInt()));
      } else if (words.at(0) == "print") {
        const QString result =
            handle->SetToPrint(kordocs::rtINV, words.value(1), QString(), true, 1, true);
        say({"printed", result});
      } else if (words.at(0) == "forerrorlog") {
        handle->setForErrorLog(true);
        say({"forerrorlog"});
      } else if (words.at(0) == "releaseonevent") {
        releaseOnEvent = true;
      } else if (words.at(0) == "releaseinmodal") {
        releaseInModal = true;
        say({"releaseinmodal"});
      } else if (words.at(0) == "quit") {
        return release();
      }
    }
  });
  return app.exec();
}
