// The search console with its real panels and editors, docked in the real main window, over a
// real database manager on a temporary database, scripted dialogs and fake link-server handles.

#include "ConsoleTestHost.h"

#include "app/console/ConsoleSettings.h"
#include "app/console/DateControl.h"
#include "app/console/SavedSearches.h"
#include "app/console/SearchConsole.h"
#include "app/console/frmSaveSearch.h"
#include "app/criteria/CriteriaControl.h"
#include "app/criteria/FieldCriteriaControl.h"
#include "app/database/IOManager.h"
#include "app/model/AutomationDate.h"
#include "app/results/frmSearchResults.h"
#include "app/shell/ChildWindows.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/frmMain.h"
#include "korcom01/Enums.h"
#include "platform/settings/Settings.h"
#include "platform/widgets/JoinedButton.h"
#include "testsupport/Screenshots.h"
#include "testsupport/Eventually.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDockWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorlane;
using platform::widgets::JoinedButton;

namespace {

// Rule trees and columns as text, for comparisons.
QStringList describe(const Examinors& tree) {
  // One line per criterion across all branches: data type, "op", operand, then the number value
  // and the text value, each "-" when unset; the global rule of Amount over 500 reads "65 op 74
  // 500 -" in the tests below.
  QStringList lines;
  for (const Examinor* branch : tree)
    for (const Criterion* rule : branch->Criteria())
      lines << QStringLiteral("%1 op %2 %3 %4")
                   .arg(rule->DataType())
                   .arg(rule->Operand())
                   .arg(rule->NumberCompare().ContainsData() ? rule->NumberCompare().Value().toString() : "-",
                        rule->TextCompare().ContainsData() ? rule->TextCompare().Value().toString() : "-");
  return lines;
}
// Same shape for field rules, led by the field's tag name, or "?" when a rule has no field.
QStringList describe(const FieldExaminors& tree) {
  QStringList lines;
  for (const FieldExaminor* branch : tree)
    for (const FieldCriterion* rule : branch->FieldCriteria())
      lines << QStringLiteral("%1 op %2 %3 %4")
                   .arg(rule->Field() ? rule->Field()->TagName() : "?")
                   .arg(rule->Operand())
                   .arg(rule->NumberCompare().ContainsData() ? rule->NumberCompare().Value().toString() : "-",
                        rule->TextCompare().ContainsData() ? rule->TextCompare().Value().toString() : "-");
  return lines;
}
// Each display column as "tag=heading", for example "//InvoiceRet/Memo=Note".
QStringList columns(const DisplayColumns& list) {
  QStringList lines;
  for (const DisplayColumn* column : list) lines << column->Tag()->TagName() + "=" + column->Heading();
  return lines;
}
// Search columns are compared by tag name alone.
QStringList columns(const SearchColumns& list) {
  QStringList lines;
  for (const SearchColumn* column : list) lines << column->Column()->TagName();
  return lines;
}

class Console : public ::testing::Test {
 protected:
  // All settings are removed so each test starts as a first run; the tag table must hold over 1000
  // tags, showing LoadData filled it before any rows are built.
  void SetUp() override {
    settings().removeAll();
    ASSERT_TRUE(dir.isValid());
    io = &shell.context.CreateIOManager();
    ASSERT_TRUE(io->CheckDatabase(dir.filePath(QStringLiteral("console.vl3"))));
    io->LoadData();
    ASSERT_GT(app().tagTable()->Count(), 1000);
  }
  // The two popup menus are hidden only when a test started the console.
  void TearDown() override {
    if (console) console->lstView()->EditMenu()->hide();
    if (console) console->tvwView()->EditMenu()->hide();
  }

