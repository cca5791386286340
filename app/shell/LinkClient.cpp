/*
 * Gives a LinkClient that drives a real korqbcom::Interface. The private InterfaceClient holds the
 * interface as a member and passes each call straight to it. It also relays the interface's
 * Response, Message and PopUp signals as its own, so listeners only connect to the handle.
 * NewInterfaceClient is the one way to get such a handle, and it hands ownership to the caller.
 */
#include "app/shell/LinkClient.h"

namespace vorlane {

namespace {

// The real handle: every call and event passes through unchanged.
class InterfaceClient : public LinkClient {
 public:
  // These are signal-to-signal connections, so each event reaches the handle's listeners with its
  // arguments unchanged. They are made in the constructor so that no event raised after
  // construction is missed.
  InterfaceClient() {
    connect(&m_interface, &korqbcom::Interface::Response, this, &LinkClient::Response);
    connect(&m_interface, &korqbcom::Interface::Message, this, &LinkClient::Message);
    connect(&m_interface, &korqbcom::Interface::PopUp, this, &LinkClient::PopUp);
  }

  int OwnerID() override { return m_interface.OwnerID(); }
  void setOwnerID(int value) override { m_interface.setOwnerID(value); }
  void AddRequest(double FromDate, double ToDate, kordocs::DateFilterTypes DateFilter, int Max,
                  const QString& XMLString, const QString& Name, const QString& SourcePath,
                  kordocs::RequestTypes RequestType) override {
    m_interface.AddRequest(FromDate, ToDate, DateFilter, Max, XMLString, Name, SourcePath,
                           RequestType);
  }
  void InteractiveShow(const QString& ID, kordocs::RequestTypes RequestType,
                       const QString& FileName, const QString& Version) override {
    m_interface.InteractiveShow(ID, RequestType, FileName, Version);
  }
  QString SetToPrint(kordocs::RequestTypes RequestType, const QString& TransactionIDs,
                     const QString& FileName, bool Enable, short Block, bool Fast) override {
    return m_interface.SetToPrint(RequestType, TransactionIDs, FileName, Enable, Block, Fast);
  }
  void setForErrorLog(bool value) override { m_interface.setForErrorLog(value); }
  QString LogFile() override { return m_interface.LogFile(); }
  void ClearLog() override { m_interface.ClearLog(); }
  bool UseErrorLog() override { return m_interface.UseErrorLog(); }
  void setUseErrorLog(bool value) override { m_interface.setUseErrorLog(value); }
  korqbcom::CallError LastError() const override { return m_interface.LastError(); }

 private:
  // The interface is held by value, so it lives and dies with the handle, and its connections go
  // with it.
  korqbcom::Interface m_interface;
};

}  // namespace

// The caller owns the new handle. Destroying it also destroys the interface inside.
std::unique_ptr<LinkClient> NewInterfaceClient() { return std::make_unique<InterfaceClient>(); }

}  // namespace vorlane
