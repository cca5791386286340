#pragma once

// What the results window tests share: a test shell with the catalogue's tag table, the hub's
// calls written down, responses made from record texts, and a window opened as the search
// console opens one, in a multiple-document area of the test's own.

#include "app/database/TagList.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/BusyPane.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/testing/HubCalls.h"
#include "app/shell/testing/TestShell.h"
#include "korcom01/Enums.h"
#include "kordocs/EnumStrings.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace resultstest {

using namespace vorlane;

// An invoice with a number, a customer, a subtotal and one line's item.
inline QString invoice(int number, const QString& customer, const QString& subtotal,
                       const QString& lineItem = QStringLiteral("Labor")) {
  return QStringLiteral(
             "<InvoiceRet><TxnID>T-%1</TxnID><EditSequence>%1</EditSequence>"
             "<CustomerRef><FullName>%2</FullName></CustomerRef><RefNumber>%1</RefNumber>"
             "<Subtotal>%3</Subtotal><InvoiceLineRet><ItemRef><FullName>%4</FullName></ItemRef>"
             "</InvoiceLineRet></InvoiceRet>")
      .arg(number)
      .arg(customer, subtotal, lineItem);
}

// A query response of the base name ("Invoice") holding the records.
inline QString response(const QString& name, const QString& records) {
  return shelltest::QueryResponse(name, records);
}

class ResultsTest : public ::testing::Test {
 protected:
  ResultsTest() {
    database::AddControlTableRows(app().CreateTagTable());
    shelltest::RecordHubCalls(*shell.context.msgInterface(), hubCalls);
    area.resize(900, 600);
    area.show();
  }

  AppContext& app() { return shell.context.app(); }
  QBXMLTagPtr tag(int type, const QString& path) {
    return app().tagTable()->Item(QString::number(type) + path);
  }

  // An included request showing the given tag paths as columns (headed by the rows' headings).
  IncItem* include(int type, const QStringList& columns) {
    IncItem* item = search.IncludeItems().Add(
        app().enumStrings()->QueryName(kordocs::RequestTypes(type)), type);
    for (const QString& path : columns) item->DisplayColumns().Add(tag(type, path), QString());
    return item;
  }

  // An empty search, for the next window.
  void reset() {
    search.Clear();
    search.IncludeItems().Clear();
  }

  // A global rule: text contains `text`.
  void containsRule(const QString& text) {
    search.Examinors().Add()->Criteria().Add(korcom01::tcCONTAINS, korcom01::tctTEXT)
        ->TextCompare().setValue(text);
  }

  // What the console gives an included request without field rules: every tag row of its type
  // whose data type the global rules refer to.
  void fillSearchColumns() { RebuildSearchColumns(search, app().tagTable()); }

  // Opens a window over `search` as the search console does, in the test's area.
  frmSearchResults* open(bool start = true) {
    window = new frmSearchResults(shell.context);
    search.Copy(window->SearchObject(), 0);
    window->setWindowTitle(window->SearchObject().Caption());
    window->tmrCheck()->start();
    window->busyView()->setCaption(QStringLiteral("Initializing, please wait ..."));
    sub = area.addSubWindow(window);
    sub->resize(700, 450);
    sub->show();
    window->SetDisplay();
    if (start) window->Start();
    return window;
  }

  IncItem* item(int index) { return window->SearchObject().IncludeItems().Item(index); }
  shelltest::FakeLinkClient* client() { return shell.linkServer.last(); }

  bool waitDone(int timeout = 30000) {
    return QTest::qWaitFor(
        [this] { return window->SearchObject().IncludeItems().AllDone() && !window->Filling(); },
        timeout);
  }
  // The first column's texts of list Index, and its row keys.
  QStringList cells(int index, int column = 0) {
    QStringList texts;
    const ResultsListModel* model = window->ListModel(index);
    for (int r = 0; r < model->RowCount(); ++r) texts << model->Cell(r, column);
    return texts;
  }
  QStringList keys(int index) {
    QStringList texts;
    const ResultsListModel* model = window->ListModel(index);
    for (int r = 0; r < model->RowCount(); ++r) texts << model->RowAt(r).Key;
    return texts;
  }

  shelltest::TestShell shell;
  QStringList hubCalls;  // before the area, whose windows tell the hub as they go
  SearchObject2 search;
  QMdiArea area;
  QPointer<frmSearchResults> window;
  QPointer<QMdiSubWindow> sub;
};

}  // namespace resultstest