  AppContext& app() { return shell.context.app(); }
  platform::settings::Settings& settings() { return shell.context.settings(); }
  void put(const QString& key, const QString& value) { settings().setValue(QStringLiteral("Console"), key, value); }
  QString stored(const QString& key) { return settings().value(QStringLiteral("Console"), key, QStringLiteral("<none>")); }
  // The raw file bytes let a test prove nothing was written by comparing them before and after;
  // "<no file>" is returned when the file cannot be opened.
  QByteArray settingsFile() {
    QFile file(settings().fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
  }
  // A request type's display name, the key under which rules and include items are looked up.
  QString name(int type) { return app().enumStrings()->QueryName(kordocs::RequestTypes(type)); }
  RequestSearchRule* rule(int type) { return console->lstView()->RequestSearchRules().Item(name(type)); }

  // The main window's load step calls InitControl and hands over the database manager.
  void start() {
    // The console is created bare and handed to the main window, which owns it from then on.
    console = new SearchConsole(shell.context);
    window = std::make_unique<frmMain>(shell.context, console);
    window->resize(1200, 860);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The spy is made after the window is shown, so arrangements done during start are not counted
    // and the first refine reads 1.
    arranges = std::make_unique<QSignalSpy>(console, &ConsolePanel::ArrangeNeeded);
  }

  // Request types of the ticked rows, in row order.
  QList<int> ticked() const {
    QList<int> types;
    for (int row = 0; row < console->lstView()->RowCount(); ++row)
      if (console->lstView()->RowTicked(row)) types << console->lstView()->RowRequestType(row);
    return types;
  }
  // A left click on the row's text; every test here uses it to tick a row that is not ticked.
  void clickRow(int type) {
    QTest::mouseClick(console->lstView()->lstView()->viewport(), Qt::LeftButton, {},
                      consoletest::rowTextPoint(*console->lstView(), type));
  }
  void refine(int type) { consoletest::chooseRowMenuItem(*console->lstView(), type, RequestControl::miREFINE); }

  // A user's choices in the first rule row of an editor.
  void choose(QWidget* editor, const char* combo, const QString& text) {
    auto* box = editor->findChild<QComboBox*>(QLatin1String(combo));
    ASSERT_TRUE(box) << combo;
    const int at = box->findText(text, Qt::MatchExactly);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
  }
  // Focus goes to the box first so the key clicks arrive as the user's typing.
  void type(QWidget* editor, const char* box, const QString& text) {
    auto* edit = editor->findChild<QLineEdit*>(QLatin1String(box));
    ASSERT_TRUE(edit) << box;
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
  // Fills the global editor's first rule with Amount, Greater Than and the given value.
  void globalAmountOver(const QString& amount) {
    choose(console->criView(), "cboDataType", "Amount");
    choose(console->criView(), "cboTrueCompare", "Greater Than");
    type(console->criView(), "txtNumber", amount);
  }
  // A set "Other" is stored before the console starts; the console's rule is Amount over 250.
  void startOverASetNamedOther() {
    SearchObject2 other;
    other.setName(QStringLiteral("Other"));
    other.IncludeItems().Add(name(4), 4);
    store(other);
    start();
    globalAmountOver(QStringLiteral("250"));
  }
  void fieldContains(const QString& column, const QString& text) {
    choose(console->fldView(), "cboDataType", column);
    choose(console->fldView(), "cboTrueCompare", "Contains");
    type(console->fldView(), "txtString", text);
  }

  // Only MDI children holding a results form count; others, such as the plain widget one test
  // adds, are skipped.
  QList<frmSearchResults*> resultsWindows() const {
    QList<frmSearchResults*> found;
    for (QMdiSubWindow* sub : window->mdiArea()->subWindowList())
      if (auto* results = qobject_cast<frmSearchResults*>(sub->widget())) found << results;
    return found;
  }

  // Stores a set as the database manager keeps them.
  void store(SearchObject2& set) { ASSERT_TRUE(io->SaveSearchObject(&set)) << set.Name().toStdString(); }
  // Stores a set of that name and description that includes the request type Type.
  void storeSet(const QString& Name, const QString& Description, int Type) {
    SearchObject2 set;
    set.setName(Name);
    set.setDescription(Description);
    set.IncludeItems().Add(name(Type), Type);
    store(set);
  }
  // Without MatchRecursive only top-level nodes, the sets, are searched.
  QTreeWidgetItem* setNode(const QString& text) {
    const auto found = console->tvwView()->tvwView()->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
  }
  // The click lands 40 pixels into the row, at its vertical centre.
  void clickSet(const QString& text, Qt::MouseButton button = Qt::LeftButton) {
    QTreeWidgetItem* node = setNode(text);
    ASSERT_TRUE(node) << text.toStdString();
    QTreeWidget* tree = console->tvwView()->tvwView();
    const QRect rect = tree->visualItemRect(node);
    QTest::mouseClick(tree->viewport(), button, {}, QPoint(rect.left() + 40, rect.center().y()));
  }

  // Plays the user in the save dialog: the texts it showed, then what the user does; one answer
  // per showing, and Cancel at a showing beyond them.
  struct SaveAnswer {
    bool save = true;
    QString name;
    QString description;
  };
  void answerSaveDialog(const SaveAnswer& answer) { answerSaveDialogs({answer}); }
  // The lambda holds its own copy of the answers and is mutable, so each showing takes the next
  // one; each showing adds three entries to dialogShowed (message, name, description), putting the
  // second showing's name and description at mid(4).
  void answerSaveDialogs(QList<SaveAnswer> answers) {
    console->setSaveDialogRunner([this, answers](frmSaveSearch& dialog) mutable {
      dialogShowed << dialog.Message() << dialog.SearchName() << dialog.Description();
      nameShowed << (dialog.focusWidget() == dialog.txtName() ? "focus " : "") +
                        dialog.txtName()->selectedText();
      dialog.show();
      // Once the answers are used up the showing clicks Cancel, which ends any retry of the
      // dialog.
      const SaveAnswer answer = answers.isEmpty() ? SaveAnswer{false, {}, {}} : answers.takeFirst();
      // On Cancel the name and description are left as the dialog filled them.
      if (answer.save) {
        dialog.setSearchName(answer.name);
        dialog.setDescription(answer.description);
      }
      QTest::mouseClick(answer.save ? dialog.cmdSave() : dialog.cmdCancel(), Qt::LeftButton);
    });
  }

  shelltest::TestShell shell;
  QTemporaryDir dir;
  IOManager* io = nullptr;
  SearchConsole* console = nullptr;  // owned by the window
  // Members are destroyed in reverse order: the spies first, then the window with the console it
  // owns, all before the database directory and the shell.
  std::unique_ptr<frmMain> window;
  std::unique_ptr<QSignalSpy> arranges;
  QStringList dialogShowed;
  QStringList nameShowed;  // at each showing: "focus " when the name box has it, and its selection
};

TEST_F(Console, AFirstStartShowsTheDefaults) {
  start();
  RequestControl* list = console->lstView();
  // Thirty-four rows spanning types 1 to 35; the item query is not among them.
  ASSERT_EQ(list->RowCount(), 34);
  EXPECT_EQ(list->FindRow(QStringLiteral("ItemQueryRq")), -1);
  EXPECT_EQ(list->RowRequestType(0), 1);
  EXPECT_EQ(list->RowRequestType(33), 35);
  EXPECT_EQ(list->RowTitle(list->FindRow(QStringLiteral("InvoiceQueryRq"))), "Invoices");
  // The defaults tick 2, 4 and 11; both dates are today and the filter type is 1.
  EXPECT_EQ(ticked(), QList<int>({2, 4, 11}));
  EXPECT_EQ(list->RequestSearchRules().Count(), 34);
  EXPECT_EQ(console->datView()->FromDate(), QDate::currentDate());
  EXPECT_EQ(console->datView()->ToDate(), QDate::currentDate());
  EXPECT_EQ(console->datView()->DateFilterType(), 1);
  // With no set in use the caption is empty.
  EXPECT_EQ(console->lblCaption()->text(), "");

  EXPECT_EQ(list->Caption(), "Transactions and Lists");
  EXPECT_EQ(console->tvwView()->Caption(), "Saved Search Rule Sets");
  EXPECT_EQ(console->datView()->Caption(), "Date Range for QuickBooks Data");
  EXPECT_EQ(console->criView()->Caption(), "Global Search Rule Set");
  EXPECT_EQ(console->fldView()->Caption(), "Search Rule Set");
  // Both editors have border style 0; only the global one shows until a row is refined.
  EXPECT_EQ(console->criView()->BorderStyle(), 0);
  EXPECT_EQ(console->fldView()->BorderStyle(), 0);
  EXPECT_TRUE(console->criView()->isVisible());
  EXPECT_FALSE(console->fldView()->isVisible());

  // Save starts disabled until something changes, Less is disabled while one rule remains, and OK
  // and Cancel stay hidden until refining.
  const struct {
    JoinedButton* button;
    const char* caption;
    const char* tip;
    bool visible;
    bool enabled;
  } buttons[] = {{console->cmdSearch(), "", "Submit search request", true, true},
                 {console->cmdSave(), "", "Save search rule(s)", true, false},
                 {console->cmdClear(), "Clear", "Clear search all search rules", true, true},
                 {console->cmdMore(), "More", "Add a search rule", true, true},
                 {console->cmdLess(), "Less", "Remove last search rule", true, false},
                 {console->cmdOK(), "OK", "", false, true},
                 {console->cmdCancel(), "Cancel", "", false, true}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.button->objectName().toStdString());
    EXPECT_EQ(b.button->Caption(), b.caption);
    EXPECT_EQ(b.button->toolTip(), b.tip);
    EXPECT_EQ(b.button->isVisible(), b.visible);
    EXPECT_EQ(b.button->isEnabled(), b.enabled);
    EXPECT_EQ(b.button->font().family(), "Verdana");
  }
  EXPECT_FALSE(console->cmdSearch()->icon().isNull());
  EXPECT_FALSE(console->cmdSave()->icon().isNull());
  EXPECT_EQ(console->lblCaption()->font().family(), "Verdana");

  // Docked at the main window's left, as wide as the global editor (or the dates), full height.
  EXPECT_EQ(window->consoleDock()->widget(), console);
  // The console is as wide as the wider of the global editor and the date control's minimum, with
  // the editor at its left edge.
  EXPECT_EQ(console->width(), std::max(console->criView()->width(), console->datView()->minimumSizeHint().width()));
  EXPECT_EQ(console->criView()->x(), 0);
}

// Stored values are read without regard to case, and unreadable ones keep the default: 2 "true"
// ticks, 4 "FALSE" unticks, 5 "maybe" stays off, 11 "maybe" stays on, 35 "True" ticks, giving {2,
// 11, 35}.
TEST_F(Console, OddStoredValuesStartCleanly) {
  put(QStringLiteral("include_2"), QStringLiteral("true"));
  put(QStringLiteral("include_4"), QStringLiteral("FALSE"));
  put(QStringLiteral("include_5"), QStringLiteral("maybe"));
  put(QStringLiteral("include_11"), QStringLiteral("maybe"));
  put(QStringLiteral("include_35"), QStringLiteral("True"));
  put(QStringLiteral("fromdate"), QStringLiteral("not a date"));
  put(QStringLiteral("todate"), QStringLiteral("2004-09-30"));
  put(QStringLiteral("datefilter"), QStringLiteral("two"));
  start();
  EXPECT_EQ(ticked(), QList<int>({2, 11, 35}));
  // A bad from date falls back to today, a good to date is kept, and a filter of "two" falls back
  // to 1.
  EXPECT_EQ(console->datView()->dtpFrom()->date(), QDate::currentDate());
  EXPECT_EQ(console->datView()->dtpTo()->date(), QDate(2004, 9, 30));
  EXPECT_EQ(console->datView()->DateFilterType(), 1);
}

TEST_F(Console, SearchHandsTheWindowTheBuiltDefinitionAndLeavesTheConsoleCleared) {
  start();
  clickRow(20);  // a list with no field rules: search columns from the global rules
  globalAmountOver(QStringLiteral("500"));
  // Invoices get a field rule, Memo containing rush, which OK writes to their rule.
  refine(11);
  fieldContains(QStringLiteral("Memo"), QStringLiteral("rush"));
  QTest::mouseClick(console->cmdOK(), Qt::LeftButton);
  // The columns editor is replaced so EDITCOLUMNS on bills drops column 1 without a dialog;
  // returning true keeps the change.
  console->lstView()->setDisplayColumnsEditor([](RequestSearchRule& rule) {
    rule.DisplayColumns().Remove(1);
    return true;
  });
  consoletest::chooseRowMenuItem(*console->lstView(), 2, RequestControl::miEDITCOLUMNS);
  // The dates are set reversed; the search takes them in order, 2004-01-01 to 2004-03-31, as the
  // title, the date control and the stored dates show.
  console->datView()->setFromDate(QDate(2004, 3, 31));
  console->datView()->setToDate(QDate(2004, 1, 1));
  const QStringList billColumns = columns(rule(2)->DisplayColumns());
  // Counted now so that only the search's own arrangement is checked below.
  const int arrangesBefore = arranges->count();

  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);

