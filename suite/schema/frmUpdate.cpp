/*
 * Provides the update dialog: a tree of every declared item with its comparison result, a
 * read-only info text, Update and Cancel buttons, a progress bar and a status line. LoadDatabase
 * fills the tree and sizes the progress bar from the item count; the schema upgrades then advance
 * it through IncrementProgress. Update is accepted only after Backup has written a compacted copy
 * to a new file the user chooses. The pressed button is kept for ButtonPressed, and a finished
 * backup is reported through DatabaseUpdated with the window title, which holds the database name.
 * Every other way of closing the window is refused.
 */
#include "tabulon/frmUpdate.h"

#include "tabulon/Database.h"

#include "platform/jet/Engine.h"
#include "platform/waits/SynchronousWait.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <filesystem>

namespace tabulon {

namespace {

const QString Title = QStringLiteral("Tabulon");

// Layout distances are kept in twips, 15 to the pixel.
int pixels(int twips) { return qRound(twips / 15.0); }

// A matching item gets no suffix after its name.
QString suffix(int code) {
  switch (code) {
    case COMPNOTFOUND: return QStringLiteral(" - Not found.");
    case COMPNOTSAME: return QStringLiteral(" - Is different.");
    case COMPNOTCHECKED: return QStringLiteral(" - *NOT CHECKED*");
    default: return QString();
  }
}

// One small picture per item kind; the "Not" variant carries a red cross.
QIcon picture(const QString& kind, bool marked) {
  // Pictures are drawn on a transparent 16 by 16 pixmap. For the key kinds, the prefix Primary
  // selects the brighter colour, and the ending List selects a larger ring and a second tooth.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  if (kind == QLatin1String("Database")) {
    p.setBrush(QColor(0x9a, 0xb8, 0xd8));
    p.drawRect(2, 3, 12, 10);
    p.drawEllipse(2, 1, 12, 4);
    p.drawEllipse(2, 11, 12, 4);
  } else if (kind == QLatin1String("Table")) {
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 14, 12);
    p.fillRect(2, 3, 13, 3, QColor(0x3a, 0x6e, 0xb4));
    p.drawLine(1, 9, 15, 9);
    p.drawLine(7, 6, 7, 14);
  } else if (kind == QLatin1String("Field")) {
    p.setBrush(QColor(0x8c, 0xc8, 0x8c));
    p.drawRect(4, 1, 7, 14);
    p.drawLine(4, 5, 11, 5);
  } else if (kind == QLatin1String("Relation")) {
    p.setBrush(QColor(0xf0, 0xd0, 0x90));
    p.drawRect(0, 1, 7, 6);
    p.drawRect(8, 9, 7, 6);
    p.drawLine(4, 7, 4, 12);
    p.drawLine(4, 12, 8, 12);
  } else {  // the key kinds
    const bool primary = kind.startsWith(QLatin1String("Primary"));
    const bool list = kind.endsWith(QLatin1String("List"));
    p.setBrush(primary ? QColor(0xe8, 0xb0, 0x20) : QColor(0xd8, 0xd8, 0x60));
    const int size = list ? 7 : 5;
    p.drawEllipse(1, 8 - size / 2, size, size);
    p.drawLine(1 + size, 8, 15, 8);
    p.drawLine(12, 8, 12, 11);
    if (list) p.drawLine(14, 8, 14, 11);
  }
  // The red cross is drawn over the lower right quarter.
  if (marked) {
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2));
    p.drawLine(9, 9, 15, 15);
    p.drawLine(15, 9, 9, 15);
  }
  return QIcon(pixmap);
}

// The database's stem with " backup" and its own extension, beside it.
QString defaultBackupName(const QString& database) {
  // For example, dir/data.vl3 gives dir/data backup.vl3, and a name with no extension gets none.
  const QFileInfo info(database);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  return info.dir().filePath(info.completeBaseName() + QLatin1String(" backup") + suffix);
}

// The same file by identity: equal text, or a relative path or link that reaches it.
bool sameFile(const QString& a, const QString& b) {
  // The text is compared ignoring case first. If that fails, equivalent decides, and any error,
  // such as a chosen file that does not exist yet, counts as a different file.
  if (a.compare(b, Qt::CaseInsensitive) == 0) return true;
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                     std::filesystem::path(QFile::encodeName(b).toStdString()), error);
}

}  // namespace

