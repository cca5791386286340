/*
 * Tests how the tag table is built and kept, both as the Basics rows and as the in-memory
 * QBXMLTags. InitDataA fills it from a tab-separated tag file, or from the catalogue table when
 * there is no such file. InitDataB takes newer defaults and flags but keeps the user's layout, and
 * InitDataC resets the layout to the defaults. A failed job shows one dialog and leaves Basics
 * empty. UpdateTags writes layout lists in one transaction, and the frmInit progress window
 * resists the user's close while running its job once. Fixture helpers read Basics with raw SQLite
 * and store layouts through ViewTags lists.
 */
#include "DatabaseTestSupport.h"

#include "app/database/frmInit.h"
#include "app/model/QBXMLTag.h"
#include "app/model/View.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

using namespace dbtest;
using namespace vorlane;

namespace {

class TagTable : public DatabaseTest {
 protected:
  QBXMLTags& tags() { return *context.tagTable(); }
  // Answers one pipe-joined string per Basics row in id order, which is insertion order. The
  // default columns are used when none are given.
  QStringList basics(const QString& columns = QStringLiteral(
                         "code, tag_name, default_sequence, sequence, default_heading, "
                         "user_heading, level, version_30, version_ca30")) {
    return raw(dbPath(), QStringLiteral("SELECT %1 FROM Basics ORDER BY id").arg(columns));
  }
  // The layout the user sees for one row: Sequence and the shown heading.
  QString layoutOf(int code, const QString& tagName) {
    // The key is the request code followed directly by the tag name, for example
    // "2//BillRet/TxnDate".
    const QBXMLTagPtr row = tags().Item(QString::number(code) + tagName);
    return row ? QStringLiteral("%1 %2").arg(row->Sequence()).arg(row->UserHeading())
               : QStringLiteral("none");
  }
  // Stores a new position and heading for one row through the layout list.
  void storeLayout(int code, const QString& tagName, int sequence, const QString& heading) {
    ViewTags list;
    // The list holds the in-memory row for the code and tag name, and a missing row ends the test
    // at the ASSERT_NE.
    ViewTag* entry = list.Add(tags().Item(QString::number(code) + tagName));
    ASSERT_NE(entry, nullptr);
    list.setProtect(true);
    entry->setSequence(sequence);
    entry->setHeading(heading);
    // On failure the manager's last error is printed to explain it.
    ASSERT_TRUE(manager->UpdateTags(list)) << manager->LastError().Description.toStdString();
  }
};

}  // namespace

TEST_F(TagTable, TheFirstFillWithoutATagFileTakesTheCatalogueTableAndReloadsWithEngineIds) {
  createAndFill();
  // With no tag file, the catalogue table supplies 2178 rows.
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 2178);
  // On a first fill each row's sequence equals its default sequence and its user heading equals
  // its default heading.
  EXPECT_TRUE(raw(dbPath(), QStringLiteral("SELECT id FROM Basics WHERE sequence <> default_sequence "
                                           "OR user_heading <> default_heading"))
                  .isEmpty());
  ASSERT_EQ(tags().Count(), 2178);
  // The first and last in-memory rows carry the smallest and largest ids in Basics, showing the
  // table was reloaded with ids the engine assigned.
  EXPECT_EQ(tags().Item(1)->ID(), raw(dbPath(), QStringLiteral("SELECT min(id) FROM Basics"))[0].toInt());
  EXPECT_EQ(tags().Item(2178)->ID(), raw(dbPath(), QStringLiteral("SELECT max(id) FROM Basics"))[0].toInt());
  EXPECT_TRUE(dialogs->messages.isEmpty());

  // The next start loads the same rows without filling again.
  IOManager next(context);
  ASSERT_TRUE(next.CheckDatabase(dbPath()));
  next.LoadData();
  EXPECT_EQ(tags().Count(), 2178);
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 2178);
}

