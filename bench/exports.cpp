// Exports of one large results list: 100,000 rows by 10 columns (or the row count given as the
// first argument) written as a CSV file and a tab-separated file, and made into a workbook: the
// workbook model (the list's rows typed, formatted, totalled and the columns fitted), the .xlsx
// file, and the grid that shows it. The last line times the workbook window doing all of it from
// its event loop, as a results window's Excel command has it do.
//
// A plain timing harness: each time is the best of three runs; the peak is the process's.

#include "app/results/ListExport.h"
#include "app/results/ResultsListModel.h"
#include "app/results/WorksheetWriter.h"
#include "app/results/frmExcel.h"
#include "app/shell/ShellContext.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookView.h"
#include "platform/spreadsheet/XlsxWriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace vorlane;

namespace {

// Reference, customer, date, memo (some with commas and quotes), amounts, a percentage, a price,
// a quantity, a float: the mix of an invoice list.
const QStringList kHeadings = {"Ref Number", "Customer", "Date",     "Memo",      "Subtotal",
                               "Tax %",      "Rate",     "Quantity", "Tax Total", "Exchange Rate"};
const QList<int> kTypes = {141, 141, 4, 141, 65, 74, 75, 76, 65, 70};

void fillList(ResultsListModel& list, int rows) {
  for (int column = 0; column < kHeadings.size(); ++column)
    list.AddColumn(QStringLiteral("//C%1").arg(column), kHeadings[column]);
  std::vector<ResultsListModel::Row> made;
  made.reserve(size_t(rows));
  for (int row = 0; row < rows; ++row) {
    ResultsListModel::Row item;
    item.Key = QStringLiteral("k%1").arg(row);
    item.Cells = {
        QString::number(10000 + row),
        QStringLiteral("Customer %1:Job %2").arg(row % 997).arg(row % 13),
        QStringLiteral("2003-%1-%2")
            .arg(1 + row % 12, 2, 10, QChar('0'))
            .arg(1 + row % 28, 2, 10, QChar('0')),
        row % 5 == 0 ? QStringLiteral("Parts, \"rush\" order") : QStringLiteral("Monthly service"),
        QStringLiteral("%1.%2").arg(row % 5000).arg(row % 100, 2, 10, QChar('0')),
        QStringLiteral("8.25"),
        QStringLiteral("%1.50").arg(row % 300),
        QString::number(1 + row % 40),
        QStringLiteral("%1.07").arg(row % 400),
        QStringLiteral("1.0")};
    made.push_back(std::move(item));
  }
  list.AppendRows(std::move(made));
}

double bestOf(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    work();
    best = std::min(best, timer.nsecsElapsed() / 1e9);
  }
  return best;
}

double fileMegabytes(const QString& path) { return QFileInfo(path).size() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
  QTemporaryDir folder;
  ResultsListModel list;
  fillList(list, rows);
  std::printf("%d rows by %d columns\n", rows, int(kHeadings.size()));

  const QString csv = folder.filePath("list.csv");
  const double csvTime = bestOf(3, [&] { WriteListFile(list, csv, 1); });
  std::printf("CSV file          %7.3f s  (%.1f MB)\n", csvTime, fileMegabytes(csv));
  const QString tab = folder.filePath("list.txt");
  const double tabTime = bestOf(3, [&] { WriteListFile(list, tab, 2); });
  std::printf("tab file          %7.3f s  (%.1f MB)\n", tabTime, fileMegabytes(tab));

  double modelTime = 1e300, fileTime = 1e300, gridTime = 1e300;
  const QString xlsx = folder.filePath("book.xlsx");
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer timer;
    timer.start();
    auto book = std::make_shared<platform::spreadsheet::Workbook>();
    PrepareListWorkbook(*book);
    WorksheetWriter(ListSheetSource(list, "Invoices", kTypes), *book, book->AddSheet("Invoices"))
        .RunToEnd();
    modelTime = std::min(modelTime, timer.nsecsElapsed() / 1e9);
    timer.restart();
    if (!platform::spreadsheet::WriteXlsx(*book, xlsx)) qFatal("the workbook was not written");
    fileTime = std::min(fileTime, timer.nsecsElapsed() / 1e9);
    timer.restart();
    platform::spreadsheet::WorkbookView view;
    view.resize(900, 600);
    view.setWorkbook(book);
    view.show();
    view.SheetView(0)->scrollToBottom();
    view.grab();
    gridTime = std::min(gridTime, timer.nsecsElapsed() / 1e9);
  }
  std::printf("workbook model    %7.3f s\n", modelTime);
  std::printf("workbook file     %7.3f s  (%.1f MB)\n", fileTime, fileMegabytes(xlsx));
  std::printf("workbook grid     %7.3f s\n", gridTime);
  std::printf("workbook total    %7.3f s\n", modelTime + fileTime + gridTime);

  // The window: sheets in slices from the event loop, the file on its own thread, the grid.
  ShellContext context(QStringLiteral("vorlane_bench_exports"));
  context.app().setTempExcelPath(folder.path() + "/");
  double windowTime = 1e300;
  for (int run = 0; run < 3; ++run) {
    QElapsedTimer timer;
    timer.start();
    auto* window = new frmExcel(context);
    window->resize(900, 600);
    window->show();
    std::vector<SheetSource> sources;
    sources.push_back(ListSheetSource(list, "Invoices", kTypes));
    window->WriteBook(std::move(sources));
    if (!QTest::qWaitFor([window] { return window->Linked(); }, 120000))
      qFatal("the window did not finish");
    windowTime = std::min(windowTime, timer.nsecsElapsed() / 1e9);
    window->close();
  }
  std::printf("workbook window   %7.3f s\n", windowTime);

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory       %7.0f MB\n", usage.ru_maxrss / 1024.0);
  return 0;
}
