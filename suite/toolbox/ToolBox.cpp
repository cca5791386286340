/*
 * Turns integer codes into display text through small code/text tables, and tests and combines bit
 * flags. It also splits and repairs file paths, counts delimiters outside a text qualifier, lays
 * out grid coordinates and finds sound-alike words through the phonetic key. Plain codes are
 * looked up by exact match in textOf. Flag sets are expanded by flagNames. The HTML input helpers
 * convert between a tag/type pair and a code that carries the hiINPUT bit. Every method shown is
 * const and touches no member.
 */
#include "korcom01/ToolBox.h"

#include "suite/toolbox/PhoneticKey.h"

#include <QStringList>

#include <algorithm>
#include <span>
#include <vector>

namespace korcom01 {

namespace {

// One row of a lookup table, pairing a code with its Latin-1 text.
struct CodeText {
  int code;
  const char* text;
};

// Linear search in which the first matching row wins. A code missing from the table yields
// otherwise, which is empty unless given.
QString textOf(std::span<const CodeText> table, int code, const char* otherwise = "") {
  for (const CodeText& entry : table) {
    if (entry.code == code) return QString::fromLatin1(entry.text);
  }
  return QString::fromLatin1(otherwise);
}

// Names of the flags set in Value, in table order, joined with ";".
QString flagNames(std::span<const CodeText> flags, int value, const char* zeroText) {
  if (value == 0) return QString::fromLatin1(zeroText);
  QStringList names;
  for (const CodeText& flag : flags) {
    // A flag counts only when all of its bits are set, so a multi-bit flag is not named on a
    // partial match. Set bits that match no row are ignored, and if no row matches the result is
    // an empty string.
    if ((value & flag.code) == flag.code) names << QString::fromLatin1(flag.text);
  }
  return names.join(u';');
}

// True when every bit of mask is in value, so a mask of 0 is always present.
bool hasBits(int value, int mask) { return (value & mask) == mask; }

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

qsizetype lastSeparator(const QString& text) {
  // lastIndexOf gives -1 when a separator is absent, so the result is -1 only when the text has
  // neither kind.
  return std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
}

constexpr CodeText kTrueCompareTexts[] = {
    {tcBOOLEAN, "True or False"},
    {tcFALSE, "False"},
    {tcTRUE, "True"},
    {tcNUMBER, "Number"},
    {tcLESSTHAN, "Less Than"},
    {tcLESSTHANOREQUAL, "Less Than or Equal"},
    {tcEQUAL, "Equal"},
    {tcGREATERTHANOREQUAL, "Greater Than or Equal"},
    {tcGREATERTHAN, "Greater Than"},
    {tcBETWEEN, "Between"},
    {tcTEXT, "Text"},
    {tcCONTAINS, "Contains"},
    {tcSTARTSWITH, "Starts With"},
    {tcENDSWITH, "Ends With"},
    {tcWHOLEWORD, "Whole Word"},
    {tcSPELLEDLIKE, "Spelled Like"},
    {tcSOUNDSLIKE, "Sounds Like"},
    {tcEMPTY, "Is Empty"},
    {tcISIN, "Is In"},
};

constexpr CodeText kTrueCompareTypeTexts[] = {
    {tctBOOLEAN, "True or False"}, {tctNUMBER, "Number"},   {tctAMOUNT, "Amount"},
    {tctPERCENT, "Percent"},       {tctPRICE, "Price"},     {tctQUANTITY, "Quantity"},
    {tctTEXT, "Text"},
};

constexpr CodeText kTrueCompareResultTexts[] = {
    {Passed, "Passed"},
    {Failed, "Failed"},
    {UnTested, "Not Tested"},
    {DoNotTest, "Do Not Test"},
};

constexpr CodeText kCompareConstantTexts[] = {
    {ccNOTEQUAL, "Not Equal"},
    {ccLESSTHAN, "Less Than"},
    {ccLESSTHANEQUAL, "Less Than or Equal to"},
    {ccEQUAL, "Equal"},
    {ccGREATERTHANEQUAL, "Greater Than or Equal to"},
    {ccGREATERTHAN, "Greater Than"},
    {ccCONTAINS, "Contains"},
    {ccNOTCONTAINS, "Does Not Contain"},
    {ccCONTAINED, "Is Contained In"},
    {ccNOTCONTAINED, "Is Not Contained In"},
    {ccSTARTSWITH, "Starts With"},
    {ccNOTSTARTSWITH, "Does Not Start With"},
    {ccENDSWITH, "Ends With"},
    {ccNOTENDSWITH, "Does Not End With"},
};

constexpr CodeText kFileTypeExtensions[] = {
    {ftCSV, "csv"}, {ftTAB, "txt"}, {ftJPG, "jpg"}, {ftGIF, "gif"}, {ftTXT, "txt"},
};

constexpr CodeText kFileTypeDescriptions[] = {
    {ftCSV, "Comma Separated Files (*.csv)"},
    {ftTAB, "Tab Delimited Text Files (*.txt)"},
    {ftJPG, "JPEG Files (*.jpg)"},
    {ftGIF, "CompuServe GIFs (*.gif)"},
    {ftTXT, "Text Files (*.txt)"},
};

constexpr CodeText kNavigationButtonTexts[] = {
    {nbNONE, "None"}, {nbHELP, "Help"}, {nbCANCEL, "Cancel"},
    {nbBACK, "Back"}, {nbNEXT, "Next"}, {nbFINISH, "Finish"},
};

constexpr CodeText kConversionTypeTexts[] = {
    {ctAUTO, "Auto"},
    {ctCRLFtoLF, "Carriage Return + Line Feed to Line Feed"},
    {ctLFtoCRLF, "Line Feed to Carriage Return + Line Feed"},
    {ctLFtoCR, "Line Feed to Carriage Return"},
    {ctCRtoCRLF, "Carriage Return to Carriage Return + Line Feed"},
    {ctCRtoLF, "Carriage Return to Line Feed"},
    {ctCRLFtoCR, "Carriage Return + Line Feed to Carriage Return"},
};

constexpr CodeText kDelimiterTexts[] = {
    {lcCOMMA, ","}, {lcTAB, "\t"}, {lcPIPE, "|"},  {lcCOLON, ":"},
    {lcSEMI, ";"},  {lcCR, "\r"},  {lcLF, "\n"},   {lcCRLF, "\r\n"},
};

constexpr CodeText kInsertTexts[] = {
    {icEND, "End"}, {icAFTER, "After"}, {icBEFORE, "Before"}, {icBEGINNING, "Beginning"},
};

constexpr CodeText kEditModeTexts[] = {
    {emNONE, "None"}, {emADD, "Add"}, {emUPDATE, "Update"}, {emDELETE, "Delete"},
};

constexpr CodeText kEditTypeTexts[] = {
    {etNONE, "NONE"}, {etTEXT, "TEXT"}, {etBOOL, "BOOLEAN"}, {etLIST, "LIST"}, {etCOLOR, "COLOR"},
};

constexpr CodeText kRTFFontTexts[] = {
    {rtfROMAN, "froman"}, {rtfSWISS, "fswiss"}, {rtfMODERN, "fmodern"}, {rtfSCRIPT, "fscript"},
    {rtfDECOR, "fdecor"}, {rtfTECH, "ftech"},   {rtfBIDI, "fbidi"},
};

constexpr CodeText kSqlObjectTypeTexts[] = {
    {sotCHECK, "CHECK constraint"},
    {sotDEFAULT, "Default or DEFAULT constraint."},
    {sotFOREIGN, "FOREIGN KEY constraint"},
    {sotLOG, "Log"},
    {sotSCALARFUNC, "Scalar function"},
    {sotINLINEFUNC, "Inlined table-function"},
    {sotPROC, "Stored procedure"},
    {sotPRIMARY, "PRIMARY KEY"},
    {sotREPPROC, "Replication filter stored procedure"},
    {sotSYSTABLE, "System table"},
    {sotTABLEFUNC, "Table function"},
    {sotTRIGGER, "Trigger"},
    {sotUSERTABLE, "User table"},
    {sotUNIQUE, "UNIQUE constraint"},
    {sotVIEW, "View"},
    {sotXPROC, "Extended stored procedure"},
};

constexpr CodeText kIOErrorTexts[] = {
    {IONOERRORS, "No errors."},
    {IODUPLICATEDATA, "Duplicate index data."},
    {IOINVALIDDATA, "Invalid data."},
    {IORECORDSETSET, "Record set (table) is set."},
    {IORECORDNOTFOUND, "Recordset was not found."},
    {IORECORDSETNOTSET, "Recordset is not set."},
    {IORECORDINUSE, "Record is in use."},
    {IORECORDLOCKED, "Record is locked."},
    {IORECORDLOGICUSE, "Record is logically checked out."},
    {IOTABLEINUSE, "Table is in use."},
    {IOTABLELOCKED, "Table is locked."},
    {IODATABASEOPEN, "Database is open."},
    {IODATABASECLOSED, "Database is closed."},
    {IODATABASENOTDEFINED, "Database is not defined."},
    {IODATABASENOTFOUND, "Database was not found."},
    {IODATABASEINUSE, "Database is in use."},
    {IODATABASELOCKED, "Database is locked."},
    {IOFILEINUSE, "File is in use."},
    {IOFILELOCKED, "File is locked."},
    {IOLOCKED, "Recordset, Table, Database and/or file is locked."},
    {IOUNKNOWNERROR, "Unknown error."},
    {IOFIELDTOOSMALL, "The data is too large for a field in the database."},
    {IOCANCELLEDBYUSER, "Cancelled by user."},
};

constexpr CodeText kHTMLUsageFlags[] = {
    {huIE, "Internet Explorer"}, {huNETSCAPE, "Netscape Navigator"},
    {huDEPRECATED, "Deprecated"}, {hu4, "HTML 4"},
};

constexpr CodeText kHTMLTagTypeFlags[] = {{htSINGLE, "single"}, {htPAIR, "pair"}};

constexpr CodeText kStyleValueFlags[] = {
    {svtCOLOR, "color"},     {svtLENGTH, "length"}, {svtNUMBER, "number"},
    {svtPERCENT, "percent"}, {svtURL, "url"},       {svtLIST, "list"},
};

constexpr CodeText kUnitTypeFlags[] = {
    {utcPX, "px"}, {utcIN, "in"}, {utcCM, "cm"}, {utcMM, "mm"},
    {utcPT, "pt"}, {utcPC, "pc"}, {utcEM, "em"}, {utcEX, "ex"},
};

// Input type flags with their type words; "INPUT-" + word names an input element of that type.
constexpr CodeText kHTMLInputTypes[] = {
    {hiTEXT, "text"},         {hiRADIO, "radio"}, {hiCHECKBOX, "checkbox"}, {hiBUTTON, "button"},
    {hiHIDDEN, "hidden"},     {hiPASSWORD, "password"}, {hiRESET, "reset"}, {hiSUBMIT, "submit"},
    {hiFILE, "file"},         {hiIMAGE, "image"},
};

constexpr CodeText kHTMLOtherInputs[] = {{hiSELECT, "SELECT"}, {hiTEXTAREA, "TEXTAREA"}};

}  // namespace

// Returns 1 or 0 rather than True or False.
int ToolBox::IsIn(int Value, int Compare) const { return hasBits(Value, Compare) ? 1 : 0; }

int ToolBox::BitWiseAdd(int Value1, int Value2) const { return Value1 | Value2; }

int ToolBox::BitWiseSubtract(int Value1, int Value2) const {
  // Bits are removed only when all of them are present. For example, 6 minus 2 gives 4, but 6
  // minus 3 stays 6 because bit 1 of 3 is missing from 6.
  return hasBits(Value1, Value2) ? (Value1 ^ Value2) : Value1;
}

// True when the code carries every bit of tcNUMBER, whatever other bits it also has.
int ToolBox::IsNumericTrueCompare(int Code) const { return hasBits(Code, tcNUMBER) ? True : False; }

int ToolBox::IsTextTrueCompare(int Code) const { return hasBits(Code, tcTEXT) ? True : False; }

QString ToolBox::TrueCompareVerb(int Code) const {
  return hasBits(Code, tcDOES) ? QStringLiteral("Does") : QStringLiteral("Is");
}

QString ToolBox::TrueCompareString(int Code) const { return textOf(kTrueCompareTexts, Code); }

QString ToolBox::TrueCompareTypeString(int Code) const {
  return textOf(kTrueCompareTypeTexts, Code);
}

QString ToolBox::TrueCompareResultString(int Code) const {
  return textOf(kTrueCompareResultTexts, Code);
}

QString ToolBox::CompareConstantString(int Code) const {
  return textOf(kCompareConstantTexts, Code);
}

QString ToolBox::SoundsLike(const QString& Source, const QString& Find) const {
  // Source words are runs of ASCII letters; Find words are split on separators only.
  std::vector<QStringView> sourceWords;
  std::vector<QStringView> findWords;
  // i runs one past the end so that the last word is flushed. The check i > start drops the empty
  // runs that sit between two neighbouring separators.
  auto split = [](QStringView text, auto belongsToWord, std::vector<QStringView>& words) {
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
      if (i < text.size() && belongsToWord(text[i])) continue;
      if (i > start) words.push_back(text.mid(start, i - start));
      start = i + 1;
    }
  };
  split(Source, [](QChar c) { return detail::isLetter(c); }, sourceWords);
  split(Find, [](QChar c) { return !detail::isWordSeparator(c); }, findWords);

