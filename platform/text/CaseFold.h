#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The program's one notion of "the same name, letter case aside": every character is folded by
// Unicode's simple case folding, one character for one ("Ä" and "ä" are the same name, "ß" and
// "ss" are not, nor are "Maße" and "Masse"). The keys of the model's collections, the database's
// comparison of text and the save's question about a name already taken all use it, so that two
// names are either the same everywhere or different everywhere.
namespace platform::text {

// The text with every character folded.
QString foldCase(QStringView text);

// Orders two texts by their folded characters (code point order); 0 when they are the same name.
// For ASCII letters this is the order of SQLite's NOCASE.
int compareFolded(QStringView a, QStringView b);
// The same for UTF-8 text; a byte that is not part of valid UTF-8 stands for itself, apart from
// every character.
int compareFoldedUtf8(QByteArrayView a, QByteArrayView b);

}  // namespace platform::text
