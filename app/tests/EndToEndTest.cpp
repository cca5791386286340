// The whole program as a new user meets it, in real windows on an X server (Xvfb, xcb platform):
// started through the same start-up as main(), on the bundled sample company, with its
// application folder, settings and link-server socket in this process's temporary folder. Every
// step is a click or a key on a real widget; modal windows are driven from their own event loop;
// the program is quit by closing its main window and started again in the same process. Each
// outcome is checked against the company file as read here. Screenshots of every window the
// roads open go to screenshots/ in the build folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "EndToEndDriver.h"
#include "app/Program.h"
#include "app/console/SavedSearches.h"
#include "app/console/SearchConsole.h"
#include "app/criteria/CriteriaControl.h"
#include "app/legacy/Console.h"
#include "app/legacy/SearchTabs.h"
#include "app/legacy/frmResults.h"
#include "app/model/QBXMLTag.h"
#include "app/results/ReSearchConsole.h"
#include "app/results/ResultsListModel.h"
#include "app/results/frmExcel.h"
#include "app/results/frmReSearch.h"
#include "app/results/frmReport.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/BusyPane.h"
#include "app/shell/ShellContext.h"
#include "app/shell/frmMain.h"
#include "app/shell/laBar.h"
#include "platform/spreadsheet/WorkbookView.h"
#include "platform/spreadsheet/testing/XlsxPackage.h"
#include "platform/widgets/JoinedButton.h"
#include "suite/linkserver/client/Wire.h"
#include "testsupport/TempHome.h"

using namespace vorlane;
using namespace vorlane::e2e;
using platform::widgets::JoinedButton;

