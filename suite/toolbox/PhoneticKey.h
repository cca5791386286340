#pragma once

#include <QChar>
#include <QStringView>

namespace korcom01::detail {

// Only the 52 ASCII letters count as letters.
bool isLetter(QChar c);
// Characters that split the words of a sounds-like search text.
bool isWordSeparator(QChar c);

// 32-bit sounding key of one word: the last eight consonant digits (3 bits each) in bits 8 up,
// the alphabet index of the first letter in bits 3 to 7, the syllable count (0 to 3) in bits 0 to 2.
quint32 phoneticKey(QStringView word);

}  // namespace korcom01::detail
