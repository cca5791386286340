/*
 * Implements the message hub's one multi-signal method and a helper that maps a modify code to the
 * print-flag menu it enables.
 */
#include "app/shell/MsgInterface.h"

#include "kordocs/Enums.h"

namespace vorlane {

void MsgInterface::AllOff() {
  emit PrinterIcon(false);
  emit InvoiceMenu(false);
  emit POMenu(false);
  emit SOMenu(false);
  emit CreditMemoMenu(false);
  // Owner 0 and an empty list tell the listener that no results window holds any rows.
  emit RequestTypeNotification(0, false, QString(), 0);
}

// Codes outside the four families fall through to default and raise no signal.
void SetPrintFlagMenu(MsgInterface& Hub, int ModCode) {
  switch (ModCode) {
    case kordocs::modINVOICE21:
    case kordocs::modINVOICE30:
    case kordocs::modINVOICECA30: Hub.SetInvoiceMenu(true); break;
    case kordocs::modPURCHASEORDER21:
    case kordocs::modPURCHASEORDER30:
    case kordocs::modPURCHASEORDERCA30: Hub.SetPOMenu(true); break;
    case kordocs::modCREDITMEMO30:
    case kordocs::modCREDITMEMOCA30: Hub.SetCreditMemoMenu(true); break;
    case kordocs::modSALESORDER30:
    case kordocs::modSALESORDERCA30: Hub.SetSOMenu(true); break;
    default: break;
  }
}

}  // namespace vorlane
