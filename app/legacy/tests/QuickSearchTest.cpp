// The quick-search panel: its two tabs, the request type check list, the settings it keeps, the
// classic window it opens, and its place in the main window.

#include "testsupport/QtPrinters.h"

#include "app/console/ConsoleSettings.h"
#include "app/console/SearchConsole.h"
#include "app/database/IOManager.h"
#include "app/legacy/Console.h"
#include "app/legacy/Includes.h"
#include "app/legacy/SearchTabs.h"
#include "app/legacy/frmResults.h"
#include "app/legacy/tests/ClassicTestSupport.h"
#include "app/model/AutomationDate.h"
#include "app/model/SearchObject.h"
#include "app/shell/BusyPane.h"
#include "app/shell/frmMain.h"
#include "app/shell/testing/TestShell.h"
#include "kordocs/EnumStrings.h"
#include "platform/help/HelpService.h"
#include "platform/settings/Settings.h"
#include "testsupport/Screenshots.h"
#include "testsupport/Eventually.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace vorlane;

namespace {

// Every test reads and writes this one settings section, so removing it gives a panel the
// first-start state unless the test stores values before calling make().
const QString Section = ConsoleSettings::Section();

// A main window of the test's own: an area of child windows, and the panel docked at the left.
class QuickSearchTest : public ::testing::Test {
 protected:
  // The section is cleared before any panel exists; tests that want stored input call store() and
  // only then make(), because the panel reads the settings as it is built.
  QuickSearchTest() { settings().removeSection(Section); }

  platform::settings::Settings& settings() { return shell.context.settings(); }
  QString stored(const QString& key) { return settings().value(Section, key, "<none>"); }
  void store(const QString& key, const QString& value) { settings().setValue(Section, key, value); }

  // A new panel docked in the host (the host is shown, so focus and layout are real).
  Console* make() {
    // Assigning a new host destroys the previous one along with its area and dock, which Qt's
    // parent ownership ties to it; so make() can be called again in one test to act as a next
    // start, and area and panel then point at the new widgets.
    host = std::make_unique<QMainWindow>();
    area = new QMdiArea;
    host->setCentralWidget(area);
    auto* dock = new QDockWidget(host.get());
    panel = new Console(shell.context);
    dock->setWidget(panel);
    host->addDockWidget(Qt::LeftDockWidgetArea, dock);
    host->resize(1000, 700);
    host->show();
    // The host must be active, not only shown, for key clicks and focus changes to reach the
    // panel; a failure here is only an expectation, so the test still runs on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
    return panel;
  }

  // tab1 is the Search tab and tab2 the Options tab, matching the tab order the first test checks
  // (index 0 "Search", index 1 "Options").
  Search* tab1() { return panel->schView(); }
  General* tab2() { return panel->optView(); }
  // Only children whose widget is a results window are collected; any other child of the area is
  // skipped.
  QList<frmResults*> windows() {
    QList<frmResults*> found;
    for (QMdiSubWindow* sub : area->subWindowList())
      if (auto* window = qobject_cast<frmResults*>(sub->widget())) found << window;
    return found;
  }

  // Declared first so it is destroyed last, after the host and the panel that were built from its
  // context.
  shelltest::TestShell shell{QStringLiteral("quicksearch")};
  std::unique_ptr<QMainWindow> host;
  QMdiArea* area = nullptr;
  Console* panel = nullptr;
};

// Types run 1 to 35, one per check box; the boxes are indexed from zero, so type n is chkInclude(n
// - 1), for example type 14 is box 13.
QList<int> tickedTypes(General& options) {
  QList<int> ticked;
  for (int type = 1; type <= 35; ++type)
    if (options.IsChecked(type)) ticked << type;
  return ticked;
}

// Focus is given first so the key clicks go through the widget's own input handling, including the
// digit validator of the maximum box.
void typeInto(QWidget* widget, const QString& text) {
  widget->setFocus();
  QTest::keyClicks(widget, text);
}

}  // namespace

