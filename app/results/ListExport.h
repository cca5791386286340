#pragma once

// Writing a results list to a CSV or tab-separated file, and the export of one list as the
// results windows do it (the file named through the save-file dialog or silently, the replace
// question, the notice on failure). Any list model will do: its headings and its rows, in the
// model's row order, which is the order on screen.
//
// How a results window's Export uses it:
//   const QAbstractItemModel* list = <the model of RequestType's list, or null>;
//   return ExportListFile(context.app(), list, FileName, Dialog, Path, Filter, Silent);

#include <QString>

class QAbstractItemModel;

namespace vorlane {

class AppContext;
class SaveFileDialog;

// The number the "Export List" notice gives a file that could not be written.
constexpr int ListFileWriteError = 75;

// One field of a list file. CSV (Filter 1): quoted when it holds ",", a double quote, CR or LF.
// Tab-separated (any other Filter): quoted when it holds a Tab, CR or LF or begins with a double
// quote. Quoting doubles every double quote inside and adds one at each end; a field already in
// quotes is quoted again. Every other field, and the empty one, is written as it stands.
QString CsvField(const QString& Text, int Filter);

// Writes List to FileName: CSV for Filter 1, tab-separated text for any other. UTF-8 without a
// byte-order mark, CR LF after every line; line 1 the column headings (an empty line for a list
// without columns), then one line per row in the model's order. The file is written beside
// FileName under another name and renamed over it when complete: on failure an existing file
// is left as it was, and *Error says why.
bool WriteListFile(const QAbstractItemModel& List, const QString& FileName, int Filter,
                   QString* Error = nullptr);

// How the replace question's text names the file: by its name alone (the results window) or by
// folder and name (the classic results window). Its caption names the file alone either way.
enum class ReplaceText { FileName, FullName };

// The export of one list. List null (the window has no such list): false at once, nothing asked
// or written. Filter other than 1 counts as 2.
//
// Silent: the file is Path & FileName, with ".csv" or ".txt" appended when FileName is longer
// than 4 characters and does not end so already (letter case ignored). When that file exists
// the user is asked "Export <name>" / "You already have a file called <name>" CR "Do you wish
// to replace it?" (Yes / No); anything but Yes shows Dialog with the one file type, and the name
// chosen there is written (the dialog has confirmed it); cancelling writes nothing.
//
// Interactive: Dialog ("Export List As ...", both file types, the file FileName in Path, or in
// the documents folder when Path is not there: FileDialogFolder) names the file; Filter comes
// back as the type chosen (1 for the first filter, else 2), and the type's extension is appended
// as above. A name the dialog did not confirm (one with an
// appended extension) is asked about when it exists; No shows the dialog again.
//
// Dialog keeps the name written last. A failed write shows the notice "Export List" with
// "(75)" CR and the reason. True when the file was written.
bool ExportListFile(AppContext& Context, const QAbstractItemModel* List, const QString& FileName,
                    SaveFileDialog& Dialog, const QString& Path, int& Filter, bool Silent,
                    ReplaceText Question = ReplaceText::FileName);

}  // namespace vorlane
