#pragma once

// What the results windows tell the main window's menus through the message hub.

#include <QString>

#include <functional>

namespace kordocs {
class EnumStrings;
}

namespace vorlane {

class IncItem;
class IncItems;
class MsgInterface;

// While a window is busy, inactive or closing: PrinterIcon, InvoiceMenu, CreditMemoMenu, POMenu
// and SOMenu with false, then RequestTypeNotification(0, false, "", OwnerID).
void ResultsMenusOff(MsgInterface& Hub, int OwnerID);

// Once nothing is outstanding: ToPrintOff, then the print-flag menu of the selected request's
// modify code in Version (SetPrintFlagMenu); none without a selection or a vocabulary.
void UpdatePrintFlagMenu(MsgInterface& Hub, const kordocs::EnumStrings* Vocabulary,
                         const IncItem* Selected, const QString& Version);

// RequestTypeNotification for the selected list: its request type (0 for none), whether its
// list has rows, and the other included request types whose lists have rows, in the order of
// Items, joined by ",".
void NotifyRequestTypes(MsgInterface& Hub, const IncItems& Items, const IncItem* Selected,
                        const std::function<bool(const IncItem& Item)>& HasRows, int OwnerID);

}  // namespace vorlane
