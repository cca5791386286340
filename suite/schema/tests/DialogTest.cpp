/*
 * Checks the frmUpdate difference dialog end to end. SetUp writes a file through the engine,
 * declares a differing schema in a Manager, compares the two and loads the findings into the
 * dialog; each test then reads the tree and progress bar or presses buttons. Update opens a file
 * chooser and message boxes in their own modal loops. ModalDriver therefore polls on a timer for
 * the active modal window and hands each one to the next queued step, whose checks run inside that
 * loop. The last test reaches the dialog through Database::Validated and a dialog factory instead
 * of the fixture's instance.
 */
#include "tabulon/Manager.h"
#include "tabulon/frmUpdate.h"

#include "platform/jet/Engine.h"

#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>

namespace tabulon {
namespace {

using namespace platform::jet;

// Answers the modal windows the dialog opens, one step per window, in turn.
class ModalDriver {
 public:
  using Step = std::function<void(QWidget*)>;
  // Polls every 10 ms from construction on. The owner is the window the test drives itself and is
  // never handed to a step; a null owner lets the first step receive the dialog itself.
  explicit ModalDriver(QWidget* owner) : m_owner(owner) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(10);
  }
  // Steps run in the order queued, one per modal window that appears; done() turns true once every
  // queued step has been taken, which clickUpdate checks after each click.
  void then(Step step) { m_steps.push_back(std::move(step)); }
  bool done() const { return m_steps.empty(); }

  // Steps for the usual windows.
  static Step chooseFile(const QString& name, QString* offered = nullptr) {
    return [=](QWidget* window) {
      auto* files = qobject_cast<QFileDialog*>(window);
      ASSERT_TRUE(files) << window->metaObject()->className();
      if (offered) {
        const auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        *offered = QDir(files->directory()).filePath(edit ? edit->text() : QString());
      }
      if (name.isEmpty()) {
        files->reject();
        return;
      }
      // Put into the name box as a user does, once the dialog has given the box the focus:
      // selectFile() leaves the box alone while it has the focus, and the dialog rewrites the box
      // from its list while it has not. The whole name goes in at once, as pasted, so that no
      // half-typed name selects a folder in the list.
      auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_TRUE(edit);
      // Waits up to 20 seconds, since the click only moves focus into the box once the chooser is
      // the active window.
      ASSERT_TRUE(QTest::qWaitForWindowActive(files, 20000));
      QTest::mouseClick(edit, Qt::LeftButton);
      ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 20000));
      edit->selectAll();
      edit->insert(name);
      // Confirms the box holds exactly the name, so nothing rewrote it between the insert and the
      // accept.
      ASSERT_EQ(edit->text(), name);
      QMetaObject::invokeMethod(files, "accept");
    };
  }
  // The step keeps a reference to texts, so the list must live until the window appears. Each box
  // must carry the title Tabulon and is closed with Ok whatever buttons it shows.
  static Step answer(QStringList& texts, QList<int>* icons = nullptr) {
    return [&texts, icons](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_TRUE(box) << window->metaObject()->className();
      EXPECT_EQ(box->windowTitle(), "Tabulon");
      texts << box->text();
      if (icons) *icons << box->icon();
      box->done(QMessageBox::Ok);
    };
  }

 private:
  void poll() {
    // A step may wait for its window, turning the event loop and this timer meanwhile.
    if (m_busy) return;
    QWidget* window = QApplication::activeModalWidget();
    // Skips while nothing modal is up, while the owner itself is the modal window, and while a new
    // window is not yet shown, so a step never gets a half-opened window.
    if (!window || window == m_owner || !window->isVisible()) return;
    // A window that arrives with no step left to answer it counts as a test failure.
    if (m_steps.empty()) {
      ADD_FAILURE() << "unexpected window " << window->windowTitle().toStdString();
      window->hide();  // ends its modal loop instead of hanging the test
      return;
    }
    // The step is taken off the queue before it runs, so done() is already true during the last
    // step.
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    m_busy = true;
    step(window);
    m_busy = false;
  }
  QWidget* m_owner;
  QTimer m_timer;
  std::deque<Step> m_steps;
  bool m_busy = false;
};

// Writes Books.vl3 directly with the engine: Parent with an autoincrementing long id under a
// primary key, and Child with a single integer parent_id. An ASSERT failing here returns only from
// this helper, so SetUp goes on with whatever was written.
void prepareFile(const QString& path) {
  Engine engine;
  auto db = engine.CreateDatabase(path);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->AppendTableDef({"Parent",
                                  {{"id", dtLong, 0, faAutoIncrement | faUpdatable, false}},
                                  {{"PrimaryKey", true, true, true, {"id"}}}}));
  ASSERT_TRUE(db->AppendTableDef({"Child", {{"parent_id", dtInteger, 0, 0, false}}, {}}));
}

