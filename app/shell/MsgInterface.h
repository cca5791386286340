#pragma once

#include <QObject>
#include <QString>

namespace vorlane {

// The application message hub: child windows tell the main window what it must show or enable,
// without holding a reference to it. It keeps no state: each method raises its signal at once
// and returns when the listener is done. The one hub lives in the ShellContext; its listener
// connects with Qt::DirectConnection.
class MsgInterface : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void Arrange() { emit ArrangeWindows(); }
  // Returns after the listener has shown the error; the listener then closes every other window,
  // the caller's included, so a caller does nothing more afterwards.
  void ShowPopUp(int ErrorNumber, const QString& Message) { emit PopUp(ErrorNumber, Message); }
  void ShowContextHelp(int ContextID) { emit ContextualHelp(ContextID); }
  void SetPrinterIcon(bool Enable) { emit PrinterIcon(Enable); }
  void SetInvoiceMenu(bool Enable) { emit InvoiceMenu(Enable); }
  void SetPOMenu(bool Enable) { emit POMenu(Enable); }
  void SetSOMenu(bool Enable) { emit SOMenu(Enable); }
  void SetCreditMemoMenu(bool Enable) { emit CreditMemoMenu(Enable); }
  void SetToPrintOff() { emit ToPrintOff(); }
  void SendRequestTypeNotification(int RequestType, bool RequestOn, const QString& AllRequests,
                                   int OwnerID) {
    emit RequestTypeNotification(RequestType, RequestOn, AllRequests, OwnerID);
  }
  // Everything that follows a results window off: PrinterIcon, InvoiceMenu, POMenu, SOMenu and
  // CreditMemoMenu with false, then RequestTypeNotification(0, false, "", 0). Owner 0 belongs to
  // no results window. ToPrintOff is not raised.
  void AllOff();

 signals:
  void PopUp(int ErrorNumber, const QString& Message);
  void ContextualHelp(int ContextID);
  void PrinterIcon(bool Enable);
  void InvoiceMenu(bool Enable);
  void POMenu(bool Enable);
  void SOMenu(bool Enable);
  void CreditMemoMenu(bool Enable);
  void ToPrintOff();
  // RequestType: the selected list's type (0 none); RequestOn: it has rows; AllRequests: the
  // window's other types with rows, as "4,11"; OwnerID: the sending window's owner number.
  void RequestTypeNotification(int RequestType, bool RequestOn, const QString& AllRequests,
                               int OwnerID);
  void ArrangeWindows();
};

// Switches on (true) the print-flag menu of the transactions a modify code changes: invoices,
// purchase orders, credit memos or sales orders, in any version; other codes switch nothing.
void SetPrintFlagMenu(MsgInterface& Hub, int ModCode);

}  // namespace vorlane