frmUpdate::frmUpdate(QWidget* parent) : QDialog(parent) {
  setModal(true);
  // Each kind gets a plain picture under its name and a crossed one under its name plus Not, the
  // names addNode looks up.
  for (const char* kind : {"Database", "Table", "Field", "KeyList", "KeyField", "PrimaryKeyList", "Relation"}) {
    const QString key = QString::fromLatin1(kind);
    imgListSmall.insert(key, picture(key, false));
    imgListSmall.insert(key + QLatin1String("Not"), picture(key, true));
  }

  tvwList = new QTreeWidget(this);
  tvwList->setObjectName(QStringLiteral("tvwList"));
  tvwList->setHeaderHidden(true);
  tvwList->setColumnCount(1);
  txtInfo = new QPlainTextEdit(this);
  txtInfo->setObjectName(QStringLiteral("txtInfo"));
  txtInfo->setReadOnly(true);
  cmdUpdate = new QPushButton(QStringLiteral("&Update"), this);
  cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Neither button becomes the default one, so Enter does not press Update or Cancel.
  cmdUpdate->setAutoDefault(false);
  cmdCancel->setAutoDefault(false);
  pgbInfo = new QProgressBar(this);
  pgbInfo->setObjectName(QStringLiteral("pgbInfo"));
  pgbInfo->setTextVisible(false);
  stbInfo = new QStatusBar(this);
  stbInfo->setObjectName(QStringLiteral("stbInfo"));
  stbInfo->setSizeGripEnabled(false);
  m_statusPanel = new QLabel(stbInfo);
  stbInfo->addWidget(m_statusPanel, 1);

  connect(cmdUpdate, &QPushButton::clicked, this, &frmUpdate::cmdUpdate_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmUpdate::cmdCancel_Click);
  // Until LoadDatabase runs, the bar has the range 0 to 100 and the value 0.
  ResetProgress();
  resize(640, 420);
}

UpdateDialogFactory frmUpdate::Factory(QWidget* parent) {
  // Each call of the factory makes a new dialog with the same parent.
  return [parent]() -> std::unique_ptr<UpdateDialog> { return std::make_unique<frmUpdate>(parent); };
}

// The engine keeps no database password, so the backup needs none.
void frmUpdate::setPassword(const QString&) {}

void frmUpdate::setCaption(const QString& caption) { setWindowTitle(caption); }

void frmUpdate::setInfo(const QString& text) {
  // CR-LF pairs in the info text become single newlines.
  txtInfo->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

void frmUpdate::ShowModal() { platform::waits::RunModal(*this); }

void frmUpdate::setDatabaseUpdatedHandler(std::function<void(const QString&)> handler) {
  // The handler is connected with this dialog as its context, so it stops when the dialog is
  // destroyed; each call adds another connection.
  connect(this, &frmUpdate::DatabaseUpdated, this, std::move(handler));
}

QTreeWidgetItem* frmUpdate::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                    const QString& picture, int code) {
  auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwList);
  // Every code other than COMPOK, including not checked, shows the crossed picture.
  const QString shown = code == COMPOK ? picture : picture + QLatin1String("Not");
  node->setText(0, text);
  node->setIcon(0, imgListSmall.value(shown));
  // The composed key and the picture name are kept in the item's data roles.
  node->setData(0, KeyRole, key);
  node->setData(0, PictureRole, shown);
  return node;
}