  ASSERT_EQ(resultsWindows().size(), 1);
  frmSearchResults* results = resultsWindows().first();
  SearchObject2& search = results->SearchObject();
  EXPECT_EQ(results->windowTitle(), "(2004-01-01 and 2004-03-31)");
  // Max 9000 and filter 1 come from the console, with the global rule the only one in Examinors.
  EXPECT_EQ(search.Max(), 9000);
  EXPECT_EQ(search.DateFilter(), 1);
  EXPECT_EQ(describe(search.Examinors()), QStringList({"65 op 74 500 -"}));

  QStringList included;
  for (const IncItem* item : search.IncludeItems()) included << item->Name();
  // The include items come out 2, 4, 11, 20, although 20 was ticked first.
  ASSERT_EQ(included, QStringList({name(2), name(4), name(11), name(20)}));
  for (int type : {2, 4, 11, 20}) {
    SCOPED_TRACE(type);
    const IncItem* item = search.IncludeItems().Item(name(type));
    EXPECT_EQ(item->RequestType(), type);
    // Display columns: the row's rule's at the time of the search (its defaults unless edited).
    QStringList expectedColumns;
    if (type == 2) {
      expectedColumns = billColumns;
    } else {
      // Not edited: the tag table's request headers for the type, with their user headings.
      for (const QBXMLTagPtr& tag : app().tagTable()->RequestHeaders(type))
        expectedColumns << tag->TagName() + "=" + tag->UserHeading();
    }
    EXPECT_EQ(columns(item->DisplayColumns()), expectedColumns);
    // Field rules, or search columns: every amount row of the type, in table order.
    QStringList expectedSearch;
    if (type == 11) {
      EXPECT_EQ(describe(item->FieldExaminors()), QStringList({"//InvoiceRet/Memo op 130 - rush"}));
    } else {
      EXPECT_FALSE(item->FieldExaminors().ContainsData());
      // The type's AMTTYPE tags, in tag table order.
      for (const QBXMLTagPtr& tag : *app().tagTable())
        if (tag->Code() == type && tag->DataType() == "AMTTYPE") expectedSearch << tag->TagName();
      // Guards against the check passing on two empty lists.
      EXPECT_FALSE(expectedSearch.isEmpty());
    }
    EXPECT_EQ(columns(item->SearchColumns()), expectedSearch);
  }

  // The window was started: one request per included request.
  ASSERT_TRUE(shell.linkServer.last());
  EXPECT_EQ(shell.linkServer.last()->requests.size(), 4);
  EXPECT_EQ(shell.linkServer.last()->requests.first().Max, 9000);
  // Opening the results window asked for exactly one arrangement.
  EXPECT_EQ(arranges->count(), arrangesBefore + 1);