  std::vector<quint32> findKeys;
  findKeys.reserve(findWords.size());
  for (QStringView word : findWords) findKeys.push_back(detail::phoneticKey(word));
  // Source words are tried in their own order, so the result is the first Source word whose key
  // matches any Find key, returned as written. With no match, or with empty input, the result is
  // an empty string.
  for (QStringView word : sourceWords) {
    const quint32 key = detail::phoneticKey(word);
    for (quint32 findKey : findKeys) {
      if (key == findKey) return word.toString();
    }
  }
  return QString();
}

QString ToolBox::StripPath(const QString& FilePath) const {
  const qsizetype at = lastSeparator(FilePath);
  // A separator at index 0 is not stripped: "/a" comes back unchanged, while "x/b.txt" gives
  // "b.txt".
  return at > 0 ? FilePath.mid(at + 1) : FilePath;
}

QString ToolBox::SimpleFileName(const QString& FullPath) const {
  const QString name = StripPath(FullPath);
  const qsizetype dot = name.lastIndexOf(u'.');
  // Only the last dot is cut, so "a.tar.gz" gives "a.tar", and ".bashrc" gives an empty string.
  return dot >= 0 ? name.left(dot) : name;
}

// Append_Slash adds '/' only when neither separator ends the path. Any other TypeOfFix removes
// just one trailing separator, so "a//" becomes "a/".
QString ToolBox::FixPath(const QString& Path, int TypeOfFix) const {
  const bool endsInSeparator = !Path.isEmpty() && isSeparator(Path.back());
  if (TypeOfFix == Append_Slash) return endsInSeparator ? Path : Path + u'/';
  return endsInSeparator ? Path.chopped(1) : Path;
}

