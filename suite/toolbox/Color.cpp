/*
 * Keeps a colour both as a packed 32-bit value and as six uppercase hex digits, and each setter
 * updates the other form. setHex parses into the low three bytes and keeps the top byte, while
 * setPart and setValue change the value and rebuild the hex. setName derives a display name and an
 * HTML name, and the string methods format the colour for RTF, OLE, HTML and a key.
 */
#include "korcom01/Color.h"

#include <algorithm>
#include <cstdlib>

namespace korcom01 {

namespace {

// Left-pads with "0" to n characters, or keeps the first n.
QString fit(const QString& text, int n) {
  return text.size() < n ? text.rightJustified(n, u'0') : text.left(n);
}

int hexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  return 0;
}

}  // namespace

void Color::setHex(const QString& hex) {
  mHex = fit(hex, 6).toUpper();
  quint32 rgb = 0;
  for (int i = 0; i < 3; ++i) {
    // Pair i fills the byte at shift 8*i, so 112233 gives 0x332211; a character outside 0-9, A-F
    // and a-f counts as 0.
    const int byte = 16 * hexDigitValue(mHex[2 * i]) + hexDigitValue(mHex[2 * i + 1]);
    rgb |= quint32(byte) << (8 * i);
  }
  mValue = (mValue & 0xFF000000u) | rgb;
}

void Color::setPart(int shift, qint16 value) {
  // Negative parts take their magnitude and anything above 255 is capped, so -300 gives 255.
  const int byte = std::min(std::abs(int(value)), 255);
  mValue = (mValue & ~(0xFFu << shift)) | (quint32(byte) << shift);
  rebuildHex();
}

void Color::setValue(quint32 value) {
  mValue = value;
  rebuildHex();
}

void Color::rebuildHex() {
  QString hex;
  for (qint16 byte : {Red(), Green(), Blue()}) hex += fit(QString::number(byte, 16), 2);
  mHex = fit(hex, 6).toUpper();
}

void Color::setName(const QString& name) {
  mName = name;
  mDisplayName.clear();
  mHTMLName.clear();
  bool wordStart = true;
  for (QChar c : name) {
    if (c == u'_') {
      mDisplayName += u' ';
      wordStart = true;
      continue;
    }
    mHTMLName += c;
    const bool lowerAscii = c.unicode() >= u'a' && c.unicode() <= u'z';
    // dark_blue gives the display name Dark Blue and the HTML name darkblue.
    mDisplayName += (wordStart && lowerAscii) ? QChar(c.unicode() - (u'a' - u'A')) : c;
    wordStart = false;
  }
}

// The index is padded to three digits, or cut to its first three.
QString Color::KeyString() const { return mHex + fit(QString::number(mIndex), 3); }

QString Color::RTFString() const {
  return QStringLiteral("\\red%1\\green%2\\blue%3;").arg(Red()).arg(Green()).arg(Blue());
}

QString Color::OLEString() const { return QStringLiteral("&H") + mHex; }

QString Color::HTMLString() const { return u'#' + mHex; }

}  // namespace korcom01
