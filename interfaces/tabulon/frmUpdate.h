#pragma once

#include "tabulon/UpdateDialog.h"

#include <QDialog>
#include <QHash>
#include <QIcon>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tabulon {

// The schema difference dialog: the declared schema as a tree marked with the findings of the
// check, an explanation, and Cancel or Update. Update first asks for a backup copy of the file
// under a new name and makes it; without a completed backup the dialog stays open. It can be
// left only through its two buttons.
class frmUpdate : public QDialog, public UpdateDialog {
  Q_OBJECT

 public:
  explicit frmUpdate(QWidget* parent = nullptr);
  // Makes the dialog for Database::setUpdateDialogFactory.
  static UpdateDialogFactory Factory(QWidget* parent = nullptr);

  void setPassword(const QString& password) override;
  void setCaption(const QString& caption) override;
  // Fills the tree: relations first, then tables, each with its parts, all collapsed. Sets the
  // caption to the database's path and the progress maximum to the number of items.
  void LoadDatabase(const Database& database) override;
  void setInfo(const QString& text) override;
  void ShowModal() override;
  int ButtonPressed() const override { return m_buttonPressed; }
  void IncrementProgress() override;
  void setDatabaseUpdatedHandler(std::function<void(const QString&)> handler) override;

  int Min() const;
  void setMin(int value);
  int Value() const;
  void setValue(int value);
  int Max() const;
  void setMax(int value);
  void ResetProgress();

  // Tree item data: the node's key and the name of its picture.
  static constexpr int KeyRole = Qt::UserRole;
  static constexpr int PictureRole = Qt::UserRole + 1;

 signals:
  void DatabaseUpdated(const QString& DatabaseName);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void cmdUpdate_Click();
  void cmdCancel_Click();
  bool Backup();
  void message(int icon, const QString& text);
  void setButtonsEnabled(bool enabled);
  QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                           const QString& picture, int code);

  QTreeWidget* tvwList;
  QPlainTextEdit* txtInfo;
  QPushButton* cmdUpdate;
  QPushButton* cmdCancel;
  QProgressBar* pgbInfo;
  QStatusBar* stbInfo;
  QLabel* m_statusPanel;
  QHash<QString, QIcon> imgListSmall;
  int m_buttonPressed = BUTTONNOT;
  bool m_backupDone = false;
  int m_itemCount = 0;
};

}  // namespace tabulon
