/*
 * Serves one client handle over the shared ServerContext. Its calls queue requests and interactive
 * shows tagged with both the owner number and a handle number taken from the context, and the
 * destructor gives that number back. A ResponseController owned by the handle delivers answers for
 * that handle number, and its Response, Message and PopUp signals are re-raised as the handle's
 * own. Delivery holds are counted, so only the first hold and the last release reach the
 * controller.
 */
#include "suite/linkserver/server/ClientHandle.h"

#include <QFile>

#include "korqbcom/LinkServer.h"
#include "suite/linkserver/core/ServerContext.h"

namespace korqbcom {
namespace {

// Error number returned when the context could not store a setting.
constexpr int kSettingNotStored = static_cast<int>(0x80004005u);

// Failure returned whenever a queue refuses a new entry.
CallFailure overflow() { return {QueueOverflowError, QueueOverflowText}; }

}  // namespace

ClientHandle::ClientHandle(ServerContext& context, int ownerId, int deliveryIntervalMs,
                           QObject* parent)
    : QObject(parent),
      context_(context),
      frmResp_(context, deliveryIntervalMs),
      ownerId_(ownerId),
      handleId_(context.NextHandleID()) {
  frmResp_.setOwnerID(ownerId);
  frmResp_.setHandleID(handleId_);
  connect(&frmResp_, &ResponseController::Response, this, &ClientHandle::Response);
  connect(&frmResp_, &ResponseController::Message, this, &ClientHandle::Message);
  connect(&frmResp_, &ResponseController::PopUp, this, &ClientHandle::PopUp);
}

ClientHandle::~ClientHandle() { context_.ReleaseHandle(handleId_); }

CallFailure ClientHandle::InteractiveShow(const QString& ID, int RequestType,
                                          const QString& FileName, const QString& Version) {
  if (!context_.ShowQueue().Add(ID, RequestType, FileName, ownerId_, Version, handleId_))
    return overflow();
  return {};
}

void ClientHandle::holdDelivery() {
  // The post-increment means only the step from zero to one sets the hold. The release below
  // ignores surplus calls at zero.
  if (holds_++ == 0) frmResp_.setHeld(true);
}

void ClientHandle::releaseDelivery() {
  if (holds_ > 0 && --holds_ == 0) frmResp_.setHeld(false);
}

void ClientHandle::setOwnerID(int value) {
  ownerId_ = value;
  frmResp_.setOwnerID(value);
}

QString ClientHandle::LastFile() const { return context_.LastFile(); }

void ClientHandle::ClearLog() { QFile::remove(context_.LogFile()); }

CallFailure ClientHandle::setUseErrorLog(bool value) {
  if (!context_.setUseErrorLog(value))
    return {kSettingNotStored, QStringLiteral("The setting \"logerrors\" could not be stored.")};
  return {};
}

bool ClientHandle::UseErrorLog() const { return context_.UseErrorLog(); }

QString ClientHandle::LogFile() const { return context_.LogFile(); }

QString ClientHandle::Version() const { return context_.Version(); }

CallFailure ClientHandle::AddRequest(double FromDate, double ToDate, int DateFilter, int Max,
                                     const QString& XMLString, const QString& Name,
                                     const QString& SourcePath, int RequestType) {
  if (!context_.PendingTrans().Add(XMLString, ownerId_, FromDate, ToDate, DateFilter, Max, Name,
                                   SourcePath, RequestType, QString(), handleId_))
    return overflow();
  emit Message(RequestType, MsgSubmitted, false, QString());
  return {};
}

}  // namespace korqbcom
