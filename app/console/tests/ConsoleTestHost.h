#pragma once

// What the panel tests share: a test shell, a small tag table, and the request type list filled
// as the console fills it.

#include "app/console/RequestControl.h"
#include "app/model/QBXMLTag.h"
#include "app/shell/testing/TestShell.h"
#include "kordocs/EnumStrings.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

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

// Types Text into a box one character at a time, as a keyboard or an input method sends it: a
// character beyond the first 65536 (an emoji) comes as one key with two UTF-16 units.
inline void typeCharacters(QWidget* box, const QString& text) {
  for (const char32_t character : text.toUcs4()) {
    const QString one = QString::fromUcs4(&character, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(box, &release);
  }
}

// The row of a request type, or -1.
inline int rowOf(const vorlane::RequestControl& list, int requestType) {
  for (int row = 0; row < list.RowCount(); ++row)
    if (list.RowRequestType(row) == requestType) return row;
  return -1;
}

// A point on the title of a request type's row, well right of its check box; the row is
// scrolled into view first.
inline QPoint rowTextPoint(const vorlane::RequestControl& list, int requestType) {
  QTreeWidget* view = list.lstView();
  QTreeWidgetItem* item = view->topLevelItem(rowOf(list, requestType));
  view->scrollToItem(item);
  const QRect rect = view->visualItemRect(item);
  return {rect.left() + 80, rect.center().y()};
}

// The request type list's "Edit" menu for a request type's row, opened by a right click; then
// its item Index is chosen.
inline void chooseRowMenuItem(vorlane::RequestControl& list, int requestType, int Index) {
  QTest::mouseClick(list.lstView()->viewport(), Qt::RightButton, {}, rowTextPoint(list, requestType));
  list.MenuItem(Index)->trigger();
  list.EditMenu()->hide();
}

}  // namespace consoletest
