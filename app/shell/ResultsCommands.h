#pragma once

#include <QString>

namespace vorlane {

class SaveFileDialog;

// What the main window's commands call on the active results window. A results window derives
// from its QWidget and from this; the main window finds it with
//   dynamic_cast<ResultsCommands*>(activeSubWindow()->widget()).
class ResultsCommands {
 public:
  virtual ~ResultsCommands() = default;

  // The owner number of the window's link-server handle; notifications carry it.
  virtual int OwnerID() const = 0;
  // Writes the list of RequestType to a CSV (Filter 1) or tab-separated (2) file. FileName is
  // the proposed name without folder, Path the folder ending with "/". Interactive (Silent
  // false): Dialog asks for the file, and Filter comes back as the type chosen. Silent: the file
  // goes to Path, with a question only when it exists. True when the file was written.
  virtual bool Export(int& RequestType, const QString& FileName, SaveFileDialog& Dialog,
                      const QString& Path, int& Filter, bool Silent) = 0;
  // Opens the window's lists as a workbook.
  virtual void Excel() = 0;
  // Whether the window has a workbook and a search-again window; the main window leaves its
  // Excel and search-again commands off for a window without them.
  virtual bool OffersWorkbook() const { return true; }
  virtual bool OffersReSearch() const { return true; }
  // Opens the search-again window over this result.
  virtual void ReSearch() = 0;
  // Sets (Enable true) or clears the print flag of every listed transaction of the selected
  // list, showing Caption and Message in a please-wait notice meanwhile.
  virtual void SetToPrint(bool Enable, const QString& Caption, const QString& Message) = 0;
};

}  // namespace vorlane
