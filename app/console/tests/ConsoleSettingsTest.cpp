/*
 * Tests ConsoleSettings, the typed reader and writer of the "Console" section, against a store
 * named "consolesettings" that every test empties first. Reads must fall back to defaults for
 * missing or malformed text. Writes must use the key names and formats the other panel reads, and
 * a second ConsoleSettings on the same store must see them at once.
 */
#include "app/console/ConsoleSettings.h"
#include "platform/settings/Settings.h"

#include <QFile>

#include <gtest/gtest.h>

using vorlane::ConsoleSettings;

namespace {

class ConsoleSection : public ::testing::Test {
 protected:
  // Without this, values written by one test would carry over into the next, since the store lasts
  // between tests.
  void SetUp() override { store.removeSection(QStringLiteral("Console")); }
  void put(const QString& key, const QString& value) {
    store.setValue(QStringLiteral("Console"), key, value);
  }
  QString stored(const QString& key) const { return store.value(QStringLiteral("Console"), key, QStringLiteral("<none>")); }

  platform::settings::Settings store{QStringLiteral("consolesettings")};
  ConsoleSettings settings{store};
};

TEST_F(ConsoleSection, NothingStoredReadsAsTheDefaults) {
  for (int type = 1; type <= 35; ++type)
    EXPECT_EQ(settings.Include(type), type == 2 || type == 4 || type == 11) << type;
  EXPECT_EQ(settings.FromDate(), QDate::currentDate());
  EXPECT_EQ(settings.ToDate(), QDate::currentDate());
  EXPECT_EQ(settings.DateFilter(), 1);
}

TEST_F(ConsoleSection, OddStoredValuesReadAsTheirDefaults) {
  const struct {
    const char* include5;   // type 5: unticked by default
    const char* include11;  // type 11: ticked by default
    bool ticked5;
    bool ticked11;
  } includes[] = {{"True", "False", true, false},  {"true", "false", true, false},
                  {"TRUE", "fAlSe", true, false},  {" True ", "False\t", true, false},
                  {"maybe", "maybe", false, true}, {"", "", false, true},
                  {"1", "0", false, true},         {"Yes", "No", false, true}};
  // True and False are accepted in any letter case, with surrounding blanks and tabs trimmed.
  // Anything else reads as the type's default, including 1/0, Yes/No and empty text, so type 5
  // stays unticked and type 11 ticked.
  for (const auto& c : includes) {
    put(QStringLiteral("include_5"), QString::fromLatin1(c.include5));
    put(QStringLiteral("include_11"), QString::fromLatin1(c.include11));
    EXPECT_EQ(settings.Include(5), c.ticked5) << c.include5;
    EXPECT_EQ(settings.Include(11), c.ticked11) << c.include11;
  }

  const QDate today = QDate::currentDate();
  const struct {
    const char* text;
    QDate date;
  } dates[] = {{"2004-09-30", QDate(2004, 9, 30)}, {"not a date", today}, {"09/30/2004", today},
               {"30.09.2004", today},               {"2004-02-30", today}, {"", today},
               {"September 30, 2004", today}};
  // Only an ISO yyyy-MM-dd date that exists is accepted. Other formats, the impossible 2004-02-30
  // and empty text all read as today.
  for (const auto& c : dates) {
    put(QStringLiteral("fromdate"), QString::fromLatin1(c.text));
    put(QStringLiteral("todate"), QString::fromLatin1(c.text));
    EXPECT_EQ(settings.FromDate(), c.date) << c.text;
    EXPECT_EQ(settings.ToDate(), c.date) << c.text;
  }

  const struct {
    const char* text;
    int filter;
  } filters[] = {{"2", 2}, {" 2 ", 2}, {"1", 1}, {"0", 0}, {"x", 1}, {"1.5", 1}, {"", 1},
                 {"99999999999", 1}};
  // The filter takes a trimmed integer, and 0 is kept as 0. Text, a fraction, empty text, or a
  // number too large for an int reads as 1.
  for (const auto& c : filters) {
    put(QStringLiteral("datefilter"), QString::fromLatin1(c.text));
    EXPECT_EQ(settings.DateFilter(), c.filter) << c.text;
  }
}

TEST_F(ConsoleSection, WritesTheKeysAsTheOtherPanelReadsThem) {
  ASSERT_TRUE(settings.setInclude(11, false));
  ASSERT_TRUE(settings.setInclude(35, true));
  ASSERT_TRUE(settings.setFromDate(QDate(2004, 1, 5)));
  ASSERT_TRUE(settings.setToDate(QDate(2004, 12, 31)));
  EXPECT_EQ(stored("include_11"), "False");
  EXPECT_EQ(stored("include_35"), "True");
  EXPECT_EQ(stored("fromdate"), "2004-01-05");
  EXPECT_EQ(stored("todate"), "2004-12-31");
  // Writing the dates does not write the filter.
  EXPECT_EQ(stored("datefilter"), "<none>");

  // A new reader on the same store sees every value written above.
  ConsoleSettings again(store);
  EXPECT_FALSE(again.Include(11));
  EXPECT_TRUE(again.Include(35));
  EXPECT_EQ(again.FromDate(), QDate(2004, 1, 5));
  EXPECT_EQ(again.ToDate(), QDate(2004, 12, 31));

  ASSERT_TRUE(settings.setDateFilter(2));
  ASSERT_TRUE(settings.setNumber(QStringLiteral("max"), 5000));
  ASSERT_TRUE(settings.setText(QStringLiteral("search"), QStringLiteral(" two words ")));
  // These writes happened after again was built, yet again sees them, so its reads go to the store
  // each time.
  EXPECT_EQ(again.DateFilter(), 2);
  EXPECT_EQ(again.Number(QStringLiteral("max"), 0), 5000);
  // Text comes back exactly as written, with its blanks kept.
  EXPECT_EQ(again.Text(QStringLiteral("search")), " two words ");
  // A key never written returns the default the caller passes.
  EXPECT_EQ(again.Number(QStringLiteral("wordscan"), 1), 1);
}

}  // namespace
