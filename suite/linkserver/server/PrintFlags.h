#pragma once

#include <QString>

namespace korqbcom {

class ServerContext;

// Print-flag batches: sets or clears IsToBePrinted on a list of transactions in the accounting
// program and reports what it confirmed.
class PrintFlags {
 public:
  explicit PrintFlags(ServerContext& context) : context_(context) {}

  QString SetToPrint(int RequestType, const QString& TransactionIDs, const QString& FileName,
                     bool Enable, int Block, bool Fast);

 private:
  ServerContext& context_;
};

}  // namespace korqbcom
