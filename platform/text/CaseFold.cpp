/*
 * Implements simple one-to-one Unicode case folding and folded comparisons over UTF-16 and UTF-8.
 * Both comparisons run the same template: it decodes one code point from each side, folds both and
 * compares them, so the two orders agree. A UTF-8 byte that is not part of a valid sequence
 * decodes as 0x110000 plus its value, after every character and distinct from other such bytes.
 */
#include "platform/text/CaseFold.h"

#include <QChar>

namespace platform::text {
namespace {

char32_t fold(char32_t c) {
  // ASCII takes a direct A–Z to a–z shift without asking Qt.
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  return QChar::toCaseFolded(c);
}

// Reads one code point of UTF-16; `at` moves past it.
char32_t next(QStringView text, qsizetype& at) {
  const QChar c = text[at++];
  if (c.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
    return QChar::surrogateToUcs4(c, text[at++]);
  return c.unicode();
}

// Reads one code point of UTF-8; `at` moves past it. A byte that does not begin a valid sequence
// reads as a value above every character.
char32_t next(QByteArrayView text, qsizetype& at) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return ++at, lead;
  // C0, C1 and stray continuation bytes 80–BF get length 0 and count as invalid.
  int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  // An invalid lead, or a sequence cut short by the end, consumes one byte only, so decoding picks
  // up again at the next byte.
  if (length == 0 || at + length > text.size()) return 0x110000u + byte(at++);
  // Keeps the lead's payload bits: for a two-byte lead 0x7F >> 2 = 0x1F, its low five bits.
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0x110000u + byte(at++);
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  // Rejects overlong forms (e.g. C0 80 for U+0000 is already barred by the lead check, E0 80 80
  // here), values above U+10FFFF and surrogates.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0x110000u + byte(at++);
  at += length;
  return code;
}

template <typename Text>
int compare(Text a, Text b) {
  qsizetype i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t x = fold(next(a, i));
    const char32_t y = fold(next(b, j));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text runs out first it sorts before the other: "a" before "ab".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

QString foldCase(QStringView text) {
  QString folded;
  folded.reserve(text.size());
  for (qsizetype at = 0; at < text.size();) {
    const char32_t c = fold(next(text, at));
    // A code point outside the basic plane is written back as a surrogate pair.
    if (QChar::requiresSurrogates(c)) {
      folded += QChar(QChar::highSurrogate(c));
      folded += QChar(QChar::lowSurrogate(c));
    } else {
      folded += QChar(static_cast<char16_t>(c));
    }
  }
  return folded;
}

int compareFolded(QStringView a, QStringView b) { return compare(a, b); }

int compareFoldedUtf8(QByteArrayView a, QByteArrayView b) { return compare(a, b); }

}  // namespace platform::text