void frmUpdate::LoadDatabase(const Database& database) {
  tvwList->clear();
  ResetProgress();
  m_itemCount = 0;
  setCaption(database.Name());
  // The progress total counts tables, relation pairs, fields, key lists and key fields, but not
  // the relations themselves. For example, one table with two fields and one key list of one
  // column gives 1+2+1+1 = 5. IncrementProgress stops at the maximum, so extra steps do no harm.
  m_itemCount = database.Tables().Count();
  // Relations come first at the top level, then tables. Each child key is its parent's key
  // followed by its own, so keys stay distinct across branches.
  for (const Relation* relation : database.Relations()) {
    QTreeWidgetItem* node = addNode(nullptr, relation->Key(), relation->Name() + suffix(relation->CompatibilityCode()),
                                    QStringLiteral("Relation"), relation->CompatibilityCode());
    m_itemCount += relation->RelationFields().Count();
    for (const RelationField* pair : relation->RelationFields()) {
      addNode(node, relation->Key() + pair->Key(),
              pair->PrimaryName() + suffix(pair->CompatibilityCode()) + QLatin1Char(' ') + pair->ForeignName(),
              QStringLiteral("Field"), pair->CompatibilityCode());
    }
  }
  for (const Table* table : database.Tables()) {
    QTreeWidgetItem* node = addNode(nullptr, table->Key(), table->Name() + suffix(table->CompatibilityCode()),
                                    QStringLiteral("Table"), table->CompatibilityCode());
    m_itemCount += table->Fields().Count() + table->KeyLists().Count();
    for (const Field* field : table->Fields()) {
      addNode(node, table->Key() + field->Key(), field->Name() + suffix(field->CompatibilityCode()),
              QStringLiteral("Field"), field->CompatibilityCode());
    }
    for (const KeyList* keyList : table->KeyLists()) {
      const QString key = table->Key() + keyList->Key();
      QTreeWidgetItem* listNode =
          addNode(node, key, keyList->Name() + suffix(keyList->CompatibilityCode()),
                  keyList->Primary() ? QStringLiteral("PrimaryKeyList") : QStringLiteral("KeyList"),
                  keyList->CompatibilityCode());
      m_itemCount += keyList->KeyFields().Count();
      for (const KeyField* keyField : keyList->KeyFields()) {
        addNode(listNode, key + keyField->Key(), keyField->Name() + suffix(keyField->CompatibilityCode()),
                QStringLiteral("KeyField"), keyField->CompatibilityCode());
      }
    }
  }
  // A declaration without items still gets a bar that can be full, not a busy indicator.
  setMax(qMax(m_itemCount, 1));
}

int frmUpdate::Min() const { return pgbInfo->minimum(); }
void frmUpdate::setMin(int value) { pgbInfo->setMinimum(value); }
int frmUpdate::Value() const { return pgbInfo->value(); }
void frmUpdate::setValue(int value) { pgbInfo->setValue(value); }
int frmUpdate::Max() const { return pgbInfo->maximum(); }
void frmUpdate::setMax(int value) { pgbInfo->setMaximum(value); }

void frmUpdate::ResetProgress() {
  // The range 0 to 100 holds only until LoadDatabase sets the maximum from the item count.
  pgbInfo->setRange(0, 100);
  pgbInfo->setValue(0);
}

void frmUpdate::IncrementProgress() {
  // Steps past the maximum are dropped, so the bar stops when full.
  if (pgbInfo->value() < pgbInfo->maximum()) pgbInfo->setValue(pgbInfo->value() + 1);
}

void frmUpdate::cmdUpdate_Click() {
  // Update takes effect only after a successful backup; a refused or failed backup leaves the
  // dialog open.
  if (!Backup()) return;
  m_buttonPressed = BUTTONUPDATE;
  hide();
  // The window title is the database name set by setCaption.
  if (m_backupDone) emit DatabaseUpdated(windowTitle());
}

void frmUpdate::cmdCancel_Click() {
  m_buttonPressed = BUTTONCANCEL;
  hide();
}

// The dialog is left through its buttons only.
void frmUpdate::closeEvent(QCloseEvent* event) { event->ignore(); }
// Escape calls reject, which does nothing here, so Escape cannot end the dialog either.
void frmUpdate::reject() {}

void frmUpdate::message(int icon, const QString& text) {
  // The icon arrives as an int and is cast back to a message box icon.
  QMessageBox box(QMessageBox::Icon(icon), Title, text, QMessageBox::Ok, this);
  platform::waits::RunModal(box);
}

void frmUpdate::setButtonsEnabled(bool enabled) {
  cmdUpdate->setEnabled(enabled);
  cmdCancel->setEnabled(enabled);
}

