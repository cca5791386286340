/*
 * Checks the phonetic key builder against keys rebuilt by a local packing helper, then checks
 * ToolBox::SoundsLike on pairs of source and find strings. The key test pins the bit layout, so
 * any change to digit width or field order shows up here. The SoundsLike cases show that the
 * answer is a word taken from the source as written there, that spellings sharing a key match, and
 * that anything else gives an empty string.
 */
#include "korcom01/ToolBox.h"
#include "suite/toolbox/PhoneticKey.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using korcom01::ToolBox;
using korcom01::detail::phoneticKey;

namespace {

// Builds an expected key: each digit takes three bits, the digits sit above bit 8, the
// first-letter number fills bits 3 to 7 and the syllable count bits 0 to 2. For Smith, key(19, {5,
// 3}, 0) packs 5 then 3 into 43, shifts it to 11008 and adds 19 << 3 = 152, giving 11160.
quint32 key(int first, std::initializer_list<int> digits, int syllables) {
  quint32 packed = 0;
  for (int d : digits) packed = (packed << 3) | quint32(d);
  return (packed << 8) | quint32(first << 3) | quint32(syllables);
}

}  // namespace

TEST(PhoneticKey, ExampleWords) {
  struct Case {
    QString word;
    quint32 expected;
  };
  const std::vector<Case> cases = {
      {"Smith", key(19, {5, 3}, 0)},
      {"Smyth", key(19, {5, 3}, 0)},
      {"smith", key(19, {5, 3}, 0)},
      {"Robert", key(18, {1, 6, 3}, 1)},
      {"Rupert", key(18, {1, 6, 3}, 1)},
      {"Catherine", key(3, {3, 6, 5}, 2)},
      {"Kathryn", key(11, {3, 6, 5}, 1)},
      {"apple", key(1, {1, 4}, 0)},
      {"Apple", key(1, {1, 4}, 0)},
      {"Stone", key(19, {3, 5}, 0)},
      {"Stones", key(19, {3, 5, 2}, 1)},
      {"Lee", key(12, {}, 0)},
      {"Leigh", key(12, {2}, 0)},
      {"AA", key(1, {}, 0)},
      {"Aa", key(1, {}, 0)},
      // Only the last eight digits survive; the syllables are capped at 3.
      {"abcdefghijklmnopqrstuvwxyz", key(1, {5, 1, 2, 6, 2, 3, 1, 2}, 3)},
      {"123", 0},
      {"", 0},
      // Leading non-letters are skipped; the key starts at the first letter.
      {"#1Smith", key(19, {5, 3}, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(phoneticKey(c.word), c.expected) << c.word.toStdString();
  }
}

// Punctuation around words in either string is ignored, and when the find string holds several
// words the earliest matching word of the source wins, whichever find word it matched.
TEST(SoundsLike, FindsTheFirstSourceWordThatSoundsLikeAFindWord) {
  const ToolBox tb;
  struct Case {
    QString source, find, expected;
  };
  const std::vector<Case> cases = {
      {"Smyth", "Smith", "Smyth"},
      {"Rupert", "Robert", "Rupert"},
      {"Kathryn", "Catherine", ""},
      {"Stones", "Stone", ""},
      {"Leigh", "Lee", ""},
      {"", "Smith", ""},
      {"Smith", "", ""},
      {"Mr. Smyth-Jones", "smith", "Smyth"},
      {"Jones Smyth", "Smith, Jones", "Jones"},  // Source order decides
      {"Invoice 123 paid", "123", ""},
      {"Big APPLE pie", "(apple)", "APPLE"},
      {"x,Smyth", "[Smith]", "Smyth"},
      {"Müller", "ller", "ller"},  // non-ASCII letters split Source words
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tb.SoundsLike(c.source, c.find), c.expected)
        << c.source.toStdString() << " / " << c.find.toStdString();
  }
}
