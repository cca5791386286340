#pragma once

#include <QString>

namespace vorlane {

// The save-file dialog the exports are handed: the caller sets the title, the filter, the file
// name and the flags, shows it, then reads the chosen file name and filter back. The main window
// owns one for the whole run, so the last name chosen is proposed again.
//
// Filter: pairs of caption and pattern joined by "|", e.g.
//   "Comma Separated Files (*.csv)|*.csv|Tab Delimited Text Files (*.txt)|*.txt".
class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;

  QString DialogTitle() const { return m_dialogTitle; }
  void setDialogTitle(const QString& value) { m_dialogTitle = value; }
  QString Filter() const { return m_filter; }
  void setFilter(const QString& value) { m_filter = value; }
  // The 1-based pair of Filter shown first; after ShowSave, the pair the user chose.
  int FilterIndex() const { return m_filterIndex; }
  void setFilterIndex(int value) { m_filterIndex = value; }
  // The proposed file (folder and name); after ShowSave, the chosen one. Kept between shows.
  QString FileName() const { return m_fileName; }
  void setFileName(const QString& value) { m_fileName = value; }
  // The caller's flags (4: no read-only box); kept for the dialog to honour what it can.
  int Flags() const { return m_flags; }
  void setFlags(int value) { m_flags = value; }
  // Whether the caller treats cancelling as an error; ShowSave reports a cancel either way.
  bool CancelError() const { return m_cancelError; }
  void setCancelError(bool value) { m_cancelError = value; }

  // Shows the dialog modally. True when the user chose a file: FileName and FilterIndex then
  // hold the choice, and a chosen file that exists was confirmed for replacing (callers do not
  // ask again). False when cancelled: both stay as they were.
  virtual bool ShowSave() = 0;

 protected:
  QString m_dialogTitle;
  QString m_filter;
  int m_filterIndex = 1;
  QString m_fileName;
  int m_flags = 0;
  bool m_cancelError = false;
};

}  // namespace vorlane
