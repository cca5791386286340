#pragma once

// The fixture of the wizard window tests: a test shell with a real database manager over a
// temporary database whose "Basics" was filled from a small tag file (accounts, bills and
// invoices), the tag table loaded from it, and a driver for the wizard panel of a window.

#include "LayoutFixture.h"

#include "app/database/IOManager.h"
#include "app/model/QBXMLTag.h"
#include "app/shell/testing/TestShell.h"

#include "panelory/WizardPanel3.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vorlane::layouttest {

// The invoice rows use LayoutFixture's paths (Number, Date, Customer, Memo, LineDesc) and these.
inline const QString Subtotal = QStringLiteral("//InvoiceRet/Subtotal");
inline const QString BillVendor = QStringLiteral("//BillRet/VendorRef/FullName");
inline const QString BillDue = QStringLiteral("//BillRet/AmountDue");
inline const QString BillMemo = QStringLiteral("//BillRet/Memo");

// One row of the tag table as noted: "Sequence Heading" with the stored (raw) heading.
inline QString noted(const QBXMLTag& row) {
  return QStringLiteral("%1 %2").arg(row.Sequence()).arg(row.StoredUserHeading());
}

// Drives the wizard panel inside a window: its buttons and the column panels' controls.
class WizardDriver {
 public:
  explicit WizardDriver(QWidget* Window) : window(Window) {}

  panelory::WizardPanel3* panel() const { return window->findChild<panelory::WizardPanel3*>(); }
  QAbstractButton* button(const char* name) const { return window->findChild<QAbstractButton*>(name); }
  void click(const char* name) const {
    QAbstractButton* target = button(name);
    ASSERT_NE(target, nullptr) << name;
    ASSERT_TRUE(target->isEnabled()) << name;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }
  // The names of the pages now shown.
  QStringList visible() const {
    QStringList names;
    for (QWidget* page : panel()->WizardPanels()) {
      if (page->isVisible()) names << page->objectName();
    }
    return names;
  }
  QString shown() const { return visible().join(QLatin1Char(',')); }

  // ViewSelect: the type at this position of the list (request type - 1).
  void chooseType(int index) const { window->findChild<QComboBox*>("cboType")->setCurrentIndex(index); }
  // ViewOptions: 0 "Add/Remove Columns", 1 "Modify Columns", clicked left of the caption.
  void chooseTask(int index) const {
    for (QRadioButton* option : window->findChildren<QRadioButton*>("optType")) {
      if (option->property("Index").toInt() == index)
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
  }

  // ViewColumns: clicks the row's text, which toggles its mark.
  QTreeWidget* tree() const { return window->findChild<QTreeWidget*>("tvwView"); }
  void toggleColumn(const QString& heading) const {
    QTreeWidgetItem* item = tree()->findItems(heading, Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr) << heading.toStdString();
    tree()->scrollToItem(item);
    const QRect rect = tree()->visualItemRect(item);
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 10, rect.center().y()));
  }
  QStringList checkedColumns() const {
    QStringList checked;
    for (int at = 0; at < tree()->topLevelItemCount(); ++at) {
      if (tree()->topLevelItem(at)->checkState(0) == Qt::Checked) checked << tree()->topLevelItem(at)->text(0);
    }
    return checked;
  }

  // ViewPreview: the headings left to right; a click, a rename and a drag on the header.
  QTreeWidget* list() const { return window->findChild<QTreeWidget*>("lstView"); }
  QHeaderView* header() const { return list()->header(); }
  QStringList headings() const {
    QStringList shown;
    for (int visual = 0; visual < header()->count(); ++visual)
      shown << list()->headerItem()->text(header()->logicalIndex(visual));
    return shown;
  }
  QPoint centreOf(int visual) const {
    const int section = header()->logicalIndex(visual);
    return {header()->sectionViewportPosition(section) + header()->sectionSize(section) / 2,
            header()->height() / 2};
  }
  void rename(int visual, const QString& text) const {
    QTest::mouseClick(header()->viewport(), Qt::LeftButton, {}, centreOf(visual));
    auto* box = window->findChild<QLineEdit*>("txtHeading");
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Drags the heading at this place leftwards, past the first heading's middle.
  void dragToFront(int visual) const {
    QWidget* target = header()->viewport();
    const QPoint from = centreOf(visual);
    QTest::mousePress(target, Qt::LeftButton, {}, from);
    for (int x = from.x() - 5; x > 2; x -= 10) QTest::mouseMove(target, QPoint(x, from.y()));
    QTest::mouseMove(target, QPoint(2, from.y()));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(2, from.y()));
  }

  QWidget* window;
};