  // The console is cleared; the settings hold the search's rows and dates.
  EXPECT_TRUE(ticked().isEmpty());
  EXPECT_EQ(console->criView()->Count(), 1);
  EXPECT_FALSE(console->criView()->ContainsData());
  EXPECT_FALSE(rule(11)->FieldExaminors().ContainsData());
  EXPECT_EQ(columns(rule(2)->DisplayColumns()), columns(rule(2)->DefaultColumns()));
  EXPECT_EQ(console->lblCaption()->text(), "");
  EXPECT_FALSE(console->cmdSave()->isEnabled());
  EXPECT_EQ(console->datView()->dtpFrom()->date(), QDate(2004, 1, 1));
  EXPECT_EQ(stored("fromdate"), "2004-01-01");
  EXPECT_EQ(stored("todate"), "2004-03-31");
  for (int type = 1; type <= 35; ++type) {
    const QString expected = type == 14 ? "<none>" : QList<int>({2, 4, 11, 20}).contains(type) ? "True" : "False";
    EXPECT_EQ(stored(ConsoleSettings::IncludeKey(type)), expected) << type;
  }
}

TEST_F(Console, NothingTickedShowsTheNoticeOpensNothingAndWritesNothing) {
  start();
  // Clear unticks every row, so both Search and Save below are refused.
  QTest::mouseClick(console->cmdClear(), Qt::LeftButton);
  // Snapshot of the settings file, to prove below that neither attempt wrote to it.
  const QByteArray before = settingsFile();
  bool dialogShown = false;
  console->setSaveDialogRunner([&](frmSaveSearch&) { dialogShown = true; });

  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  // Save is called directly and must refuse before the dialog runner is reached.
  console->Save();

  // One notice from Search and one from Save, with the same caption and text.
  ASSERT_EQ(shell.dialogs->messages.size(), 2);
  for (const auto& notice : shell.dialogs->messages) {
    EXPECT_EQ(notice.Caption, "Invalid Search");
    EXPECT_EQ(notice.Message, "You must select at least one transaction type, or list, to perform a search.");
  }
  EXPECT_TRUE(resultsWindows().isEmpty());
  EXPECT_FALSE(dialogShown);
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(Console, SaveFollowsTheDialogAndTheDatabaseManager) {
  startOverASetNamedOther();
  // The edited global rule enables Save.
  EXPECT_TRUE(console->cmdSave()->isEnabled());

  // Save: stored as typed, listed, and named in the caption.
  answerSaveDialog({true, QStringLiteral(" Large bills "), QStringLiteral("Over 250")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  // The first showing has the prompt, an empty name and an empty description.
  EXPECT_EQ(dialogShowed, QStringList({"Enter a name for the search rule(s).  You can optionally enter a brief "
                                       "description about the search rules.",
                                       "", ""}));
  EXPECT_EQ(console->lblCaption()->text(), " Large bills ");
  // The name is kept with its spaces, as the dialog hands it back untrimmed.
  EXPECT_EQ(console->SearchObject().Name(), " Large bills ");
  auto sets = io->SearchObjects();
  ASSERT_TRUE(sets);
  ASSERT_TRUE(sets->Item(QStringLiteral(" Large bills ")));
  EXPECT_EQ(sets->Item(QStringLiteral(" Large bills "))->Description(), "Over 250");
  // The stored set carries the console's global rule.
  EXPECT_EQ(describe(sets->Item(QStringLiteral(" Large bills "))->Examinors()), QStringList({"65 op 74 250 -"}));
  EXPECT_TRUE(setNode(QStringLiteral(" Large bills ")));
  // A new name asks no question.
  EXPECT_EQ(shell.dialogs->questions.size(), 0);

  // Cancel: nothing stored or changed.
  dialogShowed.clear();
  answerSaveDialog({false, QStringLiteral("Never"), QString()});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  // The dialog opened on the current name and description; mid(1) skips the prompt.
  EXPECT_EQ(dialogShowed.mid(1), QStringList({" Large bills ", "Over 250"}));
  EXPECT_EQ(io->SearchObjects()->Count(), 2);
  EXPECT_EQ(console->lblCaption()->text(), " Large bills ");
  EXPECT_EQ(console->SearchObject().Name(), " Large bills ");

  // The manager answers false (the replacement declined, then the dialog cancelled): the old name
  // and description return.
  shell.dialogs->answers << 2;
  // "Other" exists: the question is answered 2, the dialog shows again with no answer left and
  // cancels.
  answerSaveDialog({true, QStringLiteral("Other"), QStringLiteral("Replaced?")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  EXPECT_EQ(shell.dialogs->questions[0].Caption, "Save Search As ...");
  EXPECT_EQ(console->lblCaption()->text(), " Large bills ");
  EXPECT_EQ(console->SearchObject().Name(), " Large bills ");
  EXPECT_EQ(console->SearchObject().Description(), "Over 250");
  sets = io->SearchObjects();
  EXPECT_EQ(sets->Count(), 2);
  // "Other" keeps its single include item, so it was not replaced.
  EXPECT_EQ(sets->Item(QStringLiteral("Other"))->IncludeItems().Count(), 1);
}

TEST_F(Console, DecliningToReplaceASetGoesBackToTheNameAndOkReplacesIt) {
  startOverASetNamedOther();
  const auto storedNames = [this] {
    QStringList names;
    const auto sets = io->SearchObjects();
    for (const SearchObject2* set : *sets) names << set->Name();
    return names;
  };

  // Cancel in the question: the dialog again, the name selected, the description kept; a
  // different name is then stored and "Other" stays as it was.
  shell.dialogs->answers << 2;
  // The question gets 2; the dialog's answers are "Other", then "Large bills".
  answerSaveDialogs({{true, QStringLiteral("Other"), QStringLiteral("Over 250")},
                     {true, QStringLiteral("Large bills"), QStringLiteral("Over 250")}});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  EXPECT_EQ(shell.dialogs->questions[0].Caption, "Save Search As ...");
  EXPECT_EQ(shell.dialogs->questions[0].Message,
            "A search definition already exists with that name.  Click OK to replace it, or CANCEL "
            "to enter a different name.");
  // Two showings; at the second the name box has focus with "Other" selected.
  ASSERT_EQ(nameShowed.size(), 2);
  EXPECT_EQ(nameShowed[1], "focus Other");
  // The second showing's name and description sit at mid(4), since each showing adds three
  // entries.
  EXPECT_EQ(dialogShowed.mid(4), QStringList({"Other", "Over 250"}));
  EXPECT_EQ(console->lblCaption()->text(), "Large bills");
  EXPECT_EQ(storedNames(), QStringList({"Large bills", "Other"}));
  // "Other" still has no rules, so nothing was written over it.
  EXPECT_EQ(io->SearchObjects()->Item(QStringLiteral("Other"))->Examinors().Count(), 0);

  // Esc in the question does the same; Cancel in the dialog then stores nothing.
  shell.dialogs->answers << 5;
  nameShowed.clear();
  // 5, as Escape leaves, is taken like 2; "other" in lower case still matches "Other", so the
  // question is asked.
  answerSaveDialog({true, QStringLiteral("other"), QStringLiteral("Never")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  EXPECT_EQ(shell.dialogs->questions.size(), 2);
  // The dialog showed again with the name in focus; with one answer scripted it then cancelled.
  EXPECT_EQ(nameShowed.mid(1), QStringList({"focus other"}));
  EXPECT_EQ(console->lblCaption()->text(), "Large bills");
  EXPECT_EQ(console->SearchObject().Name(), "Large bills");
  EXPECT_EQ(storedNames(), QStringList({"Large bills", "Other"}));

  // OK replaces, and the dialog does not come back.
  shell.dialogs->answers << 1;
  nameShowed.clear();
  answerSaveDialog({true, QStringLiteral("Other"), QStringLiteral("Replaced")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  EXPECT_EQ(shell.dialogs->questions.size(), 3);
  // OK replaces without showing the dialog again, and the caption follows the new name.
  EXPECT_EQ(nameShowed.size(), 1);
  EXPECT_EQ(console->lblCaption()->text(), "Other");
  EXPECT_EQ(storedNames(), QStringList({"Large bills", "Other"}));
  EXPECT_EQ(io->SearchObjects()->Item(QStringLiteral("Other"))->Description(), "Replaced");
  EXPECT_EQ(describe(io->SearchObjects()->Item(QStringLiteral("Other"))->Examinors()),
            QStringList({"65 op 74 250 -"}));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
}

TEST_F(Console, SavingAUsedSetUnderAnotherNameKeepsItAndTheConsoleFollowsTheNewSet) {
  SearchObject2 bakery;
  bakery.setName(QStringLiteral("Bakery set"));
  bakery.setDescription(QStringLiteral("Flour"));
  // Bakery holds one global rule, Amount greater than 100, and includes invoices.
  bakery.Examinors().Add()->Criteria().Add(korcom01::tcGREATERTHAN, korcom01::tctAMOUNT)->NumberCompare().setValue(100.0);
  bakery.IncludeItems().Add(name(11), 11);
  store(bakery);
  start();
  // Each stored set as "name (description) types rules", and its ID.
  const auto storedSets = [this] {
    QStringList lines;
    const auto sets = io->SearchObjects();
    for (const SearchObject2* set : *sets) {
      QStringList types;
      for (const IncItem* item : set->IncludeItems()) types << QString::number(item->RequestType());
      lines << QStringLiteral("%1 (%2) %3 %4").arg(set->Name(), set->Description(), types.join(','),
                                                  describe(set->Examinors()).join(';'));
    }
    return lines;
  };
  // Returns -1 when no stored set has that name.
  const auto storedId = [this](const QString& Name) {
    const auto sets = io->SearchObjects();
    const SearchObject2* set = sets->Item(Name);
    return set ? set->ID() : -1;
  };

  // The set in use, edited (bills ticked beside its invoices), saved under a new name.
  clickSet(QStringLiteral("Bakery set"));
  // Using the set gives the console its stored ID.
  const int bakeryId = console->SearchObject().ID();
  ASSERT_GT(bakeryId, 0);
  // Bills are ticked alongside the set's invoices.
  clickRow(2);
  answerSaveDialog({true, QStringLiteral("Marine set"), QStringLiteral("Ships")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);

  // A new name asks nothing: Marine is stored with Bakery's rule and types 2 and 11, Bakery keeps
  // its ID, and the console now stands for Marine.
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
  EXPECT_EQ(storedSets(), QStringList({"Bakery set (Flour) 11 65 op 74 100 -",
                                       "Marine set (Ships) 2,11 65 op 74 100 -"}));
  EXPECT_EQ(storedId(QStringLiteral("Bakery set")), bakeryId);
  const int marineId = storedId(QStringLiteral("Marine set"));
  EXPECT_EQ(console->SearchObject().ID(), marineId);
  EXPECT_EQ(console->SearchObject().Name(), "Marine set");
  EXPECT_EQ(console->lblCaption()->text(), "Marine set");
  EXPECT_TRUE(setNode(QStringLiteral("Bakery set")));
  EXPECT_TRUE(setNode(QStringLiteral("Marine set")));

  // Under the name of the other set, in another letter case: asked first. Declined (and the
  // dialog then cancelled), the console still stands for its own set.
  clickRow(4);
  // Declined with 2; the dialog then shows again with no answer left and cancels.
  shell.dialogs->answers << 2;
  answerSaveDialog({true, QStringLiteral("BAKERY SET"), QStringLiteral("Replaced")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  EXPECT_EQ(shell.dialogs->questions[0].Caption, "Save Search As ...");
  // The console still holds Marine's ID and name, and Bakery its own ID.
  EXPECT_EQ(console->SearchObject().ID(), marineId);
  EXPECT_EQ(console->SearchObject().Name(), "Marine set");
  EXPECT_EQ(storedSets().size(), 2);
  EXPECT_EQ(storedId(QStringLiteral("Bakery set")), bakeryId);

  // OK replaces that set; the one the console came from stays.
  shell.dialogs->answers << 1;
  // The replacement takes the typed case and the console's types 2, 4 and 11.
  answerSaveDialog({true, QStringLiteral("BAKERY SET"), QStringLiteral("Replaced")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  EXPECT_EQ(shell.dialogs->questions.size(), 2);
  EXPECT_EQ(storedSets(), QStringList({"BAKERY SET (Replaced) 2,4,11 65 op 74 100 -",
                                       "Marine set (Ships) 2,11 65 op 74 100 -"}));
  EXPECT_EQ(storedId(QStringLiteral("Marine set")), marineId);
  const int replacedId = storedId(QStringLiteral("BAKERY SET"));
  // The replacement is a new record: its ID differs from Bakery's old one, and the console takes
  // the new ID.
  EXPECT_NE(replacedId, bakeryId);
  EXPECT_EQ(console->SearchObject().ID(), replacedId);
  EXPECT_EQ(console->lblCaption()->text(), "BAKERY SET");

  // Under its own name, letter case aside: its stored set is replaced without a question.
  answerSaveDialog({true, QStringLiteral("Bakery set"), QStringLiteral("Again")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  EXPECT_EQ(shell.dialogs->questions.size(), 2);
  // The stored name takes the case typed this time.
  EXPECT_EQ(storedSets(), QStringList({"Bakery set (Again) 2,4,11 65 op 74 100 -",
                                       "Marine set (Ships) 2,11 65 op 74 100 -"}));
  EXPECT_EQ(console->SearchObject().ID(), storedId(QStringLiteral("Bakery set")));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
}

TEST_F(Console, ANameWhoseFiftiethCharacterIsAnEmojiIsStoredAsTheCaptionShowsIt) {
  start();
  globalAmountOver(QStringLiteral("250"));
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  const QString shown = QString(49, u'x') + smile;
  console->setSaveDialogRunner([&](frmSaveSearch& dialog) {
    dialog.show();
    dialog.txtName()->setFocus();
    // The trailing y would be the 51st character and is not taken, leaving 49 letters and the
    // emoji.
    consoletest::typeCharacters(dialog.txtName(), shown + QStringLiteral("y"));  // one too many
    QTest::mouseClick(dialog.cmdSave(), Qt::LeftButton);
  });
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  // Caption, stored name and tree node all hold the same 50 characters.
  EXPECT_EQ(console->lblCaption()->text(), shown);
  auto sets = io->SearchObjects();
  ASSERT_EQ(sets->Count(), 1);
  EXPECT_EQ(sets->Item(1)->Name(), shown);
  EXPECT_TRUE(setNode(shown));

  // Saved again under the name the dialog shows: the console's own set, replaced unasked.
  console->setSaveDialogRunner([&](frmSaveSearch& dialog) {
    // The dialog opens on the console's own name, unchanged.
    EXPECT_EQ(dialog.SearchName(), shown);
    dialog.show();
    QTest::mouseClick(dialog.cmdSave(), Qt::LeftButton);
  });
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  // The console's own name asks nothing, and one set is still stored.
  EXPECT_TRUE(shell.dialogs->questions.isEmpty());
  sets = io->SearchObjects();
  ASSERT_EQ(sets->Count(), 1);
  EXPECT_EQ(sets->Item(1)->Name(), shown);
}

TEST_F(Console, UseAndExecuteLoadAStoredSet) {
  SearchObject2 set;
  set.setName(QStringLiteral("First quarter"));
  set.setDescription(QStringLiteral("Invoices and bills"));
  set.setDateFilter(2);
  // Dates are stored as automation dates of each day's start.
  set.setFromDate(ToAutomationDate(QDate(2004, 1, 1).startOfDay()));
  set.setToDate(ToAutomationDate(QDate(2004, 3, 31).startOfDay()));
  set.Examinors().Add()->Criteria().Add(korcom01::tcGREATERTHAN, korcom01::tctAMOUNT)->NumberCompare().setValue(100.0);
  IncItem* invoices = set.IncludeItems().Add(name(11), 11);
  const QBXMLTagPtr memo = app().tagTable()->Item(QStringLiteral("11//InvoiceRet/Memo"));
  ASSERT_TRUE(memo);
  invoices->DisplayColumns().Add(memo, QStringLiteral("Note"));
  invoices->FieldExaminors().Add()->FieldCriteria().Add(memo, korcom01::tcCONTAINS)->TextCompare().setValue(QStringLiteral("rush"));
  set.IncludeItems().Add(name(14), 14);  // items: no row of the list
  set.IncludeItems().Add(name(2), 2);    // stored without display columns
  store(set);
  start();
  // Thirty-five is ticked before the set is used, to show that using a set replaces the ticks.
  clickRow(35);
  ASSERT_TRUE(setNode(QStringLiteral("First quarter")));

  clickSet(QStringLiteral("First quarter"));

  EXPECT_EQ(console->lblCaption()->text(), "First quarter");
  EXPECT_EQ(console->SearchObject().Name(), "First quarter");
  EXPECT_GT(console->SearchObject().ID(), 0);
  // Only 2 and 11: 35 is unticked and 14 has no row to tick.
  EXPECT_EQ(ticked(), QList<int>({2, 11}));
  EXPECT_EQ(console->datView()->dtpFrom()->date(), QDate(2004, 1, 1));
  EXPECT_EQ(console->datView()->dtpTo()->date(), QDate(2004, 3, 31));
  EXPECT_EQ(console->datView()->DateFilterType(), 2);
  // Invoices take the stored display column and field rule.
  EXPECT_EQ(columns(rule(11)->DisplayColumns()), QStringList({"//InvoiceRet/Memo=Note"}));
  EXPECT_EQ(describe(rule(11)->FieldExaminors()), QStringList({"//InvoiceRet/Memo op 130 - rush"}));
  // Bills, stored without display columns, get their defaults.
  EXPECT_EQ(columns(rule(2)->DisplayColumns()), columns(rule(2)->DefaultColumns()));
  EXPECT_EQ(describe(console->criView()->Examinors()), QStringList({"65 op 74 100 -"}));
  // Loading a set is not an edit, so Save stays disabled.
  EXPECT_FALSE(console->cmdSave()->isEnabled());

  // Execute: the set's dates are searched, shown and remembered.
  console->datView()->setFromDate(QDate(2010, 5, 5));
  console->datView()->setToDate(QDate(2010, 6, 6));
  clickSet(QStringLiteral("First quarter"), Qt::RightButton);
  console->tvwView()->MenuItem(SavedSearches::miEXECUTE)->trigger();

  ASSERT_EQ(resultsWindows().size(), 1);
  SearchObject2& search = resultsWindows().first()->SearchObject();
  EXPECT_EQ(resultsWindows().first()->windowTitle(), "First quarter");
  EXPECT_EQ(search.FormatFrom(), "2004-01-01");
  EXPECT_EQ(search.FormatTo(), "2004-03-31");
  EXPECT_EQ(search.DateFilter(), 2);
  QStringList included;
  for (const IncItem* item : search.IncludeItems()) included << item->Name();
  // Only 2 and 11 are searched; 14 is not included.
  EXPECT_EQ(included, QStringList({name(2), name(11)}));
  EXPECT_EQ(describe(search.IncludeItems().Item(name(11))->FieldExaminors()),
            QStringList({"//InvoiceRet/Memo op 130 - rush"}));
  // Executing writes the set's dates back to the date control and to settings.
  EXPECT_EQ(console->datView()->dtpFrom()->date(), QDate(2004, 1, 1));
  EXPECT_EQ(console->datView()->dtpTo()->date(), QDate(2004, 3, 31));
  EXPECT_EQ(stored("fromdate"), "2004-01-01");
  EXPECT_EQ(stored("todate"), "2004-03-31");
  // The console is cleared after the search.
  EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(Console, DeletingTheSetTheConsoleShowsTakesItsNameOffOtherDeletionsDoNot) {
  storeSet(QStringLiteral("First quarter"), QStringLiteral("Invoices"), 11);
  startOverASetNamedOther();
  // Opening the menu over a node makes it the set the menu acts on; the menu is hidden and Delete
  // triggered directly, with OK scripted.
  const auto deleteSet = [this](const QString& text) {
    clickSet(text, Qt::RightButton);
    console->tvwView()->EditMenu()->hide();
    shell.dialogs->answers << 1;
    console->tvwView()->MenuItem(SavedSearches::miDELETE)->trigger();
    ASSERT_FALSE(setNode(text)) << text.toStdString();
  };

  // Used from the tree.
  clickSet(QStringLiteral("First quarter"));
  ASSERT_EQ(console->lblCaption()->text(), "First quarter");
  // Deleting a set other than the one in use leaves the caption as it was.
  deleteSet(QStringLiteral("Other"));
  EXPECT_EQ(console->lblCaption()->text(), "First quarter");
  EXPECT_EQ(console->SearchObject().Name(), "First quarter");
  // Deleting the set in use blanks its name and description and sets the ID to 0; the ticks stay.
  deleteSet(QStringLiteral("First quarter"));
  EXPECT_EQ(console->lblCaption()->text(), "");
  EXPECT_EQ(console->SearchObject().Name(), "");
  EXPECT_EQ(console->SearchObject().Description(), "");
  EXPECT_EQ(console->SearchObject().ID(), 0);
  EXPECT_EQ(ticked(), QList<int>({11}));  // what it showed stays

  // Saved from the console: its stored copy is the set it shows now.
  globalAmountOver(QStringLiteral("250"));
  answerSaveDialog({true, QStringLiteral("Large bills"), QStringLiteral("Over 250")});
  QTest::mouseClick(console->cmdSave(), Qt::LeftButton);
  ASSERT_EQ(console->lblCaption()->text(), "Large bills");
  deleteSet(QStringLiteral("Large bills"));
  EXPECT_EQ(console->lblCaption()->text(), "");
  EXPECT_EQ(console->SearchObject().Name(), "");
  // The console keeps its global rule after its stored set is deleted.
  EXPECT_EQ(describe(console->criView()->Examinors()), QStringList({"65 op 74 250 -"}));
  EXPECT_TRUE(shell.dialogs->messages.isEmpty());
}

TEST_F(Console, RefiningShowsTheFieldEditorWithOKAndCancel) {
  start();
  // Kept to check that Cancel returns the console to this width.
  const int normalWidth = console->width();

  // Refining invoices swaps the global editor for the field editor, titled for that row.
  refine(11);
  EXPECT_FALSE(console->criView()->isVisible());
  EXPECT_TRUE(console->fldView()->isVisible());
  EXPECT_EQ(console->fldView()->Title(), "Invoices Search Rule Set");
  EXPECT_EQ(console->cmdOK()->toolTip(), "Set Invoices Search Rule Set");
  EXPECT_EQ(console->cmdCancel()->toolTip(), "Cancel Invoices Search Rule Set");
  EXPECT_TRUE(console->cmdOK()->isVisible());
  EXPECT_TRUE(console->cmdCancel()->isVisible());
  // While refining, Clear is hidden and disabled, and Search, Save and Less are disabled.
  EXPECT_FALSE(console->cmdClear()->isVisible());
  EXPECT_FALSE(console->cmdClear()->isEnabled());
  EXPECT_FALSE(console->cmdSearch()->isEnabled());
  EXPECT_FALSE(console->cmdSave()->isEnabled());
  EXPECT_FALSE(console->cmdLess()->isEnabled());
  // The spy was made after start(), so refining's arrangement is the first counted.
  EXPECT_EQ(arranges->count(), 1);
  // The console widens to the field editor or the date minimum, whichever is wider; the dock
  // follows later, so its width is polled.
  EXPECT_EQ(console->width(), std::max(console->fldView()->width(), console->datView()->minimumSizeHint().width()));
  ASSERT_EVENTUALLY_EQ_WITHIN(window->consoleDock()->width(), console->width(), 10000);
  ASSERT_EVENTUALLY_WITHIN(window->mdiArea()->x() >= window->consoleDock()->geometry().right(), 10000);

  // More and Less act on the shown editor.
  QTest::mouseClick(console->cmdMore(), Qt::LeftButton);
  EXPECT_EQ(console->fldView()->Count(), 2);
  EXPECT_EQ(console->criView()->Count(), 1);
  // Less is enabled once there is a second rule and disabled again at one.
  EXPECT_TRUE(console->cmdLess()->isEnabled());
  QTest::mouseClick(console->cmdLess(), Qt::LeftButton);
  EXPECT_EQ(console->fldView()->Count(), 1);
  EXPECT_FALSE(console->cmdLess()->isEnabled());

  // Cancel: the rule keeps what it had; the normal buttons return.
  fieldContains(QStringLiteral("Memo"), QStringLiteral("rush"));
  QTest::mouseClick(console->cmdCancel(), Qt::LeftButton);
  // Cancel asks for a second arrangement.
  EXPECT_EQ(arranges->count(), 2);
  EXPECT_FALSE(rule(11)->FieldExaminors().ContainsData());
  EXPECT_TRUE(console->criView()->isVisible());
  EXPECT_FALSE(console->fldView()->isVisible());
  EXPECT_FALSE(console->cmdOK()->isVisible());
  EXPECT_TRUE(console->cmdClear()->isVisible() && console->cmdClear()->isEnabled());
  EXPECT_TRUE(console->cmdSearch()->isEnabled());
  EXPECT_FALSE(console->cmdLess()->isEnabled());
  EXPECT_TRUE(console->cmdSave()->isEnabled()) << "the field editor still reports its change";
  // The console returns to its normal width, and the dock follows.
  EXPECT_EQ(console->width(), normalWidth);
  ASSERT_EVENTUALLY_EQ_WITHIN(window->consoleDock()->width(), normalWidth, 10000);

  QTest::mouseClick(console->cmdMore(), Qt::LeftButton);
  // With refining over, More adds to the global editor instead.
  EXPECT_EQ(console->criView()->Count(), 2);
  EXPECT_TRUE(console->cmdLess()->isEnabled());
  QTest::mouseClick(console->cmdLess(), Qt::LeftButton);
  EXPECT_FALSE(console->cmdLess()->isEnabled());

  // OK writes the rules to the rule; Esc cancels.
  refine(11);
  fieldContains(QStringLiteral("Memo"), QStringLiteral("rush"));
  QTest::mouseClick(console->cmdOK(), Qt::LeftButton);
  EXPECT_EQ(describe(rule(11)->FieldExaminors()), QStringList({"//InvoiceRet/Memo op 130 - rush"}));
  EXPECT_TRUE(console->cmdSave()->isEnabled());
  // Refine made the third arrangement and OK the fourth.
  EXPECT_EQ(arranges->count(), 4);
  refine(2);
  // Escape in the field editor leaves refining as Cancel does.
  QTest::keyClick(console->fldView(), Qt::Key_Escape);
  EXPECT_TRUE(console->criView()->isVisible());
}

TEST_F(Console, LeavingRefiningGivesEachResultsWindowBackItsPlace) {
  start();
  QMdiArea* area = window->mdiArea();
  // The child windows' places in the order they opened, and the places the arrangement gives that
  // many windows in the area as it stands now.
  const auto text = [](const QList<QRect>& rects) {
    QStringList lines;
    for (const QRect& r : rects) lines << QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return lines;
  };
  const auto places = [&] {
    QList<QRect> found;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) found << sub->geometry();
    return text(found);
  };
  // The places TileHorizontally gives as many windows as the area now holds, within its current
  // viewport.
  const auto tiled = [&] {
    return text(TileHorizontally(area->viewport()->rect(), int(area->subWindowList().size())));
  };
  ASSERT_EQ(window->ArrangeMode(), amTILEHORIZONTAL);

  // Two searches, both still running (the link server has not answered).
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  // The first search cleared the ticks, so invoices are ticked for the second.
  clickRow(11);
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);
  ASSERT_EQ(resultsWindows().size(), 2);
  // Polled until the arrangement has settled.
  ASSERT_EVENTUALLY_EQ(places(), tiled());
  const QRect normalArea = area->viewport()->rect();
  const QStringList before = places();

  // Refining widens the console: the windows fill the narrower area, none reaches past it.
  clickRow(11);
  refine(11);
  ASSERT_EVENTUALLY(area->viewport()->width() < normalArea.width());
  ASSERT_EVENTUALLY_EQ(places(), tiled());
  // OK: the area is as wide as before, and so is each window.
  QTest::mouseClick(console->cmdOK(), Qt::LeftButton);
  ASSERT_EVENTUALLY_EQ(area->viewport()->rect(), normalArea);
  // Each window returns to its exact place before refining, not to a fresh tiling.
  ASSERT_EVENTUALLY_EQ(places(), before);

  // While refining again another window opens (and is arranged, as a record view asks) and one
  // is moved by hand; after Cancel all three fill the whole area.
  refine(11);
  ASSERT_EVENTUALLY(area->viewport()->width() < normalArea.width());
  // A plain widget becomes a third child, and Arrange through the message interface re-tiles all
  // three in the narrow area.
  auto* opened = new QWidget;
  opened->resize(300, 200);
  window->AddChildWindow(opened);
  shell.context.msgInterface()->Arrange();
  ASSERT_EVENTUALLY_EQ(places(), tiled());
  // The oldest window is moved by hand to 40,30.
  area->subWindowList(QMdiArea::CreationOrder).first()->move(40, 30);
  QTest::mouseClick(console->cmdCancel(), Qt::LeftButton);
  ASSERT_EVENTUALLY_EQ(area->viewport()->rect(), normalArea);
  // With a window added and one moved, Cancel re-tiles all three over the full area instead of
  // restoring the saved places.
  ASSERT_EVENTUALLY_EQ(places(), tiled());
  EXPECT_EQ(places().size(), 3);
}

TEST_F(Console, RefiningAnotherRowAsksToKeepTheEditedRules) {
  start();
  refine(11);
  fieldContains(QStringLiteral("Memo"), QStringLiteral("rush"));

  // OK: the open edits go to the invoices' rule before the bills' rule is shown.
  shell.dialogs->answers << 1;
  refine(2);
  ASSERT_EQ(shell.dialogs->questions.size(), 1);
  // The question has an empty caption and asks for 2 as its extra buttons.
  EXPECT_EQ(shell.dialogs->questions[0].Caption, "");
  EXPECT_EQ(shell.dialogs->questions[0].Message,
            "Do you want to keep the Invoices Search Rule Set?\rClick OK to keep them, or CANCEL to discard them.");
  EXPECT_EQ(shell.dialogs->questions[0].AdditionalButtons, 2);
  EXPECT_EQ(describe(rule(11)->FieldExaminors()), QStringList({"//InvoiceRet/Memo op 130 - rush"}));
  EXPECT_EQ(console->fldView()->Title(), "Bills Search Rule Set");
  // The rule being refined is now the bills' rule.
  EXPECT_EQ(console->RefinedRule(), rule(2));
  EXPECT_TRUE(console->fldView()->isVisible());
  EXPECT_FALSE(console->cmdSearch()->isEnabled());

  // Cancel: the bills' edits are dropped; the invoices' rules show again.
  fieldContains(QStringLiteral("Memo"), QStringLiteral("late"));
  shell.dialogs->answers << 2;
  refine(11);
  EXPECT_EQ(shell.dialogs->questions.size(), 2);
  EXPECT_FALSE(rule(2)->FieldExaminors().ContainsData());
  // The field editor holds the invoices' stored rules again, freshly loaded and so not changed.
  EXPECT_TRUE(console->fldView()->ContainsData());
  EXPECT_FALSE(console->fldView()->Changed());

  // Not edited: no question.
  refine(4);
  EXPECT_EQ(shell.dialogs->questions.size(), 2);

  // Edited back to no rule at all: still asked; OK clears the rule.
  refine(11);
  // Clearing and then choosing Memo with no text leaves the editor changed yet without data; the
  // question still comes, and OK stores an empty rule set.
  console->fldView()->Clear();
  fieldContains(QStringLiteral("Memo"), QString());
  ASSERT_TRUE(console->fldView()->Changed());
  ASSERT_FALSE(console->fldView()->ContainsData());
  shell.dialogs->answers << 1;
  refine(2);
  EXPECT_EQ(shell.dialogs->questions.size(), 3);
  EXPECT_EQ(rule(11)->FieldExaminors().Count(), 0);
}

TEST_F(Console, ClearingARowsRulesWhileRefiningLeavesRefiningAndEnablesSave) {
  start();
  refine(11);
  fieldContains(QStringLiteral("Memo"), QStringLiteral("rush"));
  QTest::mouseClick(console->cmdOK(), Qt::LeftButton);
  // Clear unticks and resets the rules, so invoices and bills are ticked again below.
  QTest::mouseClick(console->cmdClear(), Qt::LeftButton);
  clickRow(11);
  clickRow(2);
  ASSERT_FALSE(rule(11)->FieldExaminors().ContainsData()) << "Clear resets the rules";
  refine(11);
  fieldContains(QStringLiteral("Memo"), QStringLiteral("rush"));
  QTest::mouseClick(console->cmdOK(), Qt::LeftButton);
  refine(2);
  // The bills' edit stays open in the editor and is not written to their rule.
  fieldContains(QStringLiteral("Memo"), QStringLiteral("late"));
  const int arrangesBefore = arranges->count();

  // The invoices' search is cleared from the row menu while the bills are being refined.
  consoletest::chooseRowMenuItem(*console->lstView(), 11, RequestControl::miCLEARSEARCH);

  EXPECT_FALSE(console->fldView()->isVisible());
  EXPECT_TRUE(console->criView()->isVisible());
  // Save is enabled, since the rules changed.
  EXPECT_TRUE(console->cmdSave()->isEnabled());
  EXPECT_EQ(arranges->count(), arrangesBefore + 1);
  EXPECT_FALSE(rule(11)->FieldExaminors().ContainsData());
  EXPECT_FALSE(rule(2)->FieldExaminors().ContainsData()) << "the open edits were dropped";

  // Clear while refining leaves refining too.
  refine(2);
  QTest::mouseClick(console->cmdClear(), Qt::LeftButton);  // hidden: nothing happens
  EXPECT_TRUE(console->fldView()->isVisible());
  // Clear called directly leaves refining as well and, with nothing else changed, disables Save.
  console->Clear();
  EXPECT_FALSE(console->fldView()->isVisible());
  EXPECT_FALSE(console->cmdSave()->isEnabled());
}

TEST_F(Console, LaysOutTheListsSideBySideAndTheButtonsInOneRow) {
  start();
  const int sw = console->width();
  const QRect list = console->lstView()->geometry();
  const QRect sets = console->tvwView()->geometry();
  // Each list takes about 99% of half the width, within a pixel; with the sets flush right the gap
  // is about 1%: at 400 wide each is 198 and the gap 4.
  EXPECT_NEAR(list.width(), sw * 0.99 / 2, 1);
  EXPECT_EQ(sets.width(), list.width());
  EXPECT_EQ(list.left(), 0);
  EXPECT_EQ(sets.right(), sw - 1);
  EXPECT_EQ(sets.top(), list.top());
  const auto at = [&](QWidget* w) { return w->mapTo(console, QPoint(0, 0)); };
  // Top to bottom: caption, lists, date control, global editor, then the button row, each starting
  // where the one above ends.
  EXPECT_EQ(at(console->lstView()).y(), console->lblCaption()->height());
  EXPECT_EQ(at(console->datView()).y(), at(console->lstView()).y() + list.height());
  EXPECT_EQ(at(console->criView()).y(), at(console->datView()).y() + console->datView()->height());
  // The global editor is about as tall as the lists, within a pixel.
  EXPECT_NEAR(console->criView()->height(), list.height(), 1);

  // The top of the button row, measured from the console's bottom.
  const int row = console->height() - console->cmdSearch()->height();
  for (JoinedButton* b : {console->cmdMore(), console->cmdLess(), console->cmdClear(), console->cmdSave(),
                          console->cmdSearch()})
    EXPECT_EQ(at(b).y(), row) << b->objectName().toStdString();
  EXPECT_EQ(at(console->criView()).y() + console->criView()->height(), row);
  // More at 0, Less right after it, Search flush right, Save just left of Search, and Clear
  // centred within a pixel.
  EXPECT_EQ(at(console->cmdMore()).x(), 0);
  EXPECT_EQ(at(console->cmdLess()).x(), console->cmdMore()->width());
  EXPECT_EQ(at(console->cmdSearch()).x() + console->cmdSearch()->width(), sw);
  EXPECT_EQ(at(console->cmdSave()).x() + console->cmdSave()->width(), at(console->cmdSearch()).x());
  EXPECT_NEAR(at(console->cmdClear()).x() + console->cmdClear()->width() / 2.0, sw / 2.0, 1);
  EXPECT_EQ(at(console->cmdOK()).x(), at(console->cmdCancel()).x() + console->cmdCancel()->width());
  // Cancel starts 1.15 of its own width left of centre, with OK right after it: an 80-wide Cancel
  // in a 400-wide console starts near 108.
  EXPECT_NEAR(at(console->cmdCancel()).x(), sw / 2.0 - 1.15 * console->cmdCancel()->width(), 1);
  // Cancel begins to the right of where Less ends, so the two do not overlap.
  EXPECT_GT(at(console->cmdCancel()).x(), at(console->cmdLess()).x() + console->cmdLess()->width());

  // Hiding: no layout until it ends.
  console->setHiding(true);
  // The resize and its pending events do not move the buttons while hiding.
  window->resize(1200, 600);
  QCoreApplication::processEvents();
  EXPECT_EQ(at(console->cmdSearch()).y(), row);
  // Ending hiding lays the console out at once, at its new, shorter height.
  console->setHiding(false);
  EXPECT_EQ(at(console->cmdSearch()).y(), console->height() - console->cmdSearch()->height());
  EXPECT_LT(console->height(), row);
}

}  // namespace

namespace {

// Pictures of the console docked in the main window and of the save dialog, for a person to look
// at; never compared.
TEST_F(Console, Screenshots) {
  // Stored first so the tree has a set node to show.
  storeSet(QStringLiteral("Large invoices"), QStringLiteral("Invoices over 500"), 11);
  start();
  window->resize(1280, 900);
  QTest::mouseClick(console->cmdSearch(), Qt::LeftButton);  // a results window, still searching
  clickRow(11);
  globalAmountOver(QStringLiteral("500"));
  QTest::mouseClick(console->cmdMore(), Qt::LeftButton);
  // Expanded so the set's description and request nodes appear.
  console->tvwView()->tvwView()->expandAll();
  // Pending layout and painting are run before the capture.
  QCoreApplication::processEvents();
  EXPECT_TRUE(vorlane::test::saveScreenshot(*window, "SearchConsole-global"));

  refine(11);
  fieldContains(QStringLiteral("Memo"), QStringLiteral("rush"));
  // The dock and the area are polled until they settle before the capture.
  ASSERT_EVENTUALLY_EQ_WITHIN(window->consoleDock()->width(), console->width(), 10000);
  ASSERT_EVENTUALLY_WITHIN(window->mdiArea()->x() >= window->consoleDock()->geometry().right(), 10000);
  EXPECT_TRUE(vorlane::test::saveScreenshot(*window, "SearchConsole-refining"));
  QTest::mouseClick(console->cmdOK(), Qt::LeftButton);
  ASSERT_EVENTUALLY_EQ_WITHIN(window->consoleDock()->width(), console->width(), 10000);
  // The request list lays out its scroll bars a turn later.
  ASSERT_EVENTUALLY(!console->lstView()->lstView()->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(vorlane::test::saveScreenshot(*window, "SearchConsole-after-refining"));

  // The runner fills the dialog, captures it and closes it by the frame, which saves nothing.
  console->setSaveDialogRunner([](frmSaveSearch& dialog) {
    dialog.setSearchName(QStringLiteral("Large bills"));
    dialog.setDescription(QStringLiteral("Bills and invoices over 500, for the quarterly review."));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(vorlane::test::saveScreenshot(dialog, "frmSaveSearch"));
    dialog.close();
  });
  // Save is called directly, and the runner plays the dialog.
  console->Save();
}

}  // namespace