TEST_F(QuickSearchTest, AFirstStartShowsTheDefaults) {
  make();
  // With nothing stored, types 2, 4 and 11 are ticked, and type 14 (box 13) is disabled so it can
  // never be ticked.
  EXPECT_EQ(tickedTypes(*tab2()), QList<int>({2, 4, 11}));
  EXPECT_FALSE(tab2()->incView()->incView()->chkInclude(13)->isEnabled());
  EXPECT_EQ(tab2()->DateFilterType(), 1);
  EXPECT_EQ(tab2()->txtMax()->text(), "5000");
  EXPECT_EQ(tab1()->FromDate(), QDate::currentDate());
  EXPECT_EQ(tab1()->ToDate(), QDate::currentDate());
  EXPECT_EQ(tab1()->SearchWords(), "");
  EXPECT_EQ(tab2()->SearchWords(), "");
  EXPECT_EQ(tab1()->WordScanType(), 1);

  QTabWidget* tabs = panel->tabView();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->tabText(0), "Search");
  EXPECT_EQ(tabs->tabToolTip(0), "Specifies and starts the search");
  EXPECT_EQ(tabs->tabText(1), "Options");
  EXPECT_EQ(tabs->tabToolTip(1), "Sets search options");
  EXPECT_TRUE(tab1()->isVisible());
  EXPECT_FALSE(tab2()->isVisible());
  // The help context follows the current tab: 10020 for Search and 10030 for Options; the F1 test
  // opens the pages of these same ids.
  EXPECT_EQ(panel->HelpContextID(), 10020);
  tabs->setCurrentIndex(1);
  EXPECT_EQ(panel->HelpContextID(), 10030);
  EXPECT_TRUE(tab2()->isVisible());

  // Captions from the vocabulary.
  EXPECT_EQ(tab1()->optSearch(0)->text(), "Any matching word(s)");
  // Option buttons are indexed from zero while the word scan type starts at 1, so button 3 is word
  // scan 4 and button 2 is word scan 3.
  EXPECT_EQ(tab1()->optSearch(3)->text(), "Exact phrase, case sensitive");
  IncPal* list = tab2()->incView()->incView();
  EXPECT_EQ(list->chkInclude(0)->text(), "Accounts");
  EXPECT_EQ(list->chkInclude(10)->text(), "Invoices");
  EXPECT_EQ(list->chkInclude(34)->text(), "Time Tracking");
}

TEST_F(QuickSearchTest, ASearchStoresEveryInputAndOpensOneWindowOverTheOrderedRange) {
  // include_14 is stored but type 14 is disabled, so only include_5 adds to the defaults and the
  // ticked list becomes 2, 4, 5, 11.
  store("include_14", "True");
  store("include_5", "True");
  make();
  EXPECT_EQ(tickedTypes(*tab2()), QList<int>({2, 4, 5, 11}));

  // The double space is kept: the words are stored, shown and used as the caption exactly as
  // typed.
  typeInto(tab1()->txtSearch(), "acme  widgets");
  tab2()->txtMax()->clear();
  // 20 is under the minimum, so at search time the maximum reads as 100 and the box is rewritten
  // to 100, as the maximum-box cases show for 50.
  typeInto(tab2()->txtMax(), "20");
  // From is later than To on purpose: the settings keep the dates as entered, while the search
  // object, caption and requests get them in order, 2004-01-01 to 2004-03-31.
  tab1()->setFromDate(QDate(2004, 3, 31));
  tab1()->setToDate(QDate(2004, 1, 1));
  tab1()->setWordScanType(3);
  tab2()->setDateFilterType(2);
  QSignalSpy done(panel, &Console::SearchDone);
  QTest::mouseClick(tab1()->cmdSearch(), Qt::LeftButton);

  EXPECT_EQ(done.count(), 1);
  // All 35 include keys are written, True or False, including types never stored before, so the
  // next start reads a complete set.
  for (int type = 1; type <= 35; ++type)
    EXPECT_EQ(stored(ConsoleSettings::IncludeKey(type)),
              QList<int>({2, 4, 5, 11}).contains(type) ? "True" : "False")
        << type;
  EXPECT_EQ(stored("max"), "100");
  EXPECT_EQ(tab2()->txtMax()->text(), "100");
  EXPECT_EQ(stored("fromdate"), "2004-03-31");
  EXPECT_EQ(stored("todate"), "2004-01-01");
  EXPECT_EQ(stored("search"), "acme  widgets");
  EXPECT_EQ(stored("wordscan"), "3");
  EXPECT_EQ(stored("datefilter"), "2");

  const QList<frmResults*> opened = windows();
  ASSERT_EQ(opened.size(), 1);
  frmResults* window = opened[0];
  EXPECT_EQ(window->windowTitle(), "acme  widgets (2004-01-01 and 2004-03-31)");
  EXPECT_TRUE(window->tmrCheck()->isActive());
  // The results window takes the panel's image list; in the main-window test the list holds
  // "normal" and "blink".
  EXPECT_TRUE(window->ImageList().isEmpty());  // the test's panel was given none
  const SearchObject* search = window->SearchObject();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->FormatFrom(), "2004-01-01");
  EXPECT_EQ(search->FormatTo(), "2004-03-31");
  EXPECT_EQ(search->Max(), 100);
  EXPECT_EQ(search->WordScan(), 3);
  EXPECT_EQ(search->DateFilter(), 2);
  EXPECT_EQ(search->Search(), "acme  widgets");
  QStringList names;
  for (const IncItem* item : search->IncludeItems()) names << item->Name();
  // One include item per ticked type, named by that type's query request.
  EXPECT_EQ(names, QStringList({"BillQueryRq", "CheckQueryRq", "CreditCardChargeQueryRq",
                                "InvoiceQueryRq"}));

  // The requests went out with the ordered range.
  shelltest::FakeLinkClient* client = shell.linkServer.last();
  ASSERT_NE(client, nullptr);
  // One request per include item, all sent through the last link client the fake server made.
  ASSERT_EQ(client->requests.size(), 4);
  for (const auto& request : client->requests) {
    EXPECT_EQ(FormatAutomationDate(request.FromDate), "2004-01-01");
    EXPECT_EQ(FormatAutomationDate(request.ToDate), "2004-03-31");
    EXPECT_EQ(request.Max, 100);
    EXPECT_EQ(request.DateFilter, 2);
  }

  // The next start shows what was searched.
  delete panel;
  // The second panel shows the values as they were stored: the dates still reversed as entered,
  // the maximum at its clamped 100, and type 14 still unticked.
  make();
  EXPECT_EQ(tab1()->FromDate(), QDate(2004, 3, 31));
  EXPECT_EQ(tab1()->ToDate(), QDate(2004, 1, 1));
  EXPECT_EQ(tab1()->SearchWords(), "acme  widgets");
  EXPECT_EQ(tab2()->SearchWords(), "acme  widgets");
  EXPECT_EQ(tab1()->WordScanType(), 3);
  EXPECT_EQ(tab2()->DateFilterType(), 2);
  EXPECT_EQ(tab2()->txtMax()->text(), "100");
  EXPECT_EQ(tickedTypes(*tab2()), QList<int>({2, 4, 5, 11}));
}

