#include "platform/text/CaseFold.h"

#include <gtest/gtest.h>

using namespace platform::text;

namespace {

int sign(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

}  // namespace

// Simple folding, one character for one: the same names whatever their letter case, and "ß" is
// not "ss". The UTF-8 comparison (the database's) agrees with the one on QString (the model's).
TEST(CaseFold, OneNotionOfTheSameName) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  const Case cases[] = {
      {"Invoice", "INVOICE", 0},
      {"ärger", "ÄRGER", 0},
      {"Ωμέγα", "ΩΜΈΓΑ", 0},
      {"Maße", "Masse", 1},          // ß (U+00DF) sorts after s
      {"Maße", "MASSE", 1},
      {"straße", "STRAẞE", 0},       // capital sharp s folds to ß
      {"a", "B", -1},                // NOCASE's order for ASCII letters
      {"_", "a", -1},
      {"Z", "_", 1},
      {"ab", "a", 1},
      {"", "", 0},
      {"😀x", "😀X", 0},            // outside the basic plane
      {"\xef\xbf\xbf", "😀", -1},   // U+FFFF before U+1F600: code point order
  };
  for (const Case& c : cases) {
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    EXPECT_EQ(sign(compareFolded(a, b)), c.order) << c.a << " " << c.b;
    EXPECT_EQ(sign(compareFolded(b, a)), -c.order) << c.a << " " << c.b;
    EXPECT_EQ(sign(compareFoldedUtf8(QByteArray(c.a), QByteArray(c.b))), c.order) << c.a << " " << c.b;
    EXPECT_EQ(foldCase(a) == foldCase(b), c.order == 0) << c.a << " " << c.b;
  }
  EXPECT_EQ(foldCase(u"ÄrGer ẞ"), QString::fromUtf8("ärger ß"));
  // Bytes that are not UTF-8 stand apart from every character and from each other.
  EXPECT_NE(compareFoldedUtf8("\xff", "\xfe"), 0);
  EXPECT_GT(compareFoldedUtf8("\xc3", "\xf4\x8f\xbf\xbf"), 0);
  EXPECT_EQ(compareFoldedUtf8("a\x80", "A\x80"), 0);
}
