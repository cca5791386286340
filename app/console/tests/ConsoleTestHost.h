#pragma once

// What the panel tests share: a test shell, a small tag table, and the request type list filled
// as the console fills it.

#include "app/console/RequestControl.h"
#include "app/model/QBXMLTag.h"
#include "app/shell/testing/TestShell.h"
#include "kordocs/EnumStrings.h"

#include <QMouseEvent>
#include <QTest>

namespace consoletest {

// A tag-table row: its column position (0 = not shown), default heading and data type.
inline void addTagRow(vorlane::QBXMLTags& tags, int code, const char* path, const char* heading,
                      int sequence, const char* type) {
  tags.Add(code, QString(), sequence, sequence, QString::fromLatin1(path),
           QString::fromLatin1(heading), 1, QString(), true, QString(), QString::fromLatin1(type),
           tags.Count() + 1);
}

// Invoice and bill columns with user sequences, so every rule of those types has default columns.
inline void fillTagTable(vorlane::AppContext& app) {
  vorlane::QBXMLTags& tags = app.CreateTagTable();
  if (tags.Count() > 0) return;
  const auto add = [&](int code, const char* path, const char* heading, int sequence,
                       const char* type) { addTagRow(tags, code, path, heading, sequence, type); };
  add(11, "//InvoiceRet/RefNumber", "Number", 1, "STRTYPE");
  add(11, "//InvoiceRet/CustomerRef/FullName", "Customer", 2, "STRTYPE");
  add(11, "//InvoiceRet/Subtotal", "Subtotal", 3, "AMTTYPE");
  add(11, "//InvoiceRet/Memo", "Memo", 0, "STRTYPE");
  add(2, "//BillRet/VendorRef/FullName", "Vendor", 1, "STRTYPE");
  add(2, "//BillRet/AmountDue", "Amount Due", 2, "AMTTYPE");
}

// The 34 rows of the console, types 1 to 35 without 14, with a rule each; the listed types ticked.
inline void fillRows(vorlane::RequestControl& list, const kordocs::EnumStrings& vocabulary,
                     const QList<int>& ticked = {}) {
  list.ClearRows();
  for (int type = 1; type <= 35; ++type) {
    if (type == 14) continue;
    const auto code = static_cast<kordocs::RequestTypes>(type);
    list.AddRow(vocabulary.QueryName(code), vocabulary.RequestTitle(code), type,
                ticked.contains(type));
    list.RequestSearchRules().Add(type);
  }
}

// A mouse event sent straight to a widget, for presses and releases QTest cannot pair (another
// button on release).
inline void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers, QPoint pos) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, held, modifiers);
  QApplication::sendEvent(target, &event);
}

}  // namespace consoletest