namespace {

const QString kBaseName = QStringLiteral("vorlane");
const QString kSetName = QStringLiteral("Invoices over 500");
const QDate kFrom(2004, 1, 1);
const QDate kTo(2004, 12, 31);

QString home() {
  QString folder = qEnvironmentVariable("VORLANE_HOME");
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
// The user's documents folder, where the file dialogs start (the test main makes it).
QString documents() { return vorlane::test::tempRoot() + QStringLiteral("/documents/"); }
QString companyFile() { return home() + QStringLiteral("sample-company/sample-company.xml"); }
QString journalFile() { return home() + QStringLiteral("sample-company/sample-company.journal"); }
// What the accounting program's journal got after its first From bytes.
QString journalAfter(qint64 from) {
  return QString::fromUtf8([&] {
    QFile file(journalFile());
    return file.open(QIODevice::ReadOnly) && file.seek(from) ? file.readAll() : QByteArray();
  }());
}
QString socketName() { return qEnvironmentVariable(korqbcom::wire::kSocketVariable); }

QByteArray readAll(const QString& name) {
  QFile file(name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Processes other than this one started with this run's link-server socket: the link servers.
QList<int> linkServerProcesses() {
  const QByteArray mark = QByteArray(korqbcom::wire::kSocketVariable) + '=' + socketName().toUtf8();
  QList<int> found;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const int pid = entry.toInt(&number);
    if (!number || pid == int(::getpid())) continue;
    const QList<QByteArray> variables = readAll("/proc/" + entry + "/environ").split('\0');
    if (variables.contains(mark)) found << pid;
  }
  return found;
}

bool socketAnswers() {
  QLocalSocket probe;
  probe.connectToServer(socketName());
  return probe.waitForConnected(500);
}

// Files this process holds open whose path starts with Prefix.
QStringList openFiles(const QString& Prefix) {
  QStringList open;
  for (const QFileInfo& fd :
       QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
    if (fd.symLinkTarget().startsWith(Prefix)) open << fd.symLinkTarget();
  return open;
}

// The rows a list view shows, each as its cells' texts.
QList<QStringList> shownRows(const QAbstractItemModel* model) {
  QList<QStringList> rows;
  for (int row = 0; model && row < model->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
      cells << model->index(row, column).data().toString();
    rows << cells;
  }
  return rows;
}
// "" when the rows are the same; else where they first differ, readably.
std::string difference(const QList<QStringList>& shown, const QList<QStringList>& expected) {
  for (qsizetype row = 0; row < std::max(shown.size(), expected.size()); ++row) {
    const QStringList a = shown.value(row);
    const QStringList b = expected.value(row);
    if (a != b)
      return QStringLiteral("%1 rows shown, %2 expected; row %3 shows [%4], expected [%5]")
          .arg(shown.size())
          .arg(expected.size())
          .arg(row)
          .arg(a.join(" | "), b.join(" | "))
          .toStdString();
  }
  return {};
}

QStringList headings(const QAbstractItemModel* model) {
  QStringList texts;
  for (int column = 0; model && column < model->columnCount(); ++column)
    texts << model->headerData(column, Qt::Horizontal).toString();
  return texts;
}
// The tag paths of a results list's columns (the keys its columns were made with).
QStringList columnPaths(const ResultsListModel* model) {
  QStringList paths;
  for (int column = 0; model && column < model->ColumnCount(); ++column)
    paths << model->ColumnKey(column);
  return paths;
}

// What a user's company holds, read here: the invoices, their dates, amounts and texts.
struct Books {
  // The invoices as the company file holds them now (read again only when the file changed).
  static QList<Element> Invoices() {
    static QList<Element> invoices;
    static QString stamp;
    const QFileInfo file(companyFile());
    const QString now = QString::number(file.lastModified().toMSecsSinceEpoch()) + '/' +
                        QString::number(file.size()) + '/' +
                        QString::number(file.metadataChangeTime().toMSecsSinceEpoch());
    if (now != stamp) {
      invoices = ReadRecords(companyFile(), QStringLiteral("InvoiceRet"));
      stamp = now;
    }
    return invoices;
  }

  static bool InRange(const Element& invoice, const QDate& from, const QDate& to) {
    const QDate date = QDate::fromString(invoice.TextAt(QStringLiteral("TxnDate")), Qt::ISODate);
    return date >= from && date <= to;
  }
  // Some element at one of Paths (below the record) holds an amount above Limit.
  static bool AmountAbove(const Element& invoice, const QStringList& paths, double limit) {
    for (const QString& path : paths)
      for (const Element* element : invoice.FindAll(path))
        if (element->Text.toDouble() > limit) return true;
    return false;
  }
  // Some element named as one of Names holds Word, letter case ignored.
  static bool HoldsWord(const Element& element, const QSet<QString>& names, const QString& word) {
    if (names.contains(element.Name) && element.Text.contains(word, Qt::CaseInsensitive))
      return true;
    for (const Element& child : element.Children)
      if (HoldsWord(child, names, word)) return true;
    return false;
  }
  static QStringList Cells(const Element& invoice, const QStringList& columnPaths) {
    QStringList cells;
    for (const QString& path : columnPaths) cells << invoice.TextAt(BelowRecord(path));
    return cells;
  }
};

// The invoice rows of the tag table of one data type, as paths below the record. Linked
// transactions are left out: the invoice query does not ask for them.
QStringList invoicePaths(ShellContext& context, const QString& dataType) {
  QStringList paths;
  for (const QBXMLTagPtr& tag : *context.app().tagTable()) {
    const QString path = BelowRecord(tag->TagName());
    if (tag->Code() == kordocs::rtINV && tag->DataType() == dataType &&
        !path.startsWith("LinkedTxn/"))
      paths << path;
  }
  return paths;
}

// Whether a workbook cell holds Text as the list showed it (numbers and dates as numbers).
bool cellHolds(const platform::spreadsheet::testing::XlsxPackage::CellValue& cell,
               const QString& text) {
  if (cell.Type.isEmpty() && !cell.Value.isEmpty()) {
    bool number = false;
    const double value = cell.Value.toDouble();
    const double shown = text.toDouble(&number);
    if (number) return qAbs(value - shown) < 0.005;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid()) return qAbs(value - QDate(1899, 12, 30).daysTo(date)) < 0.5;
    return false;
  }
  return cell.Value == text;
}
QString cellName(int column, int row) {
  return QString(QChar(u'A' + column)) + QString::number(row);
}

class EndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv(korqbcom::wire::kSocketVariable,
            (QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("vorlane-e2e")).toUtf8());
    qputenv(korqbcom::wire::kProgramVariable, KORQBCOMV_PROGRAM);
  }

  // Starts the program as main() does and waits for its main window, then gives it the room a
  // user's window manager would (Xvfb has none).
  void start() {
    program = std::make_unique<Program>(kBaseName);
    ASSERT_TRUE(program->Start());
    ASSERT_TRUE(waitFor([this] {
      return program->mainWindow() && program->mainWindow()->isVisible();
    })) << "the splash never gave way to the main window";
    window = program->mainWindow();
    window->setGeometry(20, 20, 1540, 1120);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    console = qobject_cast<SearchConsole*>(window->conView());
    ASSERT_TRUE(console);
  }

  // Quits the program as a user does (its main window closed, or File > Exit), then checks that
  // the shut-down ran: marker gone, database closed, no link server left.
  void quit(bool byExit) {
    ASSERT_TRUE(program && window);
    if (byExit) {
      bool found = false;
      clickMenuItem(openMenu(window->menuBar(), "&File"), "E&xit", &found);
      ASSERT_TRUE(found);
    } else {
      window->close();  // what the window manager's close box does
    }
    ASSERT_TRUE(waitFor([this] { return !window->isVisible(); }));
    EXPECT_FALSE(QFile::exists(home() + "temptest.txt")) << "the unclean-exit marker stayed";
    EXPECT_EQ(program->context().ioManager(), nullptr) << "the database manager was not released";
    program->Finish();
    program.reset();
    window = nullptr;
    console = nullptr;
    EXPECT_EQ(openFiles(home() + kBaseName + ".vl3"), QStringList())
        << "the database is still open";
    EXPECT_TRUE(waitFor([] { return linkServerProcesses().isEmpty() && !socketAnswers(); }, kWork))
        << "a link server is left: " << linkServerProcesses().size();
  }

  void shot(QWidget* widget, const QString& name) {
    QString why;
    EXPECT_TRUE(screenshot(widget, name, &why)) << name.toStdString() << ": " << why.toStdString();
  }

  JoinedButton* toolbarButton(const char* name) {
    return window->toolbar()->button(QLatin1String(name));
  }

  // The request list of the console and its rows.
  QTreeWidget* requestList() { return console->findChild<QTreeWidget*>("lstView"); }
  QStringList tickedRows() {
    QStringList ticked;
    QTreeWidget* list = requestList();
    for (int row = 0; row < list->topLevelItemCount(); ++row)
      if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
        ticked << list->topLevelItem(row)->text(0);
    return ticked;
  }
  void clickRow(QTreeWidget* tree, const QString& text, int button = Qt::LeftButton) {
    const QModelIndex row = treeRow(tree, text);
    ASSERT_TRUE(row.isValid()) << text.toStdString();
    click(tree->viewport(), itemPoint(tree, row), button);
  }
  // Right click on Row of Tree, then the item Caption of the menu that opens.
  void rowMenu(QTreeWidget* tree, const QString& row, const QString& caption) {
    clickRow(tree, row, Qt::RightButton);
    ASSERT_TRUE(waitFor([] { return openPopup() != nullptr; }))
        << "no menu on " << row.toStdString();
    bool found = false;
    clickMenuItem(openPopup(), caption, &found);
    ASSERT_TRUE(found) << caption.toStdString();
  }

  // File > Export to SpreadSheet > Invoices List, named FileName (in the folder the dialog
  // opens in, the user's documents folder) in the non-native file dialog.
  void exportList(const QString& fileName, const QString& picture) {
    ModalStep name([&](QWidget* dialog) {
      ASSERT_TRUE(qobject_cast<QFileDialog*>(dialog)) << dialog->metaObject()->className();
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
      ASSERT_TRUE(edit && buttons);
      typeOver(edit, fileName);
      if (!picture.isEmpty()) shot(dialog, picture);
      for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) click(button);
    });
    QMenu* exports = clickMenuItem(openMenu(window->menuBar(), "&File"), "&Export to SpreadSheet");
    ASSERT_TRUE(exports) << "the export menu is off";
    bool found = false;
    clickMenuItem(exports, "Invoices List", &found);
    ASSERT_TRUE(found);
    ASSERT_TRUE(name.Ran()) << "no file dialog";
    ASSERT_TRUE(QFile::exists(documents() + fileName));
  }
  // The CSV file the user expects of a list showing Rows.
  static QString csvText(const QAbstractItemModel* list, const QList<QStringList>& rows) {
    QStringList lines{CsvLine(headings(list))};
    for (const QStringList& row : rows) lines << CsvLine(row);
    return lines.join("\r\n") + "\r\n";
  }