TEST_F(QuickSearchTest, ASearchWithNothingTickedStoresEverythingOpensNothingAndSaysWhy) {
  make();
  // Unticking the three defaults leaves no type ticked.
  for (int type : {2, 4, 11}) tab2()->Checked(type, false);
  QSignalSpy done(panel, &Console::SearchDone);
  tab2()->cmdSearch()->click();
  EXPECT_EQ(done.count(), 1);
  for (int type = 1; type <= 35; ++type)
    EXPECT_EQ(stored(ConsoleSettings::IncludeKey(type)), "False") << type;
  // Even a refused search writes every other input back to the settings.
  for (const char* key : {"max", "fromdate", "todate", "search", "wordscan", "datefilter"})
    EXPECT_NE(stored(key), "<none>") << key;
  EXPECT_TRUE(area->subWindowList().isEmpty());
  // No link client was created, so no request went out.
  EXPECT_EQ(shell.linkServer.last(), nullptr);
  // The search console's notice, once.
  ASSERT_EQ(shell.dialogs->messages.size(), 1);
  EXPECT_EQ(shell.dialogs->messages[0].Caption, "Invalid Search");
  EXPECT_EQ(shell.dialogs->messages[0].Message,
            "You must select at least one transaction type, or list, to perform a search.");

  // From the Search tab too; with a type ticked again there is no notice.
  QTest::mouseClick(tab1()->cmdSearch(), Qt::LeftButton);
  // The notice is shown on each refused attempt, from either tab's button.
  EXPECT_EQ(shell.dialogs->messages.size(), 2);
  tab2()->Checked(11, true);
  QTest::mouseClick(tab1()->cmdSearch(), Qt::LeftButton);
  EXPECT_EQ(shell.dialogs->messages.size(), 2);
  EXPECT_EQ(windows().size(), 1);
  // SearchDone is raised on every click, whether or not a window opened: three clicks, one window.
  EXPECT_EQ(done.count(), 3);
}

