/*
 * Turns one word into a 32-bit sounds-like key, and gives the ASCII-only letter and separator
 * tests that ToolBox uses to cut text into words. Case is ignored, and all vowels count alike, so
 * words that differ only in case or in which vowels they use share a key.
 */
#include "suite/toolbox/PhoneticKey.h"

#include <algorithm>

namespace korcom01::detail {

namespace {

enum Kind { kOther = 0, kVowel = 1, kConsonant = 2 };

char16_t upper(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') ? char16_t(u - (u'a' - u'A')) : u;
}

// A to Z give 1 to 26, which fits the five bits the key keeps for this index; any other character
// gives 0.
int letterIndex(QChar c) { return isLetter(c) ? upper(c) - u'A' + 1 : 0; }

Kind kind(QChar c) {
  if (!isLetter(c)) return kOther;
  switch (upper(c)) {
    case u'A': case u'E': case u'I': case u'O': case u'U': case u'Y':
      return kVowel;
    default:
      return kConsonant;
  }
}

int consonantDigit(QChar c) {
  switch (upper(c)) {
    case u'B': case u'F': case u'P': case u'V':
      return 1;
    case u'C': case u'G': case u'J': case u'K': case u'Q': case u'S': case u'X': case u'Z':
      return 2;
    case u'D': case u'T':
      return 3;
    case u'L':
      return 4;
    case u'M': case u'N':
      return 5;
    case u'R':
      return 6;
    default:
      return 0;
  }
}

}  // namespace

bool isLetter(QChar c) {
  const char16_t u = upper(c);
  return u >= u'A' && u <= u'Z';
}

bool isWordSeparator(QChar c) {
  switch (c.unicode()) {
    case u' ': case u'(': case u')': case u',': case u'-': case u':': case u';':
    case u'[': case u']': case u'{': case u'}':
      return true;
    default:
      return false;
  }
}

// Non-ASCII characters are neither letters nor consonants, so the key is the same whatever
// single-byte encoding the text would have had.
quint32 phoneticKey(QStringView word) {
  quint32 digits = 0;
  int first = 0;
  int run = 0;
  int syllables = 0;
  int last = 0;  // the last consonant digit, or the character that set first
  Kind prevKind = kOther;
  Kind firstKind = kOther;
  const qsizetype n = word.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = word[i];
    if (first == 0) {
      first = letterIndex(c);
      last = c.unicode();
      prevKind = firstKind = kind(c);
    } else if (const int d = consonantDigit(c); d != 0 && d != last) {
      last = d;
      digits = (digits << 3) | quint32(d);
    }
    if (last == c.unicode()) continue;
    const Kind k = kind(c);
    if (k == kOther) continue;
    if (prevKind == kOther) {
      prevKind = k;
    } else if (k != prevKind) {
      const bool finalE = i == n - 1 && upper(c) == u'E';
      if (!finalE) {
        ++run;
        // Trace for BANANA: the alternations run A, N, A, N, A, and a syllable is counted at the
        // third and the fifth. Only one 5 is kept, so the key is (5<<8)|(2<<3)|2 = 1298.
        if (run >= 2 && k != firstKind) {
          ++syllables;
          run = 0;
        }
        prevKind = k;
      }
    }
  }
  syllables = std::min(syllables, 3);
  return (digits << 8) | quint32(first << 3) | quint32(syllables);
}

}  // namespace korcom01::detail