class StoredLayoutFixture : public ::testing::Test {
 protected:
  StoredLayoutFixture() : io(&shell.context.CreateIOManager()) {
    writeTagFile({
        {1, "//AccountRet/Name", "Name", 1, 1},
        {11, Number, "Number", 1, 1},
        {11, Date, "Date", 2, 1},
        {2, BillVendor, "Vendor", 1, 2},
        {11, Customer, "Customer", 3, 2},
        {11, Subtotal, "Subtotal", 0, 1},
        {2, BillDue, "Amount Due", 2, 1},
        {11, Memo, "Memo", 0, 1},
        {2, BillMemo, "Memo", 0, 1},
        {11, LineDesc, "Line Description", 0, 3},
    });
    EXPECT_TRUE(io->CheckDatabase(dbPath())) << io->LastError().Description.toStdString();
    EXPECT_TRUE(io->InitDataA());
    EXPECT_EQ(table().Count(), 10);
    tagFile = io->TagFilePath();
  }
  // The path is read now: a test's main window releases the database manager when it goes.
  ~StoredLayoutFixture() override { QFile::remove(tagFile); }

  QString dbPath() const { return dir.filePath(QStringLiteral("layout.vl3")); }
  QBXMLTags& table() { return *shell.context.app().tagTable(); }
  QBXMLTagPtr row(int code, const QString& path) { return table().Item(QString::number(code) + path); }
  // Every row of the tag table as noted, in table order.
  QStringList rows() {
    QStringList all;
    for (const QBXMLTagPtr& tag : table()) all << tag->TagName() + " " + noted(*tag);
    return all;
  }
  // "Basics" of the file as "Sequence Heading" per path of that request type, in table order.
  QStringList stored(int code) const {
    QStringList found;
    query(QStringLiteral("SELECT tag_name, sequence, user_heading FROM Basics WHERE code = %1 ORDER BY id").arg(code),
          [&](sqlite3_stmt* row) {
            found << QStringLiteral("%1 %2 %3")
                         .arg(text(row, 0))
                         .arg(sqlite3_column_int(row, 1))
                         .arg(text(row, 2));
          });
    return found;
  }
  // Runs a statement on the file apart from the manager.
  void execute(const QString& sql) const { query(sql, {}); }
  QByteArray fileBytes() const {
    QFile file(dbPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  shelltest::TestShell shell;
  IOManager* io;
  QString tagFile;

 private:
  struct TagLine {
    int code;
    QString path;
    QString heading;
    int sequence;
    int level;
  };
  void writeTagFile(const QList<TagLine>& lines) {
    QStringList text{QStringLiteral(
        "Code\tReference\tDefault Sequence\tSequence\tTag Name\tDefault Heading\tLevel\tUser "
        "Heading\tSearchable\tSearch Group\tVersion 2_1\tVersion 2_0\tVersion 1_1\tVersion "
        "1_0\tDataType\tVersion 3_0\tVersion CA2_0\tVersion CA3_0")};
    for (const TagLine& line : lines) {
      text << QStringLiteral("%1\tRef\t%2\t%2\t%3\t%4\t%5\t\tTRUE\t\tTRUE\tTRUE\tTRUE\tTRUE\tSTRTYPE\tTRUE\tTRUE\tTRUE")
                  .arg(line.code)
                  .arg(line.sequence)
                  .arg(line.path, line.heading)
                  .arg(line.level);
    }
    QFile file(io->TagFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
  }
  static QString text(sqlite3_stmt* row, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
  }
  void query(const QString& sql, const std::function<void(sqlite3_stmt*)>& onRow) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (onRow) onRow(statement);
    }
    EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
};

}  // namespace vorlane::layouttest
