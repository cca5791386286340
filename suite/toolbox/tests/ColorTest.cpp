/*
 * Checks Color's views of one value. Red sits in the low byte, then green, then blue, and the top
 * byte is left alone. The tests cover the hex, RTF, OLE and HTML notations, the key string, and
 * names turned into display and HTML forms.
 */
#include "korcom01/Color.h"

#include <gtest/gtest.h>

#include <vector>

using korcom01::Color;

TEST(Color, NewObject) {
  const Color c;
  EXPECT_EQ(c.Hex(), "");
  EXPECT_EQ(c.Value(), 0u);
  EXPECT_EQ(c.Index(), -1);
  EXPECT_EQ(c.ID(), -1);
  EXPECT_EQ(c.KeyString(), "0-1");
  EXPECT_EQ(c.RTFString(), "\\red0\\green0\\blue0;");
}

TEST(Color, HexSetsTheColourParts) {
  struct Case {
    QString hex, stored;
    int red, green, blue;
  };
  // Hex is padded on the left to six characters, cut to the first six, and uppercased. Each
  // character that is not a hex digit counts as 0 in its part but stays in the stored text, so
  // "G1" reads as 1.
  const std::vector<Case> cases = {
      {"ff", "0000FF", 0, 0, 255},
      {"1234567", "123456", 0x12, 0x34, 0x56},
      {"ff8000", "FF8000", 255, 128, 0},
      {"zz10G1", "ZZ10G1", 0, 16, 1},  // no hexadecimal digit counts 0 and is kept
      {"", "000000", 0, 0, 0},
  };
  for (const Case& c : cases) {
    Color color;
    color.setHex(c.hex);
    EXPECT_EQ(color.Hex(), c.stored) << c.hex.toStdString();
    EXPECT_EQ(color.Red(), c.red) << c.hex.toStdString();
    EXPECT_EQ(color.Green(), c.green) << c.hex.toStdString();
    EXPECT_EQ(color.Blue(), c.blue) << c.hex.toStdString();
  }
}

TEST(Color, HexKeepsTheTopByte) {
  Color c;
  c.setValue(0x7F000000u);
  c.setHex("010203");
  EXPECT_EQ(c.Value(), 0x7F030201u);
}

TEST(Color, PartSettersWidenThenClamp) {
  struct Case {
    qint16 value;
    int stored;
  };
  // The qint16 is widened before its sign is dropped, so -32768 becomes 32768 and is clamped to
  // 255, while -20 gives 20.
  const std::vector<Case> cases = {
      {-300, 255}, {-20, 20}, {300, 255}, {255, 255}, {0, 0}, {-32768, 255}, {32767, 255},
  };
  for (const Case& c : cases) {
    Color color;
    color.setRed(c.value);
    color.setGreen(c.value);
    color.setBlue(c.value);
    EXPECT_EQ(color.Red(), c.stored) << c.value;
    EXPECT_EQ(color.Green(), c.stored) << c.value;
    EXPECT_EQ(color.Blue(), c.stored) << c.value;
  }
}

TEST(Color, ByteOrderOfValue) {
  Color c;
  // The byte order here is reversed from CodedNumber: the low byte is red, and the hex string
  // lists red first.
  c.setValue(0x01020304u);
  EXPECT_EQ(c.Red(), 4);
  EXPECT_EQ(c.Green(), 3);
  EXPECT_EQ(c.Blue(), 2);
  EXPECT_EQ(c.Hex(), "040302");
  EXPECT_EQ(c.Value(), 0x01020304u);
  c.setRed(5);
  EXPECT_EQ(c.Value(), 0x01020305u);
  EXPECT_EQ(c.Hex(), "050302");
  c.setGreen(0xAB);
  c.setBlue(0xCD);
  EXPECT_EQ(c.Value(), 0x01CDAB05u);
  EXPECT_EQ(c.Hex(), "05ABCD");
}

TEST(Color, NotationStrings) {
  Color c;
  c.setRed(255);
  EXPECT_EQ(c.Hex(), "FF0000");
  EXPECT_EQ(c.RTFString(), "\\red255\\green0\\blue0;");
  EXPECT_EQ(c.OLEString(), "&HFF0000");
  EXPECT_EQ(c.HTMLString(), "#FF0000");

  struct Case {
    int index;
    QString key;
  };
  // The key is Hex plus the index, padded or cut to three characters. So 5 gives "005", -1 gives
  // "-1", and 1234 gives "123". A new object gives "0-1" because its Hex is empty.
  for (const Case& k : std::vector<Case>{{5, "FF0000005"}, {-1, "FF00000-1"}, {1234, "FF0000123"}}) {
    c.setIndex(k.index);
    EXPECT_EQ(c.KeyString(), k.key) << k.index;
  }
}

TEST(Color, NameGivesDisplayAndHTMLNames) {
  struct Case {
    QString name, display, html;
  };
  // In the display name each underscore becomes a space and each word's first letter is raised. In
  // the HTML name underscores are removed and the case is kept as given.
  const std::vector<Case> cases = {
      {"light_sky_blue", "Light Sky Blue", "lightskyblue"},
      {"red", "Red", "red"},
      {"_dark__green", " Dark  Green", "darkgreen"},
      {"navy_Blue_2x", "Navy Blue 2x", "navyBlue2x"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    Color color;
    color.setName(c.name);
    EXPECT_EQ(color.Name(), c.name);
    EXPECT_EQ(color.DisplayName(), c.display) << c.name.toStdString();
    EXPECT_EQ(color.HTMLName(), c.html) << c.name.toStdString();
  }
}

TEST(Color, FreeFieldsAreStoredUnchanged) {
  Color c;
  c.setTag("favourite");
  c.setID(42);
  c.setIndex(7);
  EXPECT_EQ(c.Tag(), "favourite");
  EXPECT_EQ(c.ID(), 42);
  EXPECT_EQ(c.Index(), 7);
}
