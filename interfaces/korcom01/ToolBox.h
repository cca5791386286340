#pragma once

#include "korcom01/Enums.h"

#include <QString>

namespace korcom01 {

// Stateless utility object: operator vocabulary and bit tests, sounds-like matching, path,
// file-type and text helpers, and the texts of the library's small enumerations. No member fails:
// unknown codes give the empty text, 0 or False. Every instance answers the same.
class ToolBox {
 public:
  // Bit tests. IsIn answers 1 or 0 (not True/False): 1 when every bit of Compare is set in Value.
  int IsIn(int Value, int Compare) const;
  int BitWiseAdd(int Value1, int Value2) const;
  // Removes the bits of Value2 from Value1 when all of them are set, else returns Value1.
  int BitWiseSubtract(int Value1, int Value2) const;

  // Operator vocabulary (TrueCompare, TrueCompareTypes, TrueCompareResults, CompareConstants).
  int IsNumericTrueCompare(int Code) const;  // True when bit 64 is set, else False
  int IsTextTrueCompare(int Code) const;     // True when bit 128 is set, else False
  QString TrueCompareVerb(int Code) const;   // "Does" with bit 256, else "Is"
  QString TrueCompareString(int Code) const;
  QString TrueCompareTypeString(int Code) const;
  QString TrueCompareResultString(int Code) const;
  QString CompareConstantString(int Code) const;

  // The first word of Source (as written there) that sounds like a word of Find; empty if none.
  QString SoundsLike(const QString& Source, const QString& Find) const;

  // Paths; a separator is "/" or "\".
  QString StripPath(const QString& FilePath) const;
  QString SimpleFileName(const QString& FullPath) const;
  // Append_Slash adds "/" unless the path ends in a separator; Remove_Slash drops one.
  QString FixPath(const QString& Path, int TypeOfFix = Append_Slash) const;
  QString GetPath(const QString& FullFileName, int AppendSlash = False) const;

  // FileTypeConstants: extension without the dot, and the file dialog's filter caption.
  QString FileTypeExtension(int FileType) const;
  QString FileTypeDescription(int FileType) const;

  // Text helpers.
  int DelimiterCount(const QString& Source, const QString& Delimiter,
                     const QString& TextQualifier) const;
  QString Hexidecimal(int Value) const;
  // "x,y;x,y;..." for Count items of Width x Height laid in rows across ParentWidth; empty when
  // Count < 1 or no item fits in a row.
  QString CoordinateString(int Width, int Height, int Count, int ParentWidth) const;

  // Texts of the small enumerations.
  QString NavigationButtonString(int Code) const;
  QString ConversionTypeString(int Code) const;
  QString DelimiterConstantString(int Code) const;
  QString InsertConstantString(int Code) const;
  QString EditModeString(int Code) const;
  QString IOErrorIDString(int Code) const;
  QString EditTypeString(int Code) const;
  QString RTFFontString(int Code) const;
  QString SqlObjectTypeString(int Code) const;
  QString HTMLUsageString(int Code) const;
  QString HTMLTagTypeString(int Code) const;
  QString StyleValueString(int Code) const;
  QString UnitTypeString(int Code) const;
  QString HTMLInputString(int Code) const;
  int HTMLInputCode(const QString& TagName, const QString& TypeString = QString()) const;
};

}  // namespace korcom01