TEST_F(TagTable, LoadDataOnAnEmptyTableRunsTheFirstFillBehindTheProgressWindow) {
  writeTagFile({tagRow(2, "//BillRet/TxnDate", "Date", 1), tagRow(2, "//BillRet/RefNumber", "Number", 2)});
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  manager->LoadData();
  // The two tag-file rows are stored in the file's order.
  EXPECT_EQ(basics(QStringLiteral("tag_name")),
            (QStringList{QStringLiteral("//BillRet/TxnDate"), QStringLiteral("//BillRet/RefNumber")}));
  ASSERT_EQ(tags().Count(), 2);
  EXPECT_GT(tags().Item(1)->ID(), 0);
  EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(TagTable, TheTagFileTakesEveryLineEndAndKeepsOnlyTheDefaultsOfItsRows) {
  // Sequence 7 and the user heading of the file never reach the row; a repeated code and tag
  // name (any letter case) keeps the first line's fields and takes the later flags and defaults.
  QString changed = tagRow(2, "//BillRet/TxnDate", "Date", 1);
  // The first replacement sets sequence 7 where the row had 0, and the second sets the user
  // heading to "Mine". Neither may reach the stored row.
  changed.replace(QStringLiteral("\t1\t0\t"), QStringLiteral("\t1\t7\t")).replace(QStringLiteral("\t2\t\t"), QStringLiteral("\t2\tMine\t"));
  QString repeated = tagRow(2, "//BILLRET/TXNDATE", "Second", 5);
  // The repeated line, with the tag name in a different letter case, has the three flag fields
  // flipped.
  repeated.replace(QStringLiteral("\tTRUE\t0\t1"), QStringLiteral("\tFALSE\t1\t0"));
  for (const QString& lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
    SCOPED_TRACE(lineEnd == QLatin1String("\r") ? "CR" : lineEnd == QLatin1String("\n") ? "LF" : "CR LF");
    // The blank line between rows is skipped, so only two rows are stored.
    writeTagFile({changed, QStringLiteral("   "), tagRow(11, "//InvoiceRet/Memo", "Memo", 0), repeated}, lineEnd);
    // Each line-end style starts from a new file, so the results of one pass do not carry into the
    // next.
    QFile::remove(dbPath());
    IOManager fresh(context);
    ASSERT_TRUE(fresh.CheckDatabase(dbPath()));
    ASSERT_TRUE(fresh.InitDataA());
    // After the fill, the first row's sequence and heading equal its defaults, 1 and "Date", while
    // its last two flags read 0 as set by the repeated line.
    EXPECT_EQ(basics().value(0), QStringLiteral("2|//BillRet/TxnDate|1|1|Date|Date|2|0|0"));
    // The reset writes the rows' Sequence and UserHeading as the tag file left them.
    ASSERT_TRUE(fresh.InitDataC());
    // The reset writes sequence 5 and heading "Second", taken from the repeated line, while the
    // defaults stay 1 and "Date".
    EXPECT_EQ(basics(), (QStringList{QStringLiteral("2|//BillRet/TxnDate|1|5|Date|Second|2|0|0"),
                                     QStringLiteral("11|//InvoiceRet/Memo|0|0|Memo|Memo|2|1|1")}));
  }
}

TEST_F(TagTable, ATagFileOfOnlyItsHeadingEmptiesTheTagTableAndFillsNothing) {
  writeTagFile({});
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  // A row already held in memory must be dropped by a fill from a file that has only its heading.
  context.CreateTagTable().Add(1, "x", 0, 0, "y", "z", 0, "", false, "", "STRTYPE", 0);
  ASSERT_TRUE(manager->InitDataA());
  EXPECT_EQ(tags().Count(), 0);
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 0);
}