// Two relations and three tables. The file has Parent as declared, Child with parent_id of
// another type and no label, and neither Note nor the relations.
Database* declare(Manager& manager, const QString& path) {
  Database* db = manager.AddDatabase(path);
  db->AddTable("Parent")->AddField("id", dtLong, 0, faAutoIncrement, true);
  Table* child = db->AddTable("Child");
  child->AddField("parent_id", dtLong, 0, 0, true);
  child->AddField("label", dtText, 10);
  db->AddTable("Note")->AddField("text", dtMemo);
  // Neither relation exists in the file, so each appears as Not found at the top of the tree.
  db->AddRelation("Parent->Child", "Parent", "Child")->AddField("id", "parent_id");
  db->AddRelation("Parent->Note", "Parent", "Note")->AddField("id", "text");
  return db;
}

class DialogTest : public ::testing::Test {
 protected:
  // Order matters: the file must exist before CompareSchema reads it, and the comparison must run
  // before LoadDatabase, which builds the tree from its findings.
  void SetUp() override {
    prepareFile(path());
    m_db = declare(m_manager, path());
    m_db->CompareSchema();
    m_dialog.LoadDatabase(*m_db);
  }
  // The file lives in a temporary folder removed with the fixture, so each test starts from a
  // fresh file.
  QString path() const { return m_dir.filePath("Books.vl3"); }
  QTreeWidget* tree() { return m_dialog.findChild<QTreeWidget*>("tvwList"); }
  QPushButton* button(const char* name) { return m_dialog.findChild<QPushButton*>(name); }
  // Reads the first label inside the status bar stbInfo, where the dialog's message text appears.
  QString status() { return m_dialog.findChild<QStatusBar*>("stbInfo")->findChild<QLabel*>()->text(); }
  // Clicks Update on the shown dialog while the driver answers what it opens.
  void clickUpdate(ModalDriver& driver) {
    // click() returns only once the modal windows the click opened have closed; the driver answers
    // each one from its timer inside that window's own event loop.
    button("cmdUpdate")->click();
    EXPECT_TRUE(driver.done());
  }

  // Members are destroyed in reverse order. The dialog, loaded from m_db, goes before the Manager
  // that owns m_db, and the folder goes last, after everything that might hold the file.
  QTemporaryDir m_dir;
  Manager m_manager;
  Database* m_db = nullptr;
  frmUpdate m_dialog;
};

TEST_F(DialogTest, TheTreeShowsRelationsThenTablesWithTheirFindings) {
  EXPECT_EQ(m_dialog.windowTitle(), path());
  QTreeWidget* list = tree();
  ASSERT_EQ(list->topLevelItemCount(), 5);
  struct Node {
    QStringList at;  // texts from the top level down
    const char* picture;
    const char* key;
  };
  // Each node is found by following its texts from the top level down, and then its picture and
  // key roles are compared. Only the first item with a matching text is followed at each level.
  const QList<Node> expected = {
      {{"Parent->Child - Not found."}, "RelationNot", "r1"},
      {{"Parent->Child - Not found.", "id - *NOT CHECKED* parent_id"}, "FieldNot", "r1rf1"},
      {{"Parent->Note - Not found."}, "RelationNot", "r2"},
      {{"Parent"}, "Table", "t1"},
      {{"Parent", "id"}, "Field", "t1f1"},
      {{"Parent", "PrimaryKey"}, "PrimaryKeyList", "t1kl1"},
      {{"Parent", "PrimaryKey", "id"}, "KeyField", "t1kl1kf1"},
      {{"Child - Is different."}, "TableNot", "t2"},
      {{"Child - Is different.", "parent_id - Is different."}, "FieldNot", "t2f1"},
      {{"Child - Is different.", "label - Not found."}, "FieldNot", "t2f2"},
      {{"Child - Is different.", "parent_id - Not found."}, "KeyListNot", "t2kl1"},
      {{"Child - Is different.", "parent_id - Not found.", "parent_id - *NOT CHECKED*"}, "KeyFieldNot", "t2kl1kf1"},
      {{"Note - Not found."}, "TableNot", "t3"},
      {{"Note - Not found.", "text - *NOT CHECKED*"}, "FieldNot", "t3f1"},
  };
  for (const Node& node : expected) {
    SCOPED_TRACE(node.at.join(" / ").toStdString());
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < list->topLevelItemCount() && !item; ++i) {
      if (list->topLevelItem(i)->text(0) == node.at.first()) item = list->topLevelItem(i);
    }
    for (qsizetype level = 1; item && level < node.at.size(); ++level) {
      QTreeWidgetItem* parent = item;
      item = nullptr;
      for (int i = 0; i < parent->childCount() && !item; ++i) {
        if (parent->child(i)->text(0) == node.at[level]) item = parent->child(i);
      }
    }
    ASSERT_TRUE(item);
    EXPECT_EQ(item->data(0, frmUpdate::PictureRole).toString(), node.picture);
    EXPECT_EQ(item->data(0, frmUpdate::KeyRole).toString(), node.key);
    EXPECT_FALSE(item->isExpanded());
  }
  // Relations come before tables: items 0 and 1 are the relations, item 2 is Parent.
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Parent->Child - Not found.");
  EXPECT_EQ(list->topLevelItem(2)->text(0), "Parent");
  // Fields come before key lists under a table.
  EXPECT_EQ(list->topLevelItem(3)->child(2)->text(0), "parent_id - Not found.");
}

