/*
 * Writes a list model out as CSV or tab-separated text and runs the export of one results list.
 * ExportListFile settles the file name, silently or through SaveFileDialog, and asks before
 * replacing an existing file the dialog has not confirmed. WriteListFile then builds the headings
 * and rows through CsvField and writes them through an AtomicWriter as UTF-8 chunks of about
 * kFlushChars characters, committing at the end.
 */
#include "app/results/ListExport.h"

#include "app/model/AppContext.h"
#include "app/shell/SaveFileDialog.h"
#include "app/shell/ShellUtilities.h"
#include "korcom01/Enums.h"
#include "korcom01/ToolBox.h"
#include "platform/files/Files.h"

#include <QAbstractItemModel>

namespace vorlane {

namespace {

// The text buffer is written out once it holds this many characters; the reserve adds 4096 for the
// row that carries it past the mark.
constexpr int kFlushChars = 256 * 1024;

// In tab mode a double quote counts only at the start, where a reader would take it as an opening
// quote; elsewhere it passes through.
bool NeedsQuotes(const QString& Text, int Filter) {
  if (Filter == korcom01::ftCSV) {
    for (const QChar c : Text)
      if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') return true;
    return false;
  }
  if (Text.startsWith(u'"')) return true;
  for (const QChar c : Text)
    if (c == u'\t' || c == u'\r' || c == u'\n') return true;
  return false;
}

// The name with the file type's dotted extension unless it is 4 characters or shorter or ends
// with it already.
QString WithExtension(const QString& Name, const QString& Dotted) {
  // Dotted is four characters, such as ".csv". So "list" stays as it is, "report" becomes
  // "report.csv", and "DATA.CSV" is left alone because the compare ignores case.
  if (Name.size() > 4 && Name.right(4).compare(Dotted, Qt::CaseInsensitive) != 0)
    return Name + Dotted;
  return Name;
}

bool AskReplace(AppContext& Context, const korcom01::ToolBox& Tools, const QString& Name,
                ReplaceText Question) {
  const QString file = Tools.StripPath(Name);
  // Only a result of 1, the Yes button, counts as consent. The caption always uses the name
  // without its folder, and Question only changes the message text.
  return AskQuestion(Context, QStringLiteral("Export ") + file,
                     QStringLiteral("You already have a file called ") +
                         (Question == ReplaceText::FullName ? Name : file) +
                         QStringLiteral("\rDo you wish to replace it?"),
                     QStringLiteral("No"), QStringLiteral("Yes")) == 1;
}

}  // namespace

QString CsvField(const QString& Text, int Filter) {
  // An empty field is returned as is, so it is never written as a pair of quotes.
  if (Text.isEmpty() || !NeedsQuotes(Text, Filter)) return Text;
  QString quoted = Text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

bool WriteListFile(const QAbstractItemModel& List, const QString& FileName, int Filter,
                   QString* Error) {
  const QChar separator = Filter == korcom01::ftCSV ? u',' : u'\t';
  platform::files::AtomicWriter file(FileName);
  // Nothing is written when the file cannot be opened; Error says why.
  if (!file.open(Error)) return false;
  QString text;
  text.reserve(kFlushChars + 4096);
  bool written = true;
  // After a failed write, written stays false and later flushes skip the write but still empty the
  // buffer; the row loop stops at the next check.
  const auto flush = [&] {
    written = written && file.write(text.toUtf8());
    text.clear();
  };

  const int columns = List.columnCount();
  for (int column = 0; column < columns; ++column) {
    if (column > 0) text += separator;
    text += CsvField(List.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(), Filter);
  }
  // The heading line ends with CR LF even when there are no columns, giving an empty first line.
  text += QLatin1String("\r\n");
  const int rows = List.rowCount();
  for (int row = 0; row < rows && written; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (column > 0) text += separator;
      text += CsvField(List.data(List.index(row, column), Qt::DisplayRole).toString(), Filter);
    }
    text += QLatin1String("\r\n");
    if (text.size() >= kFlushChars) flush();
  }
  flush();
  return file.commit(Error);
}

bool ExportListFile(AppContext& Context, const QAbstractItemModel* List, const QString& FileName,
                    SaveFileDialog& Dialog, const QString& Path, int& Filter, bool Silent,
                    ReplaceText Question) {
  if (!List) return false;
  const korcom01::ToolBox tools;
  // Any filter other than CSV becomes tab-separated, and the caller's Filter is changed to match.
  if (Filter != korcom01::ftCSV) Filter = korcom01::ftTAB;
  QString dotted = QLatin1Char('.') + tools.FileTypeExtension(Filter);

  // The dialog starts in Path, or in the documents folder when Path has gone; a silent export
  // writes into Path, which its caller has chosen.
  QString name =
      Silent ? Path + WithExtension(FileName, dotted) : FileDialogFolder(Path) + FileName;
  Dialog.setDialogTitle(QStringLiteral("Export List As ..."));
  Dialog.setFilter(tools.FileTypeDescription(Filter) + QStringLiteral("|*") + dotted);
  Dialog.setFlags(4);
  Dialog.setFileName(name);

  if (Silent) {
    // A silent export only asks when the file already exists. A name taken from the dialog here is
    // not checked again, because the dialog has confirmed it.
    if (platform::files::fileExists(name) && !AskReplace(Context, tools, name, Question)) {
      // The user names another file, or the same one once more; the dialog has confirmed it.
      if (!Dialog.ShowSave()) return false;
      name = Dialog.FileName();
    }
  } else {
    Dialog.setCancelError(true);
    Dialog.setFilter(tools.FileTypeDescription(korcom01::ftCSV) + QStringLiteral("|*.") +
                     tools.FileTypeExtension(korcom01::ftCSV) + QLatin1Char('|') +
                     tools.FileTypeDescription(korcom01::ftTAB) + QStringLiteral("|*.") +
                     tools.FileTypeExtension(korcom01::ftTAB));
    for (;;) {
      if (!Dialog.ShowSave()) return false;
      // Filter index 1 is the CSV entry, listed first in the filter string above.
      Filter = Dialog.FilterIndex() == 1 ? korcom01::ftCSV : korcom01::ftTAB;
      dotted = QLatin1Char('.') + tools.FileTypeExtension(Filter);
      const QString chosen = Dialog.FileName();
      name = WithExtension(chosen, dotted);
      // The dialog keeps the name with its extension, so when it is shown again it starts from
      // that name.
      Dialog.setFileName(name);
      // The dialog confirmed the name it gave; a name with an extension it never saw is asked.
      if (name == chosen || !platform::files::fileExists(name) ||
          AskReplace(Context, tools, name, Question))
        break;
    }
  }

  QString error;
  if (WriteListFile(*List, name, Filter, &error)) return true;
  // The notice shows ListFileWriteError in parentheses, a CR, and the writer's reason.
  ShowMessage(Context, QStringLiteral("Export List"),
              QStringLiteral("(%1)\r%2").arg(ListFileWriteError).arg(error));
  return false;
}

}  // namespace vorlane