TEST_F(TagTable, AFailedJobIsShownAndLeavesTheTableAsItWas) {
  struct Case {
    const char* name;
    QString badRow;
    QString message;
  };
  QString emptyReference = tagRow(3, "//CheckRet/TxnID", "Id", 0);
  // Removing "Ref3" leaves the row's reference field empty.
  emptyReference.replace(QStringLiteral("Ref3"), QString());
  QString badFlag = tagRow(3, "//CheckRet/TxnID", "Id", 0);
  badFlag.replace(QStringLiteral("\tTRUE\tGroup"), QStringLiteral("\tmaybe\tGroup"));
  // A value of 40000 does not fit in 16 bits, so the load reports an overflow.
  QString tooBig = tagRow(3, "//CheckRet/TxnID", "Id", 40000);
  const Case cases[] = {
      {"short line", QStringLiteral("3\tRef3\t0"), QStringLiteral("(9)\rSubscript out of range")},
      {"flag that is none", badFlag, QStringLiteral("(13)\rType mismatch")},
      {"number beyond 16 bits", tooBig, QStringLiteral("(6)\rOverflow")},
      {"empty reference", emptyReference, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(dbPath());
    dialogs->messages.clear();
    writeTagFile({tagRow(2, "//BillRet/TxnDate", "Date", 1), c.badRow});
    IOManager fresh(context);
    ASSERT_TRUE(fresh.CheckDatabase(dbPath()));
    // Each bad row makes the fill fail and show exactly one dialog, titled with the job's name.
    EXPECT_FALSE(fresh.InitDataA());
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(dialogs->messages[0].first, QStringLiteral("Vorlane::InitDataA"));
    // The empty-reference case checks only that a dialog is shown, not its wording.
    if (!c.message.isEmpty()) {
      EXPECT_EQ(dialogs->messages[0].second, c.message);
    }
    // Nothing of the job stays, so the next start fills again.
    EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 0);
  }
}

TEST_F(TagTable, UpdateKeepsTheUsersLayoutAndResetRestoresTheTagList) {
  writeTagFile({tagRow(2, "//BillRet/TxnDate", "Date", 1), tagRow(2, "//BillRet/RefNumber", "Number", 2)});
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  manager->LoadData();
  // The user moves the first row to position 3 under the heading "When" before the newer tag list
  // arrives.
  storeLayout(2, "//BillRet/TxnDate", 3, "When");

  // A newer tag list: new defaults and flags for the first row, a new row.
  QString newer = tagRow(2, "//BillRet/TxnDate", "Transaction Date", 4);
  // The newer line raises the field shown as level in Basics from 2 to 3 and flips the flags, in
  // addition to its new default sequence 4 and heading.
  newer.replace(QStringLiteral("\t2\t\t"), QStringLiteral("\t3\t\t")).replace(QStringLiteral("\tTRUE\t0\t1"), QStringLiteral("\tFALSE\t1\t0"));
  writeTagFile({newer, tagRow(2, "//BillRet/RefNumber", "Number", 2), tagRow(2, "//BillRet/Memo", "Memo", 5)});
  ASSERT_TRUE(manager->InitDataB());
  // After the update the first row keeps sequence 3 and "When" beside its new defaults, and the
  // new Memo row takes its defaults as its layout.
  EXPECT_EQ(basics(), (QStringList{QStringLiteral("2|//BillRet/TxnDate|4|3|Transaction Date|When|3|0|0"),
                                   QStringLiteral("2|//BillRet/RefNumber|2|2|Number|Number|2|1|1"),
                                   QStringLiteral("2|//BillRet/Memo|5|5|Memo|Memo|2|1|1")}));
  EXPECT_EQ(layoutOf(2, "//BillRet/TxnDate"), QStringLiteral("3 When"));

  // The reset replaces the user's layout with the defaults and keeps all three rows.
  ASSERT_TRUE(manager->InitDataC());
  EXPECT_EQ(basics().value(0), QStringLiteral("2|//BillRet/TxnDate|4|4|Transaction Date|Transaction Date|3|0|0"));
  EXPECT_EQ(layoutOf(2, "//BillRet/TxnDate"), QStringLiteral("4 Transaction Date"));
  EXPECT_EQ(tags().Count(), 3);
  EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(TagTable, WithoutATagFileUpdateAndResetReadTheCatalogueTable) {
  createAndFill();
  const QBXMLTagPtr first = tags().Item(1);
  const int code = first->Code();
  const QString tagName = first->TagName();
  storeLayout(code, tagName, 42, QStringLiteral("Mine"));
  IOManager next(context);
  ASSERT_TRUE(next.CheckDatabase(dbPath()));
  next.LoadData();
  EXPECT_EQ(layoutOf(code, tagName), QStringLiteral("42 Mine"));

  // Without a tag file, the update reads the catalogue table, keeps the stored layout and adds no
  // rows.
  ASSERT_TRUE(next.InitDataB());
  EXPECT_EQ(layoutOf(code, tagName), QStringLiteral("42 Mine"));
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 2178);
  ASSERT_TRUE(next.InitDataC());
  // The reset brings back the defaults that the row had in memory before its layout was changed.
  EXPECT_EQ(layoutOf(code, tagName), QStringLiteral("%1 %2").arg(first->DefaultSequence()).arg(first->DefaultHeading()));
}