QString ToolBox::GetPath(const QString& FullFileName, int AppendSlash) const {
  const qsizetype slash = FullFileName.lastIndexOf(u'/');
  const qsizetype backslash = FullFileName.lastIndexOf(u'\\');
  QString result = FullFileName;
  // A separator counts only past index 1, so in "/x" or "a/b" nothing is cut. For example,
  // "dir/file.txt" has its slash at 3 and gives "dir".
  if (slash > backslash && slash > 1) {
    result = FullFileName.left(slash);
  } else if (backslash > slash && backslash > 1) {
    result = FullFileName.left(backslash);
  }
  if (AppendSlash == True && (result.isEmpty() || !isSeparator(result.back()))) {
    // The appended separator is '/' if the full name holds one anywhere, and '\' otherwise. So a
    // bare "name" becomes "name\".
    result += FullFileName.contains(u'/') ? u'/' : u'\\';
  }
  return result;
}

QString ToolBox::FileTypeExtension(int FileType) const {
  return textOf(kFileTypeExtensions, FileType);
}

QString ToolBox::FileTypeDescription(int FileType) const {
  return textOf(kFileTypeDescriptions, FileType);
}

int ToolBox::DelimiterCount(const QString& Source, const QString& Delimiter,
                            const QString& TextQualifier) const {
  // Only the first character of the delimiter and of the qualifier is used. For example, a,"b,c",d
  // with a comma and a double quote counts 2.
  if (Delimiter.isEmpty() || TextQualifier.isEmpty()) return 0;
  const QChar delimiter = Delimiter.front();
  const QChar qualifier = TextQualifier.front();
  int count = 0;
  bool inside = false;
  for (QChar c : Source) {
    if (c == delimiter && !inside) {
      ++count;
    } else if (c == qualifier) {
      inside = !inside;
    }
  }
  return count;
}