bool frmUpdate::Backup() {
  const QString database = windowTitle();
  QFileDialog cdlOne(this, QStringLiteral("Backup Database as ..."));
  // The overwrite prompt is off because an existing file is refused below with its own message.
  cdlOne.setOption(QFileDialog::DontUseNativeDialog);
  cdlOne.setOption(QFileDialog::DontConfirmOverwrite);
  cdlOne.setAcceptMode(QFileDialog::AcceptSave);
  cdlOne.setFileMode(QFileDialog::AnyFile);
  cdlOne.setNameFilter(QStringLiteral("Vorlane Database Files (*.vl3)"));
  const QString offered = defaultBackupName(database);
  // The offered name is split into a directory and a file name, so the dialog opens beside the
  // database with the name filled in.
  cdlOne.setDirectory(QFileInfo(offered).absolutePath());
  cdlOne.selectFile(QFileInfo(offered).fileName());
  // Cancelling, or accepting with no file selected, refuses the update with a warning and returns
  // false.
  if (platform::waits::RunModal(cdlOne) != QDialog::Accepted || cdlOne.selectedFiles().isEmpty()) {
    message(QMessageBox::Warning,
            QStringLiteral("You are required to backup your applications database before it can be "
                           "updated.  This will prevent loss of data in case of power loss, or the "
                           "update fails.\n\nIn addition, the new version of this application will "
                           "not work properly."));
    return false;
  }
  const QString chosen = cdlOne.selectedFiles().first();
  // Writing the copy over the database itself is refused, whether it is named the same way or
  // reached through another path.
  if (sameFile(chosen, database)) {
    message(QMessageBox::Warning, QStringLiteral("You cannot backup over the database you are trying to backup."));
    return false;
  }
  if (QFileInfo::exists(chosen)) {
    message(QMessageBox::Warning, QStringLiteral("A database file already exists with that name.\n"
                                                 "Updating your database requires a different name."));
    return false;
  }

  // Both buttons stay disabled while the copy is made and are enabled again on either outcome.
  setButtonsEnabled(false);
  m_statusPanel->setText(QStringLiteral("Backing up database, please wait ..."));
  platform::jet::Engine engine;
  // The backup is a compacted copy of the database, written to the chosen file.
  if (!engine.CompactDatabase(database, chosen)) {
    const platform::jet::Error& error = engine.LastError();
    m_statusPanel->clear();
    // The engine's error number, in brackets, and its description follow the message on lines of
    // their own.
    const QString detail = QStringLiteral("\n(%1)\n%2").arg(error.Number).arg(error.Description);
    message(QMessageBox::Critical,
            (error.Number == platform::jet::errOpenedExclusively
                 ? QStringLiteral("The database is already opened by someone else and must be closed "
                                  "before it can be updated.")
                 : QStringLiteral("The backup of the database could not be made.")) +
                detail);
    setButtonsEnabled(true);
    return false;
  }
  m_statusPanel->setText(QStringLiteral("Backup complete."));
  message(QMessageBox::Information,
          QStringLiteral("Backup of: \n%1\n\nTo:\n%2\nIs Complete.").arg(database, chosen));
  // m_backupDone makes cmdUpdate_Click report the update through DatabaseUpdated.
  m_backupDone = true;
  setButtonsEnabled(true);
  return true;
}

// The tree takes the upper left, the text box beside it; the buttons sit under the right end of
// the text box; the progress bar and the status bar run along the bottom.
void frmUpdate::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // A minimized window keeps its last layout.
  if (isMinimized()) return;
  const int width = this->width();
  const int height = this->height();
  const int statusHeight = stbInfo->sizeHint().height();
  const int progressHeight = pgbInfo->sizeHint().height();
  const int buttonHeight = cmdCancel->sizeHint().height();
  const int buttonWidth = qMax(cmdUpdate->sizeHint().width(), cmdCancel->sizeHint().width());
  stbInfo->setGeometry(0, height - statusHeight, width, statusHeight);
  pgbInfo->setGeometry(0, height - statusHeight - progressHeight, width, progressHeight);
  // At the starting size of 640 by 420, the tree gets 384 pixels across and the text box 256.
  const int treeWidth = int(0.6 * width);
  // The tree and text box take the height that the bottom bars and one row of buttons leave, never
  // less than 0.
  const int treeHeight = qMax(0, height - statusHeight - progressHeight - buttonHeight);
  tvwList->setGeometry(0, 0, treeWidth, treeHeight);
  txtInfo->setGeometry(treeWidth, 0, width - treeWidth, treeHeight);
  // pixels(160) is 11 and pixels(80) is 5. With buttons 80 wide on a window 640 wide, Cancel spans
  // 469 to 549 and Update 555 to 635, leaving 6 pixels between them and 5 at the right edge.
  cmdCancel->setGeometry(width - (2 * buttonWidth + pixels(160)), treeHeight, buttonWidth, buttonHeight);
  cmdUpdate->setGeometry(width - (buttonWidth + pixels(80)), treeHeight, buttonWidth, buttonHeight);
}

}  // namespace tabulon
