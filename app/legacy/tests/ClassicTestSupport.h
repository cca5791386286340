#pragma once

// What the classic results window tests share: a test shell with the catalogue's tag table, the
// hub's calls written down, responses made from record texts, and a window opened as the quick
// search opens one, in a multiple-document area of the test's own.

#include "testsupport/QtPrinters.h"

#include "app/database/TagList.h"
#include "app/legacy/frmResults.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject.h"
#include "app/shell/ConsolePanel.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/testing/HubCalls.h"
#include "app/shell/testing/TestShell.h"
#include "kordocs/EnumStrings.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace classictest {

using namespace vorlane;

// An invoice with a number, a customer, a memo and one line.
inline QString invoice(int number, const QString& customer, const QString& memo = QString(),
                       const QString& desc = QStringLiteral("Labor")) {
  return QStringLiteral(
             "<InvoiceRet><TxnID>T-%1</TxnID><EditSequence>E%1</EditSequence>"
             "<CustomerRef><FullName>%2</FullName></CustomerRef><RefNumber>%1</RefNumber>"
             "<IsToBePrinted>false</IsToBePrinted><Memo>%3</Memo>"
             "<InvoiceLineRet><Desc>%4</Desc></InvoiceLineRet></InvoiceRet>")
      .arg(number)
      .arg(customer, memo, desc);
}

// A query response of the base name ("Invoice") holding the records.
inline QString response(const QString& name, const QString& records) {
  return shelltest::QueryResponse(name, records);
}

// Count invoices for customer Ann; those whose number is in `bobs` go to Bob.
inline QString invoices(int count, const QList<int>& bobs = {}) {
  QString records;
  for (int i = 0; i < count; ++i) records += invoice(i, bobs.contains(i) ? "Bob" : "Ann");
  return response("Invoice", records);
}

// A console that does nothing, for a real main window in a test.
class EmptyConsole : public ConsolePanel {
 public:
  void InitControl() override {}
  void setIOManager(IOManager*) override {}
};

class ClassicTest : public ::testing::Test {
 protected:
  ClassicTest() {
    database::AddControlTableRows(app().CreateTagTable());
    shelltest::RecordHubCalls(*shell.context.msgInterface(), hubCalls);
    area.resize(900, 600);
    area.show();
  }

  AppContext& app() { return shell.context.app(); }

  // A new search of the given words and mode, with Max 100.
  std::unique_ptr<SearchObject> newSearch(const QString& words,
                                          int mode = kordocs::wsANY) {
    auto search = std::make_unique<SearchObject>();
    search->setSearch(words);
    search->setWordScan(mode);
    search->setMax(100);
    return search;
  }
  static IncItem* include(SearchObject& search, int type) {
    return search.IncludeItems().Add(
        kordocs::EnumStrings().QueryName(kordocs::RequestTypes(type)), type);
  }

  // Opens a window over the search as the quick search does, in the test's area.
  frmResults* open(std::unique_ptr<SearchObject> search) {
    window = new frmResults(shell.context);
    window->setImageList(ClassicWindowIcons());
    window->setWindowTitle(search->Caption());
    window->tmrCheck()->start();
    sub = area.addSubWindow(window);
    sub->resize(700, 450);
    window->setSearchObject(std::move(search));
    sub->show();
    return window;
  }

  IncItem* item(int index) { return window->SearchObject()->IncludeItems().Item(index); }
  shelltest::FakeLinkClient* client() { return shell.linkServer.last(); }

  bool waitDone(int timeout = 30000) {
    return QTest::qWaitFor(
        [this] { return window->SearchObject()->IncludeItems().AllDone() && !window->Filling(); },
        timeout);
  }
  // The texts of one column of list Index, and its row keys.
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
  int column(int index, const QString& tagPath) {
    return window->ListModel(index)->ColumnOfKey(tagPath);
  }

  shelltest::TestShell shell;
  QStringList hubCalls;  // before the area, whose windows tell the hub as they go
  QMdiArea area;
  QPointer<frmResults> window;
  QPointer<QMdiSubWindow> sub;
};

}  // namespace classictest
