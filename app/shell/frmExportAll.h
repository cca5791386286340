#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QRadioButton;
class QTimer;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class AppContext;

// The export-all dialog "Export All Lists": one row per list with a check box and its file name
// (edited in place, F2 or a click on the selected row), a folder tree where the files go, and
// the choice between comma-separated and tab-delimited files. It writes nothing itself.
//
// A caller makes it, adds one row per list (AddRow), writes Path and Filter, shows it modally,
// reads ButtonPressed (5 when closed by the frame, 1 Export, 2 Cancel or Esc; the buttons only
// hide it) and, after Export, Path, Filter and the ticked rows, then deletes it.
//
// Export is refused while a ticked row's name is empty, "." or "..", or holds "/" or a NUL: a
// notice names the row and the dialog stays.
class frmExportAll : public QDialog {
  Q_OBJECT

 public:
  // The role of a row's request type.
  static constexpr int TagRole = Qt::UserRole;

  explicit frmExportAll(AppContext& Context, QWidget* parent = nullptr);
  ~frmExportAll() override;

  // The list of rows ("File Names"): text the file name, TagRole the request type, the check
  // state whether it is exported.
  QTreeWidget* ListView() const { return m_lstView; }
  // Adds a ticked, editable row.
  QTreeWidgetItem* AddRow(const QString& Text, int RequestType);
  int ButtonPressed() const { return m_buttonPressed; }
  // 1 when comma-separated files are chosen, else 2. Writing 1 chooses them, anything else
  // tab-delimited text.
  int Filter() const;
  void setFilter(int value);
  // The chosen folder, ending with "/"; the user's documents folder (DocumentsPath) at first.
  // Writing a folder chooses it while it can be read, else the documents folder
  // (FileDialogFolder). The tree shows the chosen
  // folder, its parents open, until the user works in the tree.
  QString Path() const;
  void setPath(const QString& value);

  QTreeView* dirView() const { return m_dirView; }
  QLabel* lblInfo() const { return m_lblInfo; }
  QRadioButton* optFilter(int Index) const {
    return Index == 0 ? m_optCsv : Index == 1 ? m_optTab : nullptr;
  }
  platform::widgets::JoinedButton* cmdExport() const { return m_cmdExport; }
  platform::widgets::JoinedButton* cmdCancel() const { return m_cmdCancel; }

 public slots:
  // Esc answers as Cancel does.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cmdExport_Click();
  void dirView_Change();
  void ShowChosenFolder();
  void LayoutDialog();

  AppContext& m_context;
  QTreeWidget* m_lstView;
  QFileSystemModel* m_folders;
  QTreeView* m_dirView;
  QTimer* m_reshow;
  QLabel* m_lblInfo;
  QRadioButton* m_optCsv;
  QRadioButton* m_optTab;
  platform::widgets::JoinedButton* m_cmdExport;
  platform::widgets::JoinedButton* m_cmdCancel;
  QString m_path;
  bool m_busy = false;
  // The user has clicked, scrolled or typed in the tree since the folder was chosen: the chosen
  // folder is no longer brought back into view.
  bool m_userInTree = false;
  int m_buttonPressed = 5;
};

}  // namespace vorlane