  // The results window opened last, once its search has ended.
  frmSearchResults* newestResults(int before) {
    QMdiArea* area = window->mdiArea();
    if (!waitFor([&] { return area->subWindowList().size() > before; })) return nullptr;
    auto* results = qobject_cast<frmSearchResults*>(area->subWindowList().last()->widget());
    if (!results) return nullptr;
    // Done when every request has ended, the lists are filled and the busy pane has gone.
    if (!waitFor(
            [results] {
              return results->SearchObject().IncludeItems().AllDone() && !results->Filling() &&
                     !results->tmrCheck()->isActive() && !results->busyView()->isVisible();
            },
            kWork))
      return nullptr;
    return results;
  }
  // Waits for the toolbar to follow the active results window.
  bool commandsOn() {
    return waitFor([this] { return toolbarButton("cmdExport")->isEnabled(); });
  }

  // The invoices the console's rule lists: in the range, some amount above Limit.
  QList<QStringList> expectedRows(const QStringList& columns, double limit) {
    const QStringList amounts = invoicePaths(program->context(), QStringLiteral("AMTTYPE"));
    QList<QStringList> rows;
    for (const Element& invoice : Books::Invoices())
      if (Books::InRange(invoice, kFrom, kTo) && Books::AmountAbove(invoice, amounts, limit))
        rows << Books::Cells(invoice, columns);
    return rows;
  }

  UnexpectedModalGuard guard;
  std::unique_ptr<Program> program;
  frmMain* window = nullptr;
  SearchConsole* console = nullptr;
};

