#include "app/shell/MsgInterface.h"

namespace vorlane {

void MsgInterface::AllOff() {
  emit PrinterIcon(false);
  emit InvoiceMenu(false);
  emit POMenu(false);
  emit SOMenu(false);
  emit CreditMemoMenu(false);
  emit RequestTypeNotification(0, false, QString(), 0);
}

}  // namespace vorlane
