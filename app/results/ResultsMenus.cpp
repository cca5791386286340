/*
 * Passes the results windows' state to the main window's menus through the message hub. Turning
 * the menus off also sends a request type notification of 0, and the print flag menu is switched
 * off before the selection is checked, so it stays off when there is none. Request types are
 * reported with the selected one kept apart from the others.
 */
#include "app/results/ResultsMenus.h"

#include "app/model/IncItem.h"
#include "app/shell/MsgInterface.h"
#include "kordocs/EnumStrings.h"

#include <QStringList>

namespace vorlane {

void ResultsMenusOff(MsgInterface& Hub, int OwnerID) {
  Hub.SetPrinterIcon(false);
  Hub.SetInvoiceMenu(false);
  Hub.SetCreditMemoMenu(false);
  Hub.SetPOMenu(false);
  Hub.SetSOMenu(false);
  Hub.SendRequestTypeNotification(0, false, QString(), OwnerID);
}

void UpdatePrintFlagMenu(MsgInterface& Hub, const kordocs::EnumStrings* Vocabulary,
                         const IncItem* Selected, const QString& Version) {
  Hub.SetToPrintOff();
  if (!Selected || !Vocabulary) return;
  const auto type = kordocs::RequestTypes(Selected->RequestType());
  SetPrintFlagMenu(Hub, Vocabulary->GetMod(type, Version));
}

void NotifyRequestTypes(MsgInterface& Hub, const IncItems& Items, const IncItem* Selected,
                        const std::function<bool(const IncItem& Item)>& HasRows, int OwnerID) {
  const int type = Selected ? Selected->RequestType() : 0;
  QStringList others;
  // Every item of the selected type is left out; each other item with rows adds its type, so two
  // such items of type 5 give "5,5".
  for (const IncItem* item : Items)
    if (item->RequestType() != type && HasRows(*item))
      others << QString::number(item->RequestType());
  Hub.SendRequestTypeNotification(type, Selected && HasRows(*Selected),
                                  others.join(QLatin1Char(',')), OwnerID);
}

}  // namespace vorlane
