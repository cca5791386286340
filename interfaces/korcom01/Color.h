#pragma once

#include <QString>
#include <QtGlobal>

namespace korcom01 {

// One colour in several notations. Red, green and blue are the three low bytes of Value; Hex is
// the six upper-case hexadecimal characters RRGGBB (empty until a colour part is set).
class Color {
 public:
  QString Hex() const { return mHex; }
  // Fitted to six characters and upper-cased; characters that are no hexadecimal digit count 0.
  void setHex(const QString& hex);

  // Setters take the absolute value capped at 255.
  qint16 Red() const { return part(0); }
  void setRed(qint16 red) { setPart(0, red); }
  qint16 Green() const { return part(8); }
  void setGreen(qint16 green) { setPart(8, green); }
  qint16 Blue() const { return part(16); }
  void setBlue(qint16 blue) { setPart(16, blue); }

  quint32 Value() const { return mValue; }
  void setValue(quint32 value);

  QString Name() const { return mName; }
  // Also derives DisplayName ("light_sky_blue" -> "Light Sky Blue") and HTMLName ("lightskyblue").
  void setName(const QString& name);
  QString DisplayName() const { return mDisplayName; }
  QString HTMLName() const { return mHTMLName; }

  qint32 Index() const { return mIndex; }
  void setIndex(qint32 index) { mIndex = index; }
  qint32 ID() const { return mID; }
  void setID(qint32 id) { mID = id; }
  QString Tag() const { return mTag; }
  void setTag(const QString& tag) { mTag = tag; }

  QString KeyString() const;   // Hex followed by Index fitted to three characters
  QString RTFString() const;   // \red255\green0\blue0;
  QString OLEString() const;   // &H followed by Hex
  QString HTMLString() const;  // # followed by Hex

 private:
  qint16 part(int shift) const { return qint16((mValue >> shift) & 0xFFu); }
  void setPart(int shift, qint16 value);
  void rebuildHex();

  QString mName;
  QString mHex;
  QString mDisplayName;
  QString mHTMLName;
  quint32 mValue = 0;
  qint32 mIndex = -1;
  qint32 mID = -1;
  QString mTag;
};

}  // namespace korcom01