TEST_F(QuickSearchTest, OddStoredValuesStartCleanly) {
  struct Case {
    const char* key;
    const char* value;
  };
  const QString today = QDate::currentDate().toString(Qt::ISODate);
  // Each case stores one malformed or out-of-range value in an otherwise empty section; the panel
  // must still start with every default.
  const Case cases[] = {{"wordscan", "0"},      {"wordscan", "5"},       {"wordscan", "-2"},
                        {"wordscan", "two"},    {"max", "lots"},         {"max", ""},
                        {"datefilter", "none"}, {"fromdate", "03/15/2004"},
                        {"todate", "2004-02-30"}, {"include_3", "yes"},  {"include_2", "maybe"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 = %2").arg(c.key, c.value).toStdString());
    // Cleared per case so that only the one key under test is odd.
    settings().removeSection(Section);
    store(c.key, c.value);
    make();
    EXPECT_EQ(tab1()->WordScanType(), 1);
    EXPECT_EQ(tab2()->txtMax()->text(), "5000");
    EXPECT_EQ(tab2()->DateFilterType(), 1);
    EXPECT_EQ(tab1()->FromDate(), QDate::currentDate());
    EXPECT_EQ(tab1()->ToDate(), QDate::currentDate());
    EXPECT_EQ(tickedTypes(*tab2()), QList<int>({2, 4, 11}));
    // The search writes clean values back.
    tab1()->cmdSearch()->click();
    // The search writes back the value the panel actually used: word scan 1, maximum 5000, date
    // filter 1, today's ISO date for either date, True for include_2 since type 2 is a default,
    // and False for include_3.
    EXPECT_EQ(stored(c.key), QString(c.key) == "wordscan"     ? "1"
                             : QString(c.key) == "max"        ? "5000"
                             : QString(c.key) == "datefilter" ? "1"
                             : QString(c.key).endsWith("date") ? today
                             : QString(c.key) == "include_2"  ? "True"
                                                              : "False");
    for (QMdiSubWindow* sub : area->subWindowList()) sub->close();
  }
  // Values that are numbers but out of the options' range: a date filter of 7 selects none.
  settings().removeSection(Section);
  // 7 parses as a number and is kept, leaving neither date option selected so the filter reads 0;
  // 4 is a valid word scan and is kept as is.
  store("datefilter", "7");
  store("wordscan", "4");
  make();
  EXPECT_EQ(tab2()->DateFilterType(), 0);
  EXPECT_EQ(tab1()->WordScanType(), 4);
}

TEST_F(QuickSearchTest, WordsTypedOnEitherTabShowOnTheOther) {
  make();
  QSignalSpy fromSearch(tab1(), &Search::ChangeWords);
  QSignalSpy fromOptions(tab2(), &General::ChangeWords);
  typeInto(tab1()->txtSearch(), "ab");
  EXPECT_EQ(tab2()->SearchWords(), "ab");
  // Each typed letter raises ChangeWords on Search and, through the mirrored text, on Options; the
  // mirror's change is not sent back to Search, so both counts equal the letters typed.
  EXPECT_EQ(fromSearch.count(), 2);   // one per letter
  EXPECT_EQ(fromOptions.count(), 2);  // the mirror's own change, not echoed back
  panel->tabView()->setCurrentIndex(1);
  // Moves the cursor to the end so "c" is appended, giving "abc".
  tab2()->txtSearch()->end(false);
  typeInto(tab2()->txtSearch(), "c");
  EXPECT_EQ(tab1()->SearchWords(), "abc");
  EXPECT_EQ(fromSearch.count(), 3);
  EXPECT_EQ(fromOptions.count(), 3);

  // Setting the text a box holds raises nothing.
  tab1()->setSearchWords("abc");
  tab2()->setSearchWords("abc");
  EXPECT_EQ(fromSearch.count(), 3);
  EXPECT_EQ(fromOptions.count(), 3);
  EXPECT_EQ(fromSearch.last().at(0).toString(), "abc");

  // Entering a words box selects its text.
  tab1()->cmdSearch()->setFocus();
  tab2()->txtMax()->setFocus();
  tab2()->txtSearch()->setFocus();
  ASSERT_EVENTUALLY_EQ(tab2()->txtSearch()->selectedText(), QString("abc"));
}

TEST_F(QuickSearchTest, EnterSearchesOnlyWhenTheWordsAreNotBlank) {
  make();
  for (int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    panel->tabView()->setCurrentIndex(tab);
    QLineEdit* words = tab == 0 ? tab1()->txtSearch() : tab2()->txtSearch();
    // The tab is reached as a plain QWidget, so the spy uses the string signal form.
    QSignalSpy started(panel->tabView()->widget(tab), SIGNAL(StartSearch()));
    QSignalSpy done(panel, &Console::SearchDone);
    // Text of spaces only counts as blank: neither Return nor the keypad Enter starts a search.
    words->setText("   ");
    words->setFocus();
    QTest::keyClick(words, Qt::Key_Return);
    QTest::keyClick(words, Qt::Key_Enter);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(done.count(), 0);
    // Spaces around words are allowed; only all-blank text is refused.
    words->setText(" acme ");
    QTest::keyClick(words, Qt::Key_Return);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(done.count(), 1);
  }
  // One window per tab's search.
  EXPECT_EQ(windows().size(), 2);
}

TEST_F(QuickSearchTest, TheMaximumBoxTakesDigitsOnly) {
  make();
  panel->tabView()->setCurrentIndex(1);
  QLineEdit* box = tab2()->txtMax();
  box->clear();
  // The letter is rejected by the box as it is typed, leaving only the digits.
  typeInto(box, "12a3");
  EXPECT_EQ(box->text(), "123");
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->text(), "12");

  QGuiApplication::clipboard()->setText("4b");
  // A paste holding any non-digit is refused as a whole, not filtered down to its digits.
  box->paste();
  EXPECT_EQ(box->text(), "12");
  QGuiApplication::clipboard()->setText("45");
  box->paste();
  EXPECT_EQ(box->text(), "1245");
  EXPECT_EQ(tab2()->MaxSearch(), 1245);

  struct Case {
    const char* text;
    int reads;
    const char* shows;
  };
  // Reading the maximum clamps it between 100 and 2147483647, the int maximum, and rewrites the
  // box only when clamped: empty, 0 and 50 read 100; 2147483648 and longer numbers read the int
  // maximum; 150 with leading zeros is in range, so it reads 150 and the box keeps the zeros.
  const Case cases[] = {{"50", 100, "100"},
                        {"", 100, "100"},
                        {"0", 100, "100"},
                        {"100", 100, "100"},
                        {"5000", 5000, "5000"},
                        {"2147483647", 2147483647, "2147483647"},
                        {"2147483648", 2147483647, "2147483647"},
                        {"000000000000000000000150", 150, "000000000000000000000150"},
                        {"99999999999999999999999", 2147483647, "2147483647"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    box->setText(c.text);
    EXPECT_EQ(tab2()->MaxSearch(), c.reads);
    EXPECT_EQ(box->text(), c.shows);
  }
  // The minimum is applied only when the value is read, not when it is set.
  tab2()->setMaxSearch(20);  // setting applies no minimum
  EXPECT_EQ(box->text(), "20");
}

TEST_F(QuickSearchTest, OptionsReadBackAsSet) {
  make();
  const auto checkedOptions = [this] {
    QList<int> on;
    for (int i = 0; i < 4; ++i)
      if (tab1()->optSearch(i)->isChecked()) on << i;
    return on;
  };
  tab1()->setWordScanType(3);
  EXPECT_EQ(tab1()->WordScanType(), 3);
  EXPECT_EQ(checkedOptions(), QList<int>({2}));
  EXPECT_EQ(tab1()->optSearch(2)->text(), "Exact phrase");
  // Word scan 0 unchecks all four buttons.
  tab1()->setWordScanType(0);
  EXPECT_EQ(tab1()->WordScanType(), 0);
  EXPECT_TRUE(checkedOptions().isEmpty());
  tab1()->setWordScanType(2);
  // An out-of-range 9 also clears all buttons rather than keeping the earlier 2.
  tab1()->setWordScanType(9);
  EXPECT_EQ(tab1()->WordScanType(), 0);
  EXPECT_TRUE(checkedOptions().isEmpty());
  // The user can choose again after a clear.
  QTest::mouseClick(tab1()->optSearch(1), Qt::LeftButton);
  EXPECT_EQ(tab1()->WordScanType(), 2);

  // Date filter 0 leaves both date options unchecked.
  tab2()->setDateFilterType(0);
  EXPECT_EQ(tab2()->DateFilterType(), 0);
  EXPECT_FALSE(tab2()->optUseDate(0)->isChecked() || tab2()->optUseDate(1)->isChecked());
  tab2()->setDateFilterType(2);
  EXPECT_EQ(tab2()->DateFilterType(), 2);
  tab2()->setDateFilterType(1);
  EXPECT_EQ(tab2()->DateFilterType(), 1);
  // Filter 1 checks optUseDate(0), so the second option is off.
  EXPECT_FALSE(tab2()->optUseDate(1)->isChecked());
}

TEST_F(QuickSearchTest, TheCheckListNeverTicksItemsAndReadsGreyAsUnticked) {
  make();
  General& options = *tab2();
  // Box 13 is disabled, so ticking type 14 has no effect.
  options.Checked(14, true);
  EXPECT_FALSE(options.IsChecked(14));
  EXPECT_FALSE(options.incView()->incView()->chkInclude(13)->isChecked());
  // A partially checked box reads as unticked; Checked(6, true) then sets box 5 fully.
  options.incView()->incView()->chkInclude(5)->setCheckState(Qt::PartiallyChecked);
  EXPECT_FALSE(options.IsChecked(6));
  options.Checked(6, true);
  EXPECT_TRUE(options.IsChecked(6));
  options.Checked(6, false);
  EXPECT_FALSE(options.IsChecked(6));
  // No box outside 1 to 35.
  for (int type : {0, -1, 36, 1000}) {
    // Types outside 1 to 35 are ignored and never read as ticked; the defaults are left unchanged.
    options.Checked(type, true);
    EXPECT_FALSE(options.IsChecked(type)) << type;
  }
  EXPECT_EQ(tickedTypes(options), QList<int>({2, 4, 11}));
}

TEST(QuickSearchScroll, TheScrollBarsNumbersFollowTheFrame) {
  struct Case {
    double list, frame;
    bool visible;
    int maximum, small, large;
  };
  // Values in twips, with a list of 35 boxes of 285: the maximum is list minus frame (9975 - 3600
  // = 6375), the small change is one box, the large change is frame minus one box (3600 - 285 =
  // 3315); a frame at least as tall as the list hides the bar and gives zeros; a frame shorter
  // than one box gives a large change of 0.
  const Case cases[] = {{9975, 3600, true, 6375, 285, 3315},
                        {9975, 9974, true, 1, 285, 9689},
                        {9975, 9975, false, 0, 0, 0},
                        {9975, 12000, false, 0, 0, 0},
                        {9975, 200, true, 9775, 285, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    const IncludesScroll scroll = IncludesScrollBar(c.list, c.frame);
    EXPECT_EQ(scroll.Visible, c.visible);
    EXPECT_EQ(scroll.Maximum, c.maximum);
    EXPECT_EQ(scroll.SmallChange, c.small);
    EXPECT_EQ(scroll.LargeChange, c.large);
  }
}

TEST_F(QuickSearchTest, TheCheckListScrollsInTwipsAndStartsAgainAtEveryResize) {
  make();
  panel->tabView()->setCurrentIndex(1);
  Includes* frame = tab2()->incView();
  IncPal* list = frame->incView();
  const int box = list->BoxHeight();
  const int edges = frame->height() - frame->contentsRect().height();
  // The contents area is made twelve and two thirds boxes high, so the list of 35 boxes overflows
  // and the bar shows.
  frame->resize(frame->width(), 12 * box + box * 2 / 3 + edges);  // twelve and two thirds boxes

  QScrollBar* bar = frame->vsbView();
  ASSERT_TRUE(bar->isVisible());
  // 15 twips per pixel, the factor the scroll numbers are checked against.
  const int frameTwips = frame->contentsRect().height() * 15;
  const int boxTwips = box * 15;
  EXPECT_EQ(bar->maximum(), 35 * boxTwips - frameTwips);
  EXPECT_EQ(bar->singleStep(), boxTwips);
  EXPECT_EQ(bar->pageStep(), frameTwips - boxTwips);
  // The list narrows by the bar's width while the bar is visible.
  EXPECT_EQ(list->width(), frame->contentsRect().width() - bar->width());

  // The bar value is in twips: two boxes of twips moves the list up two box heights, putting box 2
  // at the top of the contents.
  bar->setValue(2 * boxTwips);  // the third box at the top
  EXPECT_EQ(list->y(), -2 * box);
  EXPECT_EQ(list->chkInclude(2)->mapTo(frame, QPoint(0, 0)).y(), frame->contentsRect().top());

  // Any resize, even of the width alone, returns the scroll to the top.
  frame->resize(frame->width() + 10, frame->height());
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(list->y(), 0);

  // A box that takes the focus is scrolled into view.
  list->chkInclude(30)->setFocus();
  EXPECT_GT(bar->value(), 0);
  const int top = list->chkInclude(30)->mapTo(frame, QPoint(0, 0)).y();
  EXPECT_GE(top, frame->contentsRect().top());
  EXPECT_LE(top + box, frame->contentsRect().bottom() + 1);

  // A frame taller than the list needs no bar.
  frame->resize(frame->width(), 36 * box + edges);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(list->y(), 0);
  EXPECT_EQ(list->width(), frame->contentsRect().width());
}

TEST(QuickSearchLayout, TheTabsFollowTheirLayoutRules) {
  // Rows stack down the width of 5000: the two date rows of 300 with labels 2000 wide, four
  // options of 285 from 600 (600 + 4 × 285 = 1740), the words label at 1740, the words box at
  // 2025, and the button at 2310 aligned right (5000 - 1215 = 3785).
  const SearchTabGeometry search = SearchTabLayout(5000, 300, 285, 285, 285, QSize(1215, 285));
  EXPECT_EQ(search.FromLabel, QRect(0, 0, 2000, 300));
  EXPECT_EQ(search.FromPicker, QRect(2000, 0, 3000, 300));
  EXPECT_EQ(search.ToLabel, QRect(0, 300, 2000, 300));
  EXPECT_EQ(search.ToPicker, QRect(2000, 300, 3000, 300));
  EXPECT_EQ(search.Options[0], QRect(0, 600, 5000, 285));
  EXPECT_EQ(search.Options[3], QRect(0, 1455, 5000, 285));
  EXPECT_EQ(search.WordsLabel, QRect(0, 1740, 5000, 285));
  EXPECT_EQ(search.WordsBox, QRect(0, 2025, 5000, 285));
  EXPECT_EQ(search.SearchButton, QRect(3785, 2310, 1215, 285));
  // The label width is taken to the nearest whole number, an exact half to the even one.
  EXPECT_EQ(SearchTabLayout(5005, 1, 1, 1, 1, QSize()).FromLabel.width(), 2002);
  EXPECT_EQ(SearchTabLayout(5015, 1, 1, 1, 1, QSize()).FromLabel.width(), 2006);

  const OptionsTabGeometry options =
      OptionsTabLayout(4000, 6000, 285, 300, 600, 285, 285, 255, QSize(1215, 285));
  EXPECT_EQ(options.Options[1], QRect(0, 285, 4000, 285));
  EXPECT_EQ(options.MaxLabel, QRect(0, 570, 3400, 300));
  EXPECT_EQ(options.MaxBox, QRect(3400, 570, 600, 300));
  EXPECT_EQ(options.WordsLabel, QRect(0, 870, 4000, 285));
  EXPECT_EQ(options.WordsBox, QRect(0, 1155, 4000, 285));
  EXPECT_EQ(options.IncludesLabel, QRect(0, 1440, 4000, 255));
  EXPECT_EQ(options.Includes, QRect(0, 1695, 4000, 6000 - 1695 - 285));
  EXPECT_EQ(options.SearchButton, QRect(2785, 5715, 1215, 285));
  // Too low for the list: its height cannot be applied.
  EXPECT_EQ(OptionsTabLayout(4000, 1500, 285, 300, 600, 285, 285, 255, QSize(1215, 285))
                .Includes.height(),
            -1);
}

TEST_F(QuickSearchTest, FocusMovesInTheOrderOfEachTab) {
  make();
  // Records the focused widget at the start and after each Tab press, so the list holds steps + 1
  // widgets.
  const auto walk = [](QWidget* first, int steps) {
    first->setFocus();
    QList<QWidget*> seen{QApplication::focusWidget()};
    for (int i = 0; i < steps; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget();
    }
    return seen;
  };
  Search& search = *tab1();
  // The Search tab's focus order begins at the button, then goes through the words, both dates and
  // the first option.
  EXPECT_EQ(walk(search.cmdSearch(), 4),
            QList<QWidget*>({search.cmdSearch(), search.txtSearch(), search.dtpFrom(),
                             search.dtpTo(), search.optSearch(0)}));

  panel->tabView()->setCurrentIndex(1);
  General& options = *tab2();
  IncPal* list = options.incView()->incView();
  QList<QWidget*> expected{options.optUseDate(0), options.txtMax()};
  // Box 13 is disabled, so Tab skips it.
  for (int index = 0; index < 35; ++index)
    if (index != 13) expected << list->chkInclude(index);
  expected << options.txtSearch() << options.cmdSearch();
  EXPECT_EQ(walk(options.optUseDate(0), int(expected.size()) - 1), expected);
}

TEST_F(QuickSearchTest, F1OpensTheHelpPageOfTheSelectedTab) {
  make();
  tab1()->txtSearch()->setFocus();
  QTest::keyClick(tab1()->txtSearch(), Qt::Key_F1);
  // F1 pressed in a child widget opens help at the page of the current tab's context id.
  auto& help = shell.context.help();
  ASSERT_NE(help.window(), nullptr);
  EXPECT_TRUE(help.window()->isVisible());
  EXPECT_EQ(help.browser()->source(), help.PageOf(10020));
  panel->tabView()->setCurrentIndex(1);
  tab2()->txtMax()->setFocus();
  QTest::keyClick(tab2()->txtMax(), Qt::Key_F1);
  EXPECT_EQ(help.browser()->source(), help.PageOf(10030));
  // Closes the help windows so none is left open after the test.
  help.CloseAll();
}

// ---- in the main window ----

namespace {

// A dock behind another tab is moved out of sight, not hidden.
bool inFront(QWidget* dock) { return dock->isVisible() && !dock->visibleRegion().isEmpty(); }

using vorlane::test::screenshotFolder;

}  // namespace

TEST_F(QuickSearchTest, TheMainWindowDocksTheQuickSearchBesideTheConsole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A database in a temporary folder, so the main window and the search have data to load.
  IOManager& io = shell.context.CreateIOManager();
  ASSERT_TRUE(io.CheckDatabase(dir.filePath("quick.vl3")));
  io.LoadData();
  // The invoice query is answered with six invoices, numbers 1 and 4 for Bob and the rest for Ann.
  shell.linkServer.queueResponse(kordocs::rtINV, classictest::invoices(6, {1, 4}),
                                 "InvoiceQueryRq");
  frmMain window(shell.context, new SearchConsole(shell.context));
  Console* quick = DockQuickSearch(shell.context, window);
  window.resize(1200, 760);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Gives the window time to paint before it is grabbed.
  QTest::qWait(50);
  window.grab().save(screenshotFolder() + "/QuickSearch-console-in-front.png");

  QDockWidget* console = window.consoleDock();
  auto* dock = qobject_cast<QDockWidget*>(quick->parentWidget());
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->windowTitle(), "Quick Search");
  EXPECT_EQ(window.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
  EXPECT_EQ(window.tabifiedDockWidgets(console), QList<QDockWidget*>({dock}));
  EXPECT_TRUE(inFront(console));
  // The quick search is tabified behind the console, so it is moved out of sight rather than
  // hidden.
  EXPECT_FALSE(inFront(dock));
  EXPECT_EQ(quick->ImageList().keys().size(), 2);
  EXPECT_TRUE(quick->ImageList().contains("normal"));
  EXPECT_TRUE(quick->ImageList().contains("blink"));

  dock->raise();
  ASSERT_EVENTUALLY(inFront(dock));
  EXPECT_FALSE(inFront(console));
  quick->optView()->Checked(kordocs::rtBILL, false);
  quick->optView()->Checked(kordocs::rtCHK, false);
  quick->schView()->setFromDate(QDate(2000, 1, 1));
  // Only invoices 1 and 4 name Bob, so two rows are expected in the results list.
  quick->schView()->setSearchWords("Bob");
  quick->schView()->cmdSearch()->click();
  const QList<QMdiSubWindow*> children = window.mdiArea()->subWindowList();
  ASSERT_EQ(children.size(), 1);
  auto* results = qobject_cast<frmResults*>(children[0]->widget());
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->ImageList().contains("blink"));
  // SearchDone arranged the children: one window tiled fills the area.
  EXPECT_EQ(children[0]->geometry(), window.mdiArea()->viewport()->rect());
  ASSERT_EVENTUALLY_EQ_WITHIN(results->ListModel(0)->RowCount(), 2, 30000);
  ASSERT_EVENTUALLY(!results->busyView()->isVisible());
  window.grab().save(screenshotFolder() + "/QuickSearch-search.png");
  quick->tabView()->setCurrentIndex(1);
  QTest::qWait(50);
  window.grab().save(screenshotFolder() + "/QuickSearch-options.png");

  // The toolbar hides and shows both tabs; the one in front stays in front.
  window.setConsoleVisible(false);
  EXPECT_TRUE(console->isHidden());
  EXPECT_TRUE(dock->isHidden());
  window.setConsoleVisible(true);
  ASSERT_EVENTUALLY(inFront(dock));
  EXPECT_FALSE(inFront(console));
  EXPECT_EQ(window.tabifiedDockWidgets(console), QList<QDockWidget*>({dock}));
}