QString ToolBox::Hexidecimal(int Value) const {
  // Hexadecimal is lowercase and read as unsigned, so -1 gives "ffffffff".
  return QString::number(static_cast<quint32>(Value), 16);
}

QString ToolBox::CoordinateString(int Width, int Height, int Count, int ParentWidth) const {
  // The Width check guards the division below. A negative Width also ends up empty, through this
  // test or through perRow < 1.
  if (Count < 1 || Width == 0 || ParentWidth < Width) return QString();
  const int perRow = ParentWidth / Width;
  if (perRow < 1) return QString();
  QStringList items;
  items.reserve(Count);
  for (int i = 0; i < Count; ++i) {
    // Items fill rows left to right. For example, Width 10, Height 5, Count 3 and ParentWidth 25
    // give perRow 2 and "0,0;10,0;0,5". The products are taken in 64 bits, so large sizes do not
    // overflow int.
    const qint64 x = qint64(Width) * (i % perRow);
    const qint64 y = qint64(Height) * (i / perRow);
    items << QString::number(x) + u',' + QString::number(y);
  }
  return items.join(u';');
}

QString ToolBox::NavigationButtonString(int Code) const {
  return textOf(kNavigationButtonTexts, Code);
}

QString ToolBox::ConversionTypeString(int Code) const { return textOf(kConversionTypeTexts, Code); }

