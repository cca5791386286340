#include "app/model/RuleValues.h"

#include "app/model/Text.h"
#include "korcom01/Enums.h"
#include "korcom01/ToolBox.h"

#include <QStringView>

namespace vorlane {

namespace {

// Characters that end a word for the whole-word test.
bool breaksWords(QChar c) {
  static constexpr QStringView kBreaks = u"!\"'(),-.:;?`{|}~\u00A6\u00B4\u00B8\u00BF";
  return kBreaks.contains(c);
}

// Whether one word of `text` equals `word`. Word-breaking characters count as spaces and runs of
// spaces as one, so the words are the runs of other characters, plus an empty word where the
// text is empty, starts or ends with a space. The word itself is taken as it stands: one that
// holds a space or a breaking character never matches.
bool hasWholeWord(const QString& text, const QString& word, Qt::CaseSensitivity cs) {
  auto isSpace = [](QChar c) { return c == u' ' || breaksWords(c); };
  if (word.isEmpty()) return text.isEmpty() || isSpace(text.front()) || isSpace(text.back());
  const QStringView view(text);
  qsizetype start = 0;
  while (start < view.size()) {
    while (start < view.size() && isSpace(view[start])) ++start;
    qsizetype end = start;
    while (end < view.size() && !isSpace(view[end])) ++end;
    if (end > start && view.mid(start, end - start).compare(word, cs) == 0) return true;
    start = end;
  }
  return false;
}

}  // namespace

RuleValues::RuleValues() {
  mTextCompare.setTypeOfData(128);
  mNumberCompare.setTypeOfData(64);
  mNumberRange.setTypeOfData(64);
  mTextList.setTypeOfData(128);
  mNumberList.setTypeOfData(64);
}

void RuleValues::Clear() {
  mTextCompare.Clear();
  mNumberCompare.Clear();
  mNumberRange.Clear();
  mTextList.Clear();
  mNumberList.Clear();
}

void RuleValues::CopyValues(RuleValues& other, int Direction) {
  mTextCompare.Copy(other.mTextCompare, Direction);
  mNumberCompare.Copy(other.mNumberCompare, Direction);
  mNumberRange.Copy(other.mNumberRange, Direction);
  mTextList.Copy(other.mTextList, Direction);
  mNumberList.Copy(other.mNumberList, Direction);
}

bool RuleValues::ValuesContainData(int Operand, bool textList) const {
  using namespace korcom01;
  switch (Operand) {
    case tcLESSTHAN:
    case tcLESSTHANOREQUAL:
    case tcEQUAL:
    case tcGREATERTHANOREQUAL:
    case tcGREATERTHAN: return mNumberCompare.ContainsData();
    case tcBETWEEN: return mNumberRange.ContainsData();
    case tcCONTAINS:
    case tcSTARTSWITH:
    case tcENDSWITH:
    case tcWHOLEWORD:
    case tcSPELLEDLIKE: return mTextCompare.ContainsData();
    case tcEMPTY: return true;
    case tcISIN: return textList ? mTextList.ContainsData() : mNumberList.ContainsData();
    default: return false;
  }
}

bool RuleValues::PassesNumber(int Operand, double value) {
  using namespace korcom01;
  const double compare = mNumberCompare.NumberValue();
  switch (Operand) {
    case tcLESSTHAN: return value < compare;
    case tcLESSTHANOREQUAL: return value <= compare;
    case tcEQUAL: return value == compare;
    case tcGREATERTHANOREQUAL: return value >= compare;
    case tcGREATERTHAN: return value > compare;
    case tcBETWEEN: return mNumberRange.IsBetween(value);
    case tcISIN: return mNumberList.IsIn(value);
    default: return false;
  }
}

bool RuleValues::PassesText(int Operand, const QString& value, Qt::CaseSensitivity wordCase) const {
  using namespace korcom01;
  switch (Operand) {
    case tcCONTAINS: return value.contains(mTextCompare.Value().toString(), Qt::CaseInsensitive);
    case tcSTARTSWITH: return value.startsWith(mTextCompare.Value().toString(), wordCase);
    case tcENDSWITH: return value.endsWith(mTextCompare.Value().toString(), wordCase);
    case tcWHOLEWORD: return hasWholeWord(value, mTextCompare.Value().toString(), wordCase);
    case tcSPELLEDLIKE:
      return !ToolBox().SoundsLike(value, mTextCompare.Value().toString()).isEmpty();
    case tcEMPTY: return IsBlank(value);
    case tcISIN: return mTextList.IsIn(value);
    default: return false;
  }
}

}  // namespace vorlane
