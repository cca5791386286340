#pragma once

#include <QString>

#include "platform/xml/XmlDocument.h"
#include "suite/linkserver/core/Queues.h"

namespace korqbcom {

class QBSession;
class ServerContext;

// One client's print-flag call, as it travels to the session work.
struct PrintBatch {
  int RequestType = 0;
  QString TransactionIDs;
  QString FileName;
  bool Enable = false;
  int Block = 0;
  bool Fast = false;
  // The client handle that asked, for the pop-ups of what fails (0: none).
  int AskingHandle = 0;
};

// Print-flag batches: sets or clears IsToBePrinted on a list of transactions in the accounting
// program, in chunks, and reports what the accounting program confirmed.
class PrintFlags {
 public:
  PrintFlags(ServerContext& context, QBSession& session) : context_(context), session_(session) {}

  // TransactionIDs: entries "TxnID Tab EditSequence Tab key" joined by ","; blank or short
  // entries are skipped, and a transaction listed twice is handled once. Block: transactions per
  // chunk (0 or less: one each). Fast: send the edit sequences given instead of asking the
  // accounting program for the current ones first, one query per chunk.
  //
  // Returns "key Tab IsToBePrinted Tab EditSequence" for each transaction whose modify the
  // accounting program confirmed, in list order, joined by ","; the others are left out. A
  // chunk's modifies are sent to go on after an error, so one refused row never keeps the others
  // of its chunk from being changed. A failure part-way returns what was confirmed before it.
  // Nothing is sent, and the empty text returned, without a session or when the type cannot be
  // modified in the negotiated version.
  //
  // Every listed transaction that was not changed gets an error-log entry that names it (its
  // reference number once the accounting program has given it, else its ID) and says why.
  QString SetToPrint(const PrintBatch& batch);

 private:
  struct Batch;
  bool SendPrintBatch(Batch& batch);
  // Logs that `entry` was not changed, and why, once per entry.
  void logUnchanged(Batch& batch, const ToBePrinted& entry, int number, const QString& reason);

  ServerContext& context_;
  QBSession& session_;
};

}  // namespace korqbcom