QString ToolBox::DelimiterConstantString(int Code) const { return textOf(kDelimiterTexts, Code); }

QString ToolBox::InsertConstantString(int Code) const { return textOf(kInsertTexts, Code); }

QString ToolBox::EditModeString(int Code) const { return textOf(kEditModeTexts, Code); }

QString ToolBox::IOErrorIDString(int Code) const { return textOf(kIOErrorTexts, Code); }

QString ToolBox::EditTypeString(int Code) const {
  // Unlike the other plain lookups, an unknown code gives a placeholder here rather than an empty
  // string.
  return textOf(kEditTypeTexts, Code, "*UNKNOWN*");
}

// An unknown code falls back to the "fnil" family word instead of an empty string.
QString ToolBox::RTFFontString(int Code) const { return textOf(kRTFFontTexts, Code, "fnil"); }

QString ToolBox::SqlObjectTypeString(int Code) const { return textOf(kSqlObjectTypeTexts, Code); }

QString ToolBox::HTMLUsageString(int Code) const {
  return flagNames(kHTMLUsageFlags, Code, "None");
}

QString ToolBox::HTMLTagTypeString(int Code) const {
  return flagNames(kHTMLTagTypeFlags, Code, "none");
}

// Here zero and unmatched flags both give an empty string.
QString ToolBox::StyleValueString(int Code) const { return flagNames(kStyleValueFlags, Code, ""); }

QString ToolBox::UnitTypeString(int Code) const { return flagNames(kUnitTypeFlags, Code, ""); }

QString ToolBox::HTMLInputString(int Code) const {
  // Without the hiINPUT bit, the code is first tried as a bare type word and then as SELECT or
  // TEXTAREA. A code in neither table gives an empty string.
  if (!hasBits(Code, hiINPUT)) {
    const QString word = textOf(kHTMLInputTypes, Code);
    return word.isEmpty() ? textOf(kHTMLOtherInputs, Code) : word;
  }
  // With the hiINPUT bit, the rest must match one type exactly. A combination of several type bits
  // finds no row and gives plain "INPUT".
  const QString type = textOf(kHTMLInputTypes, Code ^ hiINPUT);
  return type.isEmpty() ? QStringLiteral("INPUT") : QStringLiteral("INPUT-") + type;
}

// Inverse of HTMLInputString, with tag and type both compared without regard to case. For example,
// ("INPUT", "Text") gives hiINPUT | hiTEXT, which HTMLInputString turns into "INPUT-text". An
// input with an unknown or empty type gives hiINPUT alone, and any other tag gives hiNONE.
int ToolBox::HTMLInputCode(const QString& TagName, const QString& TypeString) const {
  const QString tag = TagName.toLower();
  if (tag == u"select") return hiSELECT;
  if (tag == u"textarea") return hiTEXTAREA;
  if (tag != u"input") return hiNONE;
  const QString type = TypeString.toLower();
  for (const CodeText& entry : kHTMLInputTypes) {
    if (type == QLatin1String(entry.text)) return hiINPUT | entry.code;
  }
  return hiINPUT;
}

}  // namespace korcom01
