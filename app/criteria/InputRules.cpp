/*
 * Pure functions behind the value inputs. A key press is first reduced to a code by
 * TypedCharacter, then judged by FilterRangeKey or ListLineKey. The number-text helpers write
 * values back as text, and the layout helpers round twips with halves going to even.
 */
#include "app/criteria/InputRules.h"

#include "app/model/CompareData.h"
#include "app/model/Text.h"
#include "app/shell/ShellUtilities.h"
#include "korcom01/Enums.h"
#include "platform/widgets/Twips.h"

#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace vorlane {

using platform::widgets::roundHalfEven;

int TypedCharacter(const QKeyEvent& Event) {
  switch (Event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    // Shift+Tab gives 0, so moving the focus backwards is never filtered.
    case Qt::Key_Tab: return Event.modifiers() & Qt::ShiftModifier ? 0 : 9;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Backtab: return 0;
    default: break;
  }
  const QString text = Event.text();
  // Control characters and DEL count as no character; of a text with several characters, only the
  // first is judged.
  if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) return 0;
  return text.at(0).unicode();
}

bool FilterRangeKey(const QString& Text, int KeyAscii) {
  switch (KeyAscii) {
    case 46: return !Text.contains(u'.');
    // For example, Text "1," refuses another ",", while "1,0" accepts it; a Text of only spaces
    // counts as blank.
    case 44: return !Text.trimmed().isEmpty() && !Text.endsWith(u',');
    case 45: return Text.trimmed().isEmpty();
    default: return false;
  }
}

LineKey ListLineKey(int TypeOfData, const QString& Text, int KeyAscii, bool LastLine) {
  // Ending keys act only on a non-empty last line; anywhere else they are dropped.
  const bool canEnd = !Text.isEmpty() && LastLine;
  if (TypeOfData == korcom01::tctNUMBER) {
    if (IsDigitKey(KeyAscii)) return LineKey::Pass;
    switch (KeyAscii) {
      case 46:
        if (!Text.contains(u'.')) return LineKey::Pass;
        break;
      case 45:
        if (Text.isEmpty()) return LineKey::Pass;
        break;
      case 44:
        // A comma is taken only right after a digit: on "12" it pads and passes, on "12." or "-"
        // it is dropped.
        if (!Text.isEmpty() && Text.back() >= u'0' && Text.back() <= u'9') return LineKey::PadThenPass;
        break;
      default: break;
    }
    const bool ending = KeyAscii == 9 || KeyAscii == 32 || KeyAscii == 13;
    return ending && canEnd ? LineKey::EndValue : LineKey::Drop;
  }
  // Codes outside 9 to 59, such as Backspace (8) and letters, pass at once; digits fall through to
  // the default and pass as well.
  if (KeyAscii < 9 || KeyAscii > 59) return LineKey::Pass;
  switch (KeyAscii) {
    case 9:
    case 13:
    case 32:
    case 44:
    case 46:
    case 58:
    case 59: return canEnd ? LineKey::EndValue : LineKey::Drop;
    default: return LineKey::Pass;
  }
}

QString PadThousandsGroup(const QString& Text) {
  const qsizetype comma = Text.lastIndexOf(u',');
  if (comma < 0) return Text;
  // The group after the last comma is read as a number and rounded: for "1,5" that is 5, written
  // "005", giving "1,005"; a negative group keeps its "-" in front of the padded digits.
  const double group = std::round(LeadingNumber(Text.mid(comma + 1)));
  QString digits = PlainNumberText(std::fabs(group));
  if (digits.size() < 3) digits = QString(3 - digits.size(), u'0') + digits;
  return Text.left(comma + 1) + (group < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString PlainNumberText(double Value) {
  // The comparison also holds for -0, so the text is never "-0".
  if (Value == 0) return QStringLiteral("0");  // -0 as well
  // The shortest digits that round-trip, in fixed form: 2.5 gives "2.5" and 1000 gives "1000".
  return QString::number(Value, 'f', QLocale::FloatingPointShortest);
}

QString ValueText(const QVariant& Value) {
  switch (Value.typeId()) {
    case QMetaType::Double:
    // Only doubles and floats use the plain form; every other type uses toString.
    case QMetaType::Float: return PlainNumberText(Value.toDouble());
    default: return Value.toString();
  }
}

bool HoldsValue(int TypeOfData, const QString& Text) {
  // The type is normalized first, and only the number kind asks for a leading number.
  if (CompareData::NormalType(TypeOfData) == korcom01::tctNUMBER) return HoldsLeadingNumber(Text);
  return !Text.isEmpty();
}

QString ListValueText(const CompareData& Data) {
  // An empty stored text decides before the value's type does, so a number that holds nothing
  // shows as "".
  if (Data.TextValue().isEmpty()) return QString();
  return ValueText(Data.Value());
}

RangeWidths RangeBoxWidths(double InnerWidth, double LabelWidth) {
  // For example, a total of 2000 gives 1000/1000. A total of 2003 gives roundHalfEven(1001.5) =
  // 1002, then 1001; a total of 2001 gives 1000, then 1001.
  const int total = roundHalfEven(InnerWidth - LabelWidth);
  const int from = roundHalfEven(total / 2.0);
  return {from, total - from};
}

ScrollSettings ListScrollSettings(double PaletteHeight, double ViewHeight, double LineHeight) {
  // When the palette fits, the settings stay at their defaults, with Needed false.
  if (PaletteHeight <= ViewHeight) return {};
  const double range = PaletteHeight - ViewHeight;
  ScrollSettings settings;
  settings.Needed = true;
  settings.Maximum = roundHalfEven(range);
  // A palette 1200 high in a view 1000 high with 315-high lines has a range of 200, so SmallChange
  // is 1 and LargeChange is 200.
  if (LineHeight >= range) {
    settings.SmallChange = 1;
    settings.LargeChange = roundHalfEven(range);
  } else {
    // A palette 3000 high in a view 1000 high with 315-high lines gives Maximum 2000, SmallChange
    // 315 and LargeChange 685.
    settings.SmallChange = roundHalfEven(LineHeight);
    settings.LargeChange = roundHalfEven(ViewHeight - LineHeight);
  }
  return settings;
}

int ScrollTopForLine(double LineHeight, int Index, double ViewHeight) {
  return std::max(0, roundHalfEven(LineHeight * (Index + 1) - ViewHeight));
}

}  // namespace vorlane