// The console's road: a first search from the console, its hits opened, flagged, exported to a
// list file and a workbook, the search saved; quit; start again; the saved set used and run, the
// results searched again, the columns changed for every invoice list and for one search.
TEST_F(EndToEnd, TheMainRoad) {
  ASSERT_NO_FATAL_FAILURE(start());
  shot(window, "01-main-window-console");

  // A first start: Bills, Checks and Invoices ticked.
  EXPECT_EQ(tickedRows(), QStringList({"Bills", "Checks", "Invoices"}));

  // "Select None" from the list's menu, then Invoices by a click on its row.
  ASSERT_NO_FATAL_FAILURE(rowMenu(requestList(), "Accounts", "Select &None"));
  EXPECT_EQ(tickedRows(), QStringList());
  ASSERT_NO_FATAL_FAILURE(clickRow(requestList(), "Invoices"));
  EXPECT_EQ(tickedRows(), QStringList({"Invoices"}));

  // The year 2004, and the global rule: an amount greater than 500.
  ASSERT_TRUE(typeDate(console->findChild<QDateEdit*>("dtpFrom"), kFrom));
  ASSERT_TRUE(typeDate(console->findChild<QDateEdit*>("dtpTo"), kTo));
  QWidget* rules = console->criView();
  ASSERT_TRUE(chooseInCombo(rules->findChild<QComboBox*>("cboDataType"), "Amount"));
  ASSERT_TRUE(chooseInCombo(rules->findChild<QComboBox*>("cboTrueCompare"), "Greater Than"));
  auto* amount = rules->findChild<QLineEdit*>("txtNumber");
  ASSERT_TRUE(amount && amount->isVisible());
  click(amount);
  QTest::keyClicks(amount, "500");

  // Saved under a name before the search (a search empties the console).
  {
    ModalStep save([this](QWidget* dialog) {
      auto* name = dialog->findChild<QLineEdit*>("txtName");
      auto* description = dialog->findChild<QPlainTextEdit*>("txtDesc");
      ASSERT_TRUE(name && description);
      click(name);
      QTest::keyClicks(name, kSetName);
      click(description);
      QTest::keyClicks(description, "Invoices of 2004 with an amount above 500");
      shot(dialog, "05-save-search-dialog");
      click(dialog->findChild<JoinedButton*>("cmdSave"));
    });
    click(console->cmdSave());
    ASSERT_TRUE(save.Ran()) << "no save dialog";
  }
  auto* sets = console->findChild<QTreeWidget*>("tvwView");
  ASSERT_TRUE(waitFor([&] { return treeRow(sets, kSetName).isValid(); }));

  // Search: the results window fills with the invoices the rule finds in the company file.
  const int windowsBefore = int(window->mdiArea()->subWindowList().size());
  click(console->cmdSearch());
  frmSearchResults* results = newestResults(windowsBefore);
  ASSERT_TRUE(results) << "no results window, or its search never ended";
  ASSERT_TRUE(commandsOn());
  shot(results->parentWidget(), "02-results-window");
  const QAbstractItemModel* list = results->lstView(0)->model();
  const QStringList columns = columnPaths(results->ListModel(0));
  ASSERT_FALSE(columns.isEmpty());
  const QList<QStringList> hits = expectedRows(columns, 500);
  ASSERT_GT(hits.size(), 10);
  EXPECT_EQ(difference(shownRows(list), hits), "");

  // A left click on a hit asks the accounting program to show it.
  const QList<Element> invoices = Books::Invoices();
  const auto txnOf = [&](const QStringList& row) {
    for (const Element& invoice : invoices)
      if (Books::Cells(invoice, columns) == row) return invoice.TextAt("TxnID");
    return QString();
  };
  const qint64 journalSize = QFileInfo(journalFile()).size();
  QTreeView* view = results->lstView(0);
  click(view->viewport(), itemPoint(view, list->index(0, 0)));
  const QString shown = "DISPLAY TxnDisplayModRq Invoice " + txnOf(hits.first());
  EXPECT_TRUE(waitFor([&] { return journalAfter(journalSize).contains(shown); }, kWork))
      << "the journal has no " << shown.toStdString();

  // A right click opens the record data view.
  const int beforeView = int(window->mdiArea()->subWindowList().size());
  click(view->viewport(), itemPoint(view, list->index(1, 0)), Qt::RightButton);
  ASSERT_TRUE(waitFor([&] { return window->mdiArea()->subWindowList().size() > beforeView; }));
  auto* report = qobject_cast<frmReport*>(window->mdiArea()->subWindowList().last()->widget());
  ASSERT_TRUE(report);
  ASSERT_TRUE(waitFor([&] {
    return report->webView()->toPlainText().contains(
        hits[1][columns.indexOf("//InvoiceRet/RefNumber")]);
  }));
  shot(report->parentWidget(), "03-record-data-view");
  QTest::keyClick(report->webView(), Qt::Key_Escape);
  ASSERT_TRUE(waitFor([&] { return window->mdiArea()->subWindowList().size() == beforeView; }));
  ASSERT_TRUE(commandsOn()) << "the results window in front again, but its commands stayed off";

  // Tools > Invoices > "Set All Invoices Listed To Print": the flags in the company file.
  QSet<QString> listed;
  for (const QStringList& row : hits) listed << txnOf(row);
  QHash<QString, QString> flagsBefore;
  for (const Element& invoice : invoices)
    flagsBefore[invoice.TextAt("TxnID")] = invoice.TextAt("IsToBePrinted");
  {
    QMenu* tools = openMenu(window->menuBar(), "&Tools");
    QMenu* invoiceMenu = clickMenuItem(tools, "Invoices");
    ASSERT_TRUE(invoiceMenu) << "no Invoices menu";
    bool found = false;
    clickMenuItem(invoiceMenu, "Set All Invoices Listed To Print", &found);
    ASSERT_TRUE(found);
  }
  ASSERT_TRUE(waitFor(
      [&] {
        for (const Element& invoice : Books::Invoices())
          if (listed.contains(invoice.TextAt("TxnID")) && invoice.TextAt("IsToBePrinted") != "true")
            return false;
        return true;
      },
      kWork))
      << "the listed invoices are not all flagged to print";
  int changed = 0;
  for (const Element& invoice : Books::Invoices()) {
    const QString id = invoice.TextAt("TxnID");
    if (!listed.contains(id))
      EXPECT_EQ(invoice.TextAt("IsToBePrinted"), flagsBefore[id]) << id.toStdString();
    else if (flagsBefore[id] != "true")
      ++changed;
  }
  EXPECT_GT(changed, 0) << "no listed invoice was off before";

  // File > Export to SpreadSheet > Invoices List: a CSV file through the file dialog.
  ASSERT_NO_FATAL_FAILURE(exportList("road-invoices.csv", "04a-export-list-dialog"));
  EXPECT_EQ(QString::fromUtf8(readAll(documents() + "road-invoices.csv")), csvText(list, hits));

  // The workbook: its window shows the sheet; the file holds the list.
  const int beforeBook = int(window->mdiArea()->subWindowList().size());
  ASSERT_TRUE(commandsOn());
  click(toolbarButton("cmdExcel"));
  ASSERT_TRUE(waitFor([&] { return window->mdiArea()->subWindowList().size() > beforeBook; }));
  auto* book = qobject_cast<frmExcel*>(window->mdiArea()->subWindowList().last()->widget());
  ASSERT_TRUE(book);
  ASSERT_TRUE(waitFor([book] { return book->Linked() && !book->busyView()->isVisible(); }, kWork))
      << "the workbook was never shown";
  shot(book->parentWidget(), "04-workbook-window");
  {
    QTableView* sheet = book->excView()->SheetView(0);
    ASSERT_TRUE(sheet);
    EXPECT_GE(sheet->model()->rowCount(), hits.size() + 1);
    platform::spreadsheet::testing::XlsxPackage package(book->BookPath());
    ASSERT_TRUE(package.isOpen()) << book->BookPath().toStdString();
    EXPECT_EQ(package.SheetNames(), QStringList({"Invoices"}));
    const auto cells = package.Cells(0);
    const QStringList heads = headings(list);
    for (int column = 0; column < heads.size(); ++column)
      EXPECT_EQ(cells.value(cellName(column, 1)).Value, heads[column]);
    for (int row = 0; row < hits.size(); ++row)
      for (int column = 0; column < heads.size(); ++column) {
        const auto cell = cells.value(cellName(column, row + 2));
        if (hits[row][column].isEmpty()) continue;
        EXPECT_TRUE(cellHolds(cell, hits[row][column]))
            << cellName(column, row + 2).toStdString() << ": " << cell.Value.toStdString()
            << " for " << hits[row][column].toStdString();
      }
  }

  // Quit by closing the main window; start again.
  ASSERT_NO_FATAL_FAILURE(quit(false));
  ASSERT_NO_FATAL_FAILURE(start());
  rules = console->criView();
  sets = console->findChild<QTreeWidget*>("tvwView");
  EXPECT_TRUE(treeRow(sets, kSetName).isValid()) << "the saved set is not in the tree";
  EXPECT_EQ(tickedRows(), QStringList({"Invoices"}))
      << "the ticks are not those of the last search";

  // Use the set, then execute it: the same hits.
  ASSERT_NO_FATAL_FAILURE(rowMenu(sets, kSetName, "Use this Search Rule Set"));
  EXPECT_EQ(console->lblCaption()->text(), kSetName);
  EXPECT_EQ(rules->findChild<QComboBox*>("cboDataType")->currentText(), "Amount");
  EXPECT_EQ(rules->findChild<QLineEdit*>("txtNumber")->text(), "500");
  const int beforeRun = int(window->mdiArea()->subWindowList().size());
  ASSERT_NO_FATAL_FAILURE(rowMenu(sets, kSetName, "Execute this Search Rule Set"));
  results = newestResults(beforeRun);
  ASSERT_TRUE(results);
  list = results->lstView(0)->model();
  EXPECT_EQ(difference(shownRows(list), hits), "");

  // Search again within the results: amounts above 2000.
  ASSERT_TRUE(commandsOn());
  ASSERT_TRUE(waitFor([&] { return toolbarButton("cmdResearch")->isEnabled(); }));
  click(toolbarButton("cmdResearch"));
  ASSERT_TRUE(
      waitFor([] { return qobject_cast<frmReSearch*>(QApplication::activeModalWidget()); }));
  {
    auto* again = qobject_cast<frmReSearch*>(QApplication::activeModalWidget());
    QWidget* againRules = again->conView()->criView();
    auto* limit = againRules->findChild<QLineEdit*>("txtNumber");
    ASSERT_TRUE(limit && limit->isVisible());
    EXPECT_EQ(limit->text(), "500");
    typeOver(limit, "2000");
    shot(again, "06-search-again");
    click(again->conView()->cmdSearch());
    ASSERT_TRUE(waitFor([again] { return !again->isVisible(); }));
  }
  ASSERT_TRUE(waitFor([&] { return !results->ReFiltering() && !results->Filling(); }, kWork));
  const QList<QStringList> bigHits = expectedRows(columns, 2000);
  ASSERT_GT(bigHits.size(), 0);
  ASSERT_LT(bigHits.size(), hits.size());
  EXPECT_EQ(difference(shownRows(list), bigHits), "");

  // Preferences: the invoice lists get the Memo column.
  {
    ModalStep wizard([&](QWidget* dialog) {
      const auto next = [dialog](const char* panel) {
        click(dialog->findChild<JoinedButton*>("cmdNext"));
        QWidget* page = dialog->findChild<QWidget*>(panel);
        return waitFor([page] { return page && page->isVisible(); });
      };
      shot(dialog, "07-preferences-1-list");
      ASSERT_TRUE(chooseInCombo(dialog->findChild<QComboBox*>("cboType"), "Invoices"));
      ASSERT_TRUE(next("ViewOptions"));
      shot(dialog, "07-preferences-2-task");
      QRadioButton* addRemove = nullptr;
      for (auto* option : dialog->findChildren<QRadioButton*>("optType"))
        if (option->property("Index").toInt() == 0) addRemove = option;
      ASSERT_TRUE(addRemove);
      click(addRemove);
      ASSERT_TRUE(next("ViewColumns"));
      auto* tree = dialog->findChild<QTreeWidget*>("tvwView");
      ASSERT_TRUE(tree);
      // The Memo row: found by typing its heading in the list, ticked with Space.
      QTest::keyClicks(tree, "Memo");
      ASSERT_TRUE(tree->currentItem() && tree->currentItem()->text(0) == "Memo")
          << (tree->currentItem() ? tree->currentItem()->text(0).toStdString() : "none");
      ASSERT_EQ(tree->currentItem()->checkState(0), Qt::Unchecked);
      QTest::keyClick(tree, Qt::Key_Space);
      ASSERT_EQ(tree->currentItem()->checkState(0), Qt::Checked);
      shot(dialog, "07-preferences-3-columns");
      ASSERT_TRUE(next("ViewPreview"));
      shot(dialog, "07-preferences-4-preview");
      // Finish ends the branch and goes back to the task; Finish there stores the layout.
      click(dialog->findChild<JoinedButton*>("cmdFinish"));
      QWidget* task = dialog->findChild<QWidget*>("ViewOptions");
      ASSERT_TRUE(waitFor([task] { return task->isVisible(); }));
      click(dialog->findChild<JoinedButton*>("cmdFinish"));
    });
    click(toolbarButton("cmdPreferences"));
    ASSERT_TRUE(wizard.Ran()) << "no preferences window";
  }
  // The next search shows them.
  ASSERT_NO_FATAL_FAILURE(clickRow(requestList(), "Invoices"));
  ASSERT_EQ(tickedRows(), QStringList({"Invoices"}));
  const int beforeMemo = int(window->mdiArea()->subWindowList().size());
  click(console->cmdSearch());
  results = newestResults(beforeMemo);
  ASSERT_TRUE(results);
  list = results->lstView(0)->model();
  const QStringList memoColumns = columnPaths(results->ListModel(0));
  EXPECT_TRUE(memoColumns.contains("//InvoiceRet/Memo")) << memoColumns.join(' ').toStdString();
  EXPECT_EQ(headings(list).last(), "Memo");
  const auto allInRange = [&](const QStringList& paths) {
    QList<QStringList> rows;
    for (const Element& invoice : Books::Invoices())
      if (Books::InRange(invoice, kFrom, kTo)) rows << Books::Cells(invoice, paths);
    return rows;
  };
  EXPECT_EQ(difference(shownRows(list), allInRange(memoColumns)), "");
  shot(results->parentWidget(), "07-preferences-5-next-search");

  // One row's display columns: Invoices without the due date.
  ASSERT_NO_FATAL_FAILURE(clickRow(requestList(), "Invoices"));
  {
    ModalStep display([&](QWidget* dialog) {
      auto* tree = dialog->findChild<QTreeWidget*>("tvwView");
      ASSERT_TRUE(tree && tree->isVisible());
      const QModelIndex due = treeRow(tree, "Due Date");
      ASSERT_TRUE(due.isValid());
      ASSERT_EQ(tree->topLevelItem(due.row())->checkState(0), Qt::Checked);
      click(tree->viewport(), itemPoint(tree, due));
      ASSERT_EQ(tree->topLevelItem(due.row())->checkState(0), Qt::Unchecked);
      shot(dialog, "08-display-columns-1-columns");
      click(dialog->findChild<JoinedButton*>("cmdNext"));
      QWidget* preview = dialog->findChild<QWidget*>("ViewPreview");
      ASSERT_TRUE(waitFor([preview] { return preview && preview->isVisible(); }));
      shot(dialog, "08-display-columns-2-preview");
      click(dialog->findChild<JoinedButton*>("cmdFinish"));
    });
    ASSERT_NO_FATAL_FAILURE(rowMenu(requestList(), "Invoices", "Change Display Columns"));
    ASSERT_TRUE(display.Ran()) << "no display-columns window";
  }
  const int beforeDisplay = int(window->mdiArea()->subWindowList().size());
  click(console->cmdSearch());
  results = newestResults(beforeDisplay);
  ASSERT_TRUE(results);
  list = results->lstView(0)->model();
  const QStringList fewer = columnPaths(results->ListModel(0));
  EXPECT_FALSE(fewer.contains("//InvoiceRet/DueDate")) << fewer.join(' ').toStdString();
  EXPECT_TRUE(fewer.contains("//InvoiceRet/Memo"));
  EXPECT_EQ(difference(shownRows(list), allInRange(fewer)), "");

  ASSERT_NO_FATAL_FAILURE(quit(true));
}