TEST_F(TagTable, UpdateTagsStoresHiddenColumnsAndEmptyHeadingsAsGiven) {
  writeTagFile({tagRow(2, "//BillRet/TxnDate", "Date", 1), tagRow(2, "//BillRet/RefNumber", "Number", 2)});
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  manager->LoadData();
  storeLayout(2, "//BillRet/RefNumber", 0, QString());
  // The stored row holds sequence 0 and an empty heading exactly as given.
  EXPECT_EQ(raw(dbPath(), QStringLiteral("SELECT sequence, user_heading FROM Basics WHERE tag_name = ?"),
                {QStringLiteral("//BillRet/RefNumber")}),
            QStringList{QStringLiteral("0|")});
  // The stored heading is empty, yet the in-memory row reports the default heading "Number".
  EXPECT_EQ(layoutOf(2, "//BillRet/RefNumber"), QStringLiteral("0 Number"));

  ViewTags none;
  // An empty list is written without error and leaves the in-memory rows as they were.
  ASSERT_TRUE(manager->UpdateTags(none));
  EXPECT_EQ(tags().Count(), 2);
}

TEST_F(TagTable, UpdateTagsWritesSeveralListsInOneTransaction) {
  // Two request types share a path, so each needs a list of its own.
  writeTagFile({tagRow(14, "//ItemServiceRet/Name", "Name", 1), tagRow(15, "//ItemServiceRet/Name", "Name", 1)});
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  manager->LoadData();
  // Each call builds its own list for one request code, which is needed because codes 14 and 15
  // share the same tag name.
  const auto listOf = [&](int code, int sequence, const QString& heading) {
    auto list = std::make_unique<ViewTags>();
    list->setProtect(true);
    ViewTag* entry = list->Add(tags().Item(QString::number(code) + "//ItemServiceRet/Name"));
    entry->setSequence(sequence);
    entry->setHeading(heading);
    return list;
  };
  const auto items = listOf(14, 2, QStringLiteral("Item"));
  const auto services = listOf(15, 3, QStringLiteral("Service"));

  // The second list's row fails: the first list's write is undone with it.
  rawExec(dbPath(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Basics WHEN NEW.code = 15 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  const QByteArray before = fileBytes(dbPath());
  const QBXMLTagPtr row = tags().Item(1);
  EXPECT_FALSE(manager->UpdateTags({items.get(), services.get()}));
  EXPECT_TRUE(manager->LastError().Description.contains(QStringLiteral("refused")));
  // The file is unchanged, so the first list's write was rolled back as well.
  EXPECT_EQ(fileBytes(dbPath()), before);
  // The same pointer means the failed write did not reload the tag table.
  EXPECT_EQ(tags().Item(1), row);  // not reloaded
  EXPECT_EQ(layoutOf(14, "//ItemServiceRet/Name"), QStringLiteral("1 Name"));

  rawExec(dbPath(), QStringLiteral("DROP TRIGGER refuse"));
  // Once the trigger is dropped, both lists are written and the in-memory rows reflect them.
  ASSERT_TRUE(manager->UpdateTags({items.get(), services.get()}));
  EXPECT_EQ(layoutOf(14, "//ItemServiceRet/Name"), QStringLiteral("2 Item"));
  EXPECT_EQ(layoutOf(15, "//ItemServiceRet/Name"), QStringLiteral("3 Service"));
}

TEST_F(TagTable, JobsBeforeTheDatabaseIsOpenFailVisibly) {
  // The database is checked but never opened, so both jobs must fail. InitDataB also shows a
  // dialog titled with its name.
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  EXPECT_FALSE(manager->InitDataB());
  ASSERT_EQ(dialogs->messages.size(), 1);
  EXPECT_EQ(dialogs->messages[0].first, QStringLiteral("Vorlane::InitDataB"));
  EXPECT_FALSE(manager->UpdateTags(ViewTags()));
}

TEST_F(TagTable, TheProgressWindowRefusesTheUsersCloseAndRunsItsJobOnce) {
  writeTagFile({tagRow(2, "//BillRet/TxnDate", "Date", 1)});
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  frmInit window(*manager);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Initialization"));
  EXPECT_EQ(window.tmrCheck()->interval(), 1000);
  window.show();
  QCloseEvent close;
  // The close event is marked as spontaneous so the window treats it as coming from the user.
  QSpontaneKeyEvent::setSpontaneous(&close);
  // Calling notify directly keeps the spontaneous mark on the event.
  QCoreApplication::instance()->notify(&window, &close);  // sendEvent would clear the flag
  EXPECT_TRUE(window.isVisible());
  // Escape does not close the window either.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());

  // The first tick runs InitDataA (update type 0) and hides the window.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 10000));
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 1);
  // Waiting 1.2 s, longer than the 1000 ms timer interval, shows the job does not run a second
  // time.
  QTest::qWait(1200);
  EXPECT_EQ(rowCount(dbPath(), QStringLiteral("Basics")), 1);

  frmInit closable(*manager);
  // Once update type 99 is set, close succeeds.
  closable.setUpdateType(99);
  closable.show();
  EXPECT_TRUE(closable.close());
}

TEST_F(TagTable, RunUpdateReloadsATagTableThatTheJobLeftEmpty) {
  writeTagFile({tagRow(2, "//BillRet/TxnDate", "Date", 1)});
  ASSERT_TRUE(manager->CheckDatabase(dbPath()));
  manager->LoadData();
  // A failing update leaves the tag table empty; the run loads it from the database again.
  writeTagFile({QStringLiteral("bad")});
  RunUpdate(*manager);
  ASSERT_EQ(dialogs->messages.size(), 1);
  EXPECT_EQ(dialogs->messages[0].first, QStringLiteral("Vorlane::InitDataB"));
  // After the failure, RunUpdate shows one InitDataB dialog and the tag table is reloaded from the
  // database with its one row.
  EXPECT_EQ(tags().Count(), 1);
}

TEST_F(TagTable, LoadDataShowsItsFailure) {
  // Only the name is set and no file exists, so LoadData fails.
  manager->setDatabaseName(dbPath());
  manager->LoadData();
  ASSERT_EQ(dialogs->messages.size(), 1);
  EXPECT_EQ(dialogs->messages[0].first, QStringLiteral("Vorlane::LoadData"));
  // The message starts with the error number in parentheses followed by a carriage return.
  EXPECT_TRUE(dialogs->messages[0].second.startsWith(QStringLiteral("(3024)\r")));
  // Even after the failure, the tag table exists and is empty, not null.
  ASSERT_NE(context.tagTable(), nullptr);
  EXPECT_EQ(tags().Count(), 0);
}