TEST_F(DialogTest, TheProgressBarCountsTheItemsAndStopsAtItsEnd) {
  // 3 tables; 1 + 1 relation pairs; fields and key lists 2 + 3 + 1; key fields 1 + 1.
  EXPECT_EQ(m_dialog.Min(), 0);
  EXPECT_EQ(m_dialog.Max(), 13);
  EXPECT_EQ(m_dialog.Value(), 0);
  // Twenty increments against a maximum of 13: Value stops at 13 instead of running past the end.
  for (int i = 0; i < 20; ++i) m_dialog.IncrementProgress();
  EXPECT_EQ(m_dialog.Value(), 13);
  // ResetProgress restores a 0 to 100 range rather than the item count.
  m_dialog.ResetProgress();
  EXPECT_EQ(m_dialog.Max(), 100);
  EXPECT_EQ(m_dialog.Value(), 0);
}

TEST_F(DialogTest, OnlyTheButtonsCloseTheDialog) {
  m_dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
  // close() is refused and Escape does nothing, so ButtonPressed stays BUTTONNOT until a button is
  // clicked.
  EXPECT_FALSE(m_dialog.close());
  QTest::keyClick(&m_dialog, Qt::Key_Escape);
  EXPECT_TRUE(m_dialog.isVisible());
  EXPECT_EQ(m_dialog.ButtonPressed(), BUTTONNOT);
  button("cmdCancel")->click();
  EXPECT_FALSE(m_dialog.isVisible());
  EXPECT_EQ(m_dialog.ButtonPressed(), BUTTONCANCEL);
}

TEST_F(DialogTest, UpdateWaitsForABackupUnderANewName) {
  m_dialog.show();
  QStringList texts;
  QList<int> icons;
  QStringList updated;
  QObject::connect(&m_dialog, &frmUpdate::DatabaseUpdated, [&](const QString& name) { updated << name; });
  ModalDriver driver(&m_dialog);
  QString offered;
  // The file's bytes before any attempt; they are compared after the failed attempts to show that
  // none of them wrote to the file.
  const QByteArray original = [&] {
    QFile file(path());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();

  // Cancelling the file dialog: the backup is required.
  driver.then(ModalDriver::chooseFile({}, &offered));
  driver.then(ModalDriver::answer(texts, &icons));
  clickUpdate(driver);
  EXPECT_EQ(offered, m_dir.filePath("Books backup.vl3"));
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith("You are required to backup your applications database before it can be "
                                  "updated.  This will prevent loss of data"));
  EXPECT_EQ(icons[0], QMessageBox::Warning);
  EXPECT_EQ(m_dialog.ButtonPressed(), BUTTONNOT);
  EXPECT_TRUE(m_dialog.isVisible());

  // The database itself, by its name, by a link and by a second path to it: refused.
  ASSERT_TRUE(QFile::link(path(), m_dir.filePath("link.vl3")));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
  for (const QString& target : {path(), m_dir.filePath("link.vl3"), m_dir.filePath("sub/../Books.vl3")}) {
    driver.then(ModalDriver::chooseFile(target));
    driver.then(ModalDriver::answer(texts));
    clickUpdate(driver);
    EXPECT_EQ(texts.last(), "You cannot backup over the database you are trying to backup.") << target.toStdString();
  }
  // Another file that exists: refused.
  QFile other(m_dir.filePath("Other.vl3"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  driver.then(ModalDriver::chooseFile(other.fileName()));
  driver.then(ModalDriver::answer(texts));
  clickUpdate(driver);
  EXPECT_EQ(texts.last(), "A database file already exists with that name.\nUpdating your database requires a different name.");
  // A folder that is not there: the engine's error is shown and the buttons come back.
  driver.then(ModalDriver::chooseFile(m_dir.filePath("missing/Books backup.vl3")));
  driver.then(ModalDriver::answer(texts, &icons));
  clickUpdate(driver);
  EXPECT_TRUE(texts.last().startsWith("The backup of the database could not be made.\n(3044)\n"));
  EXPECT_EQ(icons.last(), QMessageBox::Critical);
  EXPECT_TRUE(button("cmdUpdate")->isEnabled());
  EXPECT_TRUE(button("cmdCancel")->isEnabled());
  EXPECT_EQ(m_dialog.ButtonPressed(), BUTTONNOT);
  EXPECT_TRUE(updated.isEmpty());
  {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), original);
  }

  // A new name: the copy is made, then the dialog is left with Update.
  driver.then(ModalDriver::chooseFile(offered));
  driver.then(ModalDriver::answer(texts, &icons));
  clickUpdate(driver);
  EXPECT_EQ(texts.last(), QStringLiteral("Backup of: \n%1\n\nTo:\n%2\nIs Complete.").arg(path(), offered));
  EXPECT_EQ(icons.last(), QMessageBox::Information);
  EXPECT_EQ(status(), "Backup complete.");
  EXPECT_EQ(m_dialog.ButtonPressed(), BUTTONUPDATE);
  EXPECT_FALSE(m_dialog.isVisible());
  EXPECT_EQ(updated, QStringList{path()});
  Manager copy;
  // The backup is compared against the same declaration. It differs as the original did, while
  // Parent, which the file already matched, reports COMPOK.
  Database* backup = declare(copy, offered);
  EXPECT_FALSE(backup->CompareSchema());
  EXPECT_EQ(backup->Tables().Item("Parent")->CompatibilityCode(), COMPOK);
}