// The quick search: a customer's name over the invoices of three years, in the classic window.
TEST_F(EndToEnd, TheQuickSearchRoad) {
  ASSERT_NO_FATAL_FAILURE(start());
  const QDate from(2003, 1, 1);
  const QDate to(2005, 12, 31);
  const QString word = "Lindqvist";

  // The dock's "Quick Search" tab.
  QTabBar* docks = nullptr;
  for (QTabBar* bar : window->findChildren<QTabBar*>())
    for (int tab = 0; tab < bar->count(); ++tab)
      if (bar->tabText(tab) == "Quick Search") docks = bar;
  ASSERT_TRUE(docks) << "no Quick Search tab";
  for (int tab = 0; tab < docks->count(); ++tab)
    if (docks->tabText(tab) == "Quick Search") click(docks, docks->tabRect(tab).center());
  auto* quick = window->findChild<vorlane::Console*>("Console");
  ASSERT_TRUE(quick);
  ASSERT_TRUE(waitFor([quick] { return quick->isVisible(); }));

  // Search tab: the dates and the name.
  ASSERT_TRUE(typeDate(quick->findChild<QDateEdit*>("dtpFrom"), from));
  ASSERT_TRUE(typeDate(quick->findChild<QDateEdit*>("dtpTo"), to));
  auto* words = quick->schView()->txtSearch();
  click(words);
  QTest::keyClicks(words, word);
  shot(window, "09-quick-search-search-tab");

  // Options tab: only Invoices.
  QTabBar* tabs = quick->tabView()->tabBar();
  for (int tab = 0; tab < tabs->count(); ++tab)
    if (tabs->tabText(tab) == "Options") click(tabs, tabs->tabRect(tab).center());
  ASSERT_TRUE(waitFor([quick] { return quick->optView()->isVisible(); }));
  for (int type = 1; type <= 35; ++type) {
    auto* box = quick->findChild<QCheckBox*>(QStringLiteral("chkInclude%1").arg(type - 1));
    ASSERT_TRUE(box) << type;
    if (!box->isEnabled() || box->isChecked() == (type == kordocs::rtINV)) continue;
    ASSERT_TRUE(box->isVisible()) << "the ticked box of type " << type
                                  << " is scrolled out of sight";
    click(box, QPoint(box->height() / 2, box->height() / 2));  // on its box
    ASSERT_EQ(box->isChecked(), type == kordocs::rtINV) << type;
  }
  shot(window, "10-quick-search-options-tab");

  // Search: the classic window fills and ends "n/n  Found h Done.".
  const int before = int(window->mdiArea()->subWindowList().size());
  click(quick->optView()->findChild<QPushButton*>("cmdSearch"));
  ASSERT_TRUE(waitFor([&] { return window->mdiArea()->subWindowList().size() > before; }));
  auto* classic = qobject_cast<frmResults*>(window->mdiArea()->subWindowList().last()->widget());
  ASSERT_TRUE(classic);
  ASSERT_TRUE(waitFor(
      [classic] {
        return classic->txtStatus()->text().endsWith("Done.") && !classic->tmrCheck()->isActive() &&
               !classic->busyView()->isVisible();
      },
      kWork))
      << classic->txtStatus()->text().toStdString();

  QSet<QString> textNames;
  for (const QString& path : invoicePaths(program->context(), "STRTYPE"))
    textNames << path.section('/', -1);
  const QAbstractItemModel* list = classic->lstView(0)->model();
  const QStringList columns = columnPaths(classic->ListModel(0));
  int inRange = 0;
  QList<QStringList> expected;
  QList<QString> ids;
  for (const Element& invoice : Books::Invoices()) {
    if (!Books::InRange(invoice, from, to)) continue;
    ++inRange;
    if (Books::HoldsWord(invoice, textNames, word)) {
      expected << Books::Cells(invoice, columns);
      ids << invoice.TextAt("TxnID");
    }
  }
  ASSERT_GT(expected.size(), 2);
  EXPECT_EQ(classic->txtStatus()->text(),
            QStringLiteral("%1/%1  Found %2 Done.").arg(inRange).arg(expected.size()));
  EXPECT_EQ(difference(shownRows(list), expected), "");
  shot(classic->parentWidget(), "11-classic-window");

  // Open a hit.
  const qint64 journalSize = QFileInfo(journalFile()).size();
  QTreeView* view = classic->lstView(0);
  click(view->viewport(), itemPoint(view, list->index(0, 0)));
  const QString shown = "DISPLAY TxnDisplayModRq Invoice " + ids.first();
  EXPECT_TRUE(waitFor([&] { return journalAfter(journalSize).contains(shown); }, kWork))
      << "the journal has no " << shown.toStdString();

  // Flag the list from the Tools menu.
  {
    QMenu* tools = openMenu(window->menuBar(), "&Tools");
    QMenu* invoiceMenu = clickMenuItem(tools, "Invoices");
    ASSERT_TRUE(invoiceMenu) << "no Invoices menu";
    bool found = false;
    clickMenuItem(invoiceMenu, "Set All Invoices Listed To Not Print", &found);
    ASSERT_TRUE(found);
  }
  EXPECT_TRUE(waitFor(
      [&] {
        for (const Element& invoice : Books::Invoices())
          if (ids.contains(invoice.TextAt("TxnID")) && invoice.TextAt("IsToBePrinted") != "false")
            return false;
        return true;
      },
      kWork))
      << "the listed invoices are not all flagged not to print";

  // Export it to CSV from the File menu.
  ASSERT_NO_FATAL_FAILURE(exportList("quick-invoices.csv", QString()));
  EXPECT_EQ(QString::fromUtf8(readAll(documents() + "quick-invoices.csv")), csvText(list, expected));

  // Search the returned records again from the bar at the bottom: "redo" with other words,
  // "redoplus" adding a word, "find" in one field picked in the field picker.
  const auto matching = [&](const std::function<bool(const Element&)>& passes) {
    QList<QStringList> rows;
    for (const Element& invoice : Books::Invoices())
      if (Books::InRange(invoice, from, to) && passes(invoice))
        rows << Books::Cells(invoice, columns);
    return rows;
  };
  const auto holdsAny = [&](const QStringList& words) {
    return [&, words](const Element& invoice) {
      for (const QString& w : words)
        if (Books::HoldsWord(invoice, textNames, w)) return true;
      return false;
    };
  };
  const auto bar = [&](const char* key) {
    return classic->tlbInfo()->widgetForAction(classic->Button(QLatin1String(key)));
  };
  const auto passEnded = [&] {
    return waitFor(
        [&] {
          return !classic->ReSearching() && !classic->Filling() &&
                 !classic->txtInfo()->isReadOnly();
        },
        kWork);
  };
  const auto status = [&](const QList<QStringList>& rows) {
    return QStringLiteral("%1/%1  Found %2 Done.").arg(inRange).arg(rows.size());
  };

  typeOver(classic->txtInfo(), "Paul");
  ASSERT_TRUE(bar("redo")->isEnabled());
  click(bar("redo"));
  ASSERT_TRUE(passEnded());
  const QList<QStringList> paul = matching(holdsAny({"Paul"}));
  ASSERT_GT(paul.size(), 0);
  EXPECT_EQ(difference(shownRows(list), paul), "");
  EXPECT_EQ(classic->txtStatus()->text(), status(paul));

  typeOver(classic->txtInfo(), "Maple");
  click(bar("redoplus"));
  ASSERT_TRUE(passEnded());
  const QList<QStringList> paulOrMaple = matching(holdsAny({"Paul", "Maple"}));
  ASSERT_GT(paulOrMaple.size(), paul.size());
  EXPECT_EQ(difference(shownRows(list), paulOrMaple), "");

  const QString number = expected.first()[columns.indexOf("//InvoiceRet/RefNumber")];
  typeOver(classic->txtInfo(), number);
  {
    ModalStep picker([&](QWidget* dialog) {
      auto* fields = dialog->findChild<QTreeWidget*>("lstView");
      ASSERT_TRUE(fields);
      QTreeWidgetItem* refNumber = nullptr;
      for (int row = 0; row < fields->topLevelItemCount(); ++row)
        if (fields->topLevelItem(row)->data(0, Qt::UserRole).toString() == "//InvoiceRet/RefNumber")
          refNumber = fields->topLevelItem(row);
      ASSERT_TRUE(refNumber);
      // Into the list, down to the row with the arrow key, ticked with Space.
      click(fields->viewport(), itemPoint(fields, fields->model()->index(0, 0)));
      for (int step = 0; step < fields->topLevelItemCount() && fields->currentItem() != refNumber;
           ++step)
        QTest::keyClick(fields, Qt::Key_Down);
      QTest::keyClick(fields, Qt::Key_Space);
      ASSERT_EQ(refNumber->checkState(0), Qt::Checked);
      int ticked = 0;
      for (int row = 0; row < fields->topLevelItemCount(); ++row)
        ticked += fields->topLevelItem(row)->checkState(0) == Qt::Checked;
      ASSERT_EQ(ticked, 1);
      shot(dialog, "12-field-picker");
      for (auto* button : dialog->findChildren<JoinedButton*>())
        if (button->Caption() == "&OK") click(button);
    });
    ASSERT_TRUE(bar("find")->isEnabled());
    click(bar("find"));
    ASSERT_TRUE(picker.Ran()) << "no field picker";
  }
  ASSERT_TRUE(passEnded());
  const QList<QStringList> found =
      matching([&](const Element& invoice) { return invoice.TextAt("RefNumber") == number; });
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(difference(shownRows(list), found), "");
  shot(classic->parentWidget(), "13-classic-window-find");

  ASSERT_NO_FATAL_FAILURE(quit(false));
}

}  // namespace