TEST_F(DialogTest, ADatabaseLockedElsewhereIsNamedAsSuch) {
  sqlite3* handle = nullptr;
  // An exclusive transaction on a second connection keeps the engine away from the file for the
  // whole click; the handle is closed only after clickUpdate returns.
  ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  m_dialog.show();
  QStringList texts;
  QList<int> icons;
  ModalDriver driver(&m_dialog);
  driver.then(ModalDriver::chooseFile(m_dir.filePath("copy.vl3")));
  driver.then(ModalDriver::answer(texts, &icons));
  clickUpdate(driver);
  sqlite3_close(handle);
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts[0].startsWith("The database is already opened by someone else and must be closed before "
                                  "it can be updated.\n(3356)\n"));
  EXPECT_EQ(icons[0], QMessageBox::Critical);
  EXPECT_TRUE(m_dialog.isVisible());
  EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("copy.vl3")));
}

TEST_F(DialogTest, ValidatedShowsTheDialogAndUpgradesAfterTheBackup) {
  Manager manager;
  Database* db = declare(manager, path());
  db->setUpdateDialogFactory(frmUpdate::Factory());
  QStringList texts;
  QString info;
  // A null owner lets the driver hand the frmUpdate shown by Validated to the first step.
  ModalDriver driver(nullptr);
  driver.then([&](QWidget* window) {
    auto* dialog = qobject_cast<frmUpdate*>(window);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), path());
    info = dialog->findChild<QPlainTextEdit*>("txtInfo")->toPlainText();
    EXPECT_EQ(dialog->findChild<QTreeWidget*>("tvwList")->topLevelItemCount(), 5);
    // The click is posted rather than made here, so this step returns and the driver's busy flag
    // clears before the file chooser opens. Clicking directly would open the chooser inside this
    // step, where poll would not answer it.
    QTimer::singleShot(0, dialog->findChild<QPushButton*>("cmdUpdate"), &QPushButton::click);
  });
  driver.then(ModalDriver::chooseFile(m_dir.filePath("saved.vl3")));
  driver.then(ModalDriver::answer(texts));
  // Validated shows the dialog modally and returns only after the backup and upgrade; the chooser
  // and the completion box are answered meanwhile.
  EXPECT_TRUE(db->Validated(true, false)) << db->LastError().Description.toStdString();
  EXPECT_TRUE(driver.done());
  EXPECT_TRUE(db->Updated());
  EXPECT_TRUE(info.contains("cancel to select another database.\n\nYou can double click"));
  EXPECT_TRUE(QFileInfo::exists(m_dir.filePath("saved.vl3")));
  Manager again;
  // A fresh declaration now matches the upgraded file.
  EXPECT_TRUE(declare(again, path())->CompareSchema());
}

}  // namespace
}  // namespace tabulon
