/*
 * Table-driven tests for the ToolBox helpers: bit-flag arithmetic, the texts, families and verb of
 * the true-compare codes, path splitting and fixing, file types, delimiter counting, hex and
 * coordinate strings, and the name tables of many constant sets. Every test calls the one shared
 * const ToolBox, and the name-table tests go through expectTexts, which calls a const member
 * through a member pointer. Each table also probes values that are no listed code, pinning what
 * such values give, most often an empty string.
 */
#include "korcom01/ToolBox.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korcom01;

namespace {

// Shared by every test; it is const, so only const members can be called and no test can change
// what another sees.
const ToolBox tb;

struct CodeText {
  int code;
  QString text;
};

using TextMember = QString (ToolBox::*)(int) const;

// Calls member on each code and compares the result with the expected text; the streamed name and
// code point at the failing row.
void expectTexts(const char* name, TextMember member, const std::vector<CodeText>& cases) {
  for (const CodeText& c : cases) {
    EXPECT_EQ((tb.*member)(c.code), c.text) << name << "(" << c.code << ")";
  }
}

}  // namespace

// IsIn answers 1 only when every bit of compare is set in value: 206 is 11001110 and holds both
// 128 and 64, while 139 is 10001011 and holds 128 but not 64. A compare of 0 passes for 0 and for
// -5, and -1, with all bits set, holds 256.
TEST(ToolBoxBits, IsInAnswersOneOrZero) {
  struct Case {
    int value, compare, expected;
  };
  const std::vector<Case> cases = {
      {206, 128, 1}, {206, 64, 1}, {139, 64, 0}, {139, 128, 1}, {0, 0, 1},
      {-5, 0, 1},    {5, 7, 0},    {7, 5, 1},    {-1, 256, 1},  {386, 256, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tb.IsIn(c.value, c.compare), c.expected) << c.value << " " << c.compare;
  }
}

// BitWiseAdd ORs the flag in, so adding 4 to 4 leaves 4; BitWiseSubtract clears compare only when
// all of its bits are present, so 7 minus 6 gives 1 but 5 minus 6 leaves 5.
TEST(ToolBoxBits, BitWiseAddAndSubtract) {
  EXPECT_EQ(tb.BitWiseAdd(5, 2), 7);
  EXPECT_EQ(tb.BitWiseAdd(4, 4), 4);
  EXPECT_EQ(tb.BitWiseAdd(130, 256), 386);
  EXPECT_EQ(tb.BitWiseSubtract(7, 2), 5);
  EXPECT_EQ(tb.BitWiseSubtract(5, 2), 5);  // bit 2 not set: unchanged
  EXPECT_EQ(tb.BitWiseSubtract(7, 6), 1);
  EXPECT_EQ(tb.BitWiseSubtract(5, 6), 5);  // only one of the bits set: unchanged
  EXPECT_EQ(tb.BitWiseSubtract(386, 256), 130);
}

// Each code has a display text, belongs to the numeric family, the text family, both (only tcISIN
// here) or neither, and takes the verb Is unless it is tcDOES.
TEST(ToolBoxOperators, EveryCodeHasItsTextFamilyAndVerb) {
  struct Case {
    int code;
    QString text;
    int numeric, textual;
  };
  const std::vector<Case> cases = {
      {tcNONE, "", False, False},
      {tcBOOLEAN, "True or False", False, False},
      {tcFALSE, "False", False, False},
      {tcTRUE, "True", False, False},
      {tcNUMBER, "Number", True, False},
      {tcLESSTHAN, "Less Than", True, False},
      {tcLESSTHANOREQUAL, "Less Than or Equal", True, False},
      {tcEQUAL, "Equal", True, False},
      {tcGREATERTHANOREQUAL, "Greater Than or Equal", True, False},
      {tcGREATERTHAN, "Greater Than", True, False},
      {tcBETWEEN, "Between", True, False},
      {tcTEXT, "Text", False, True},
      {tcCONTAINS, "Contains", False, True},
      {tcSTARTSWITH, "Starts With", False, True},
      {tcENDSWITH, "Ends With", False, True},
      {tcWHOLEWORD, "Whole Word", False, True},
      {tcSPELLEDLIKE, "Spelled Like", False, True},
      {tcSOUNDSLIKE, "Sounds Like", False, True},
      {tcEMPTY, "Is Empty", False, True},
      {tcISIN, "Is In", True, True},
      {tcDOES, "", False, False},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tb.TrueCompareString(c.code), c.text) << c.code;
    EXPECT_EQ(tb.IsNumericTrueCompare(c.code), c.numeric) << c.code;
    EXPECT_EQ(tb.IsTextTrueCompare(c.code), c.textual) << c.code;
    EXPECT_EQ(tb.TrueCompareVerb(c.code), c.code == tcDOES ? "Does" : "Is") << c.code;
    // With the verb flag added a code keeps its families but loses its own text.
    const int withDoes = c.code | tcDOES;
    // For the tcNONE row, tcNONE | tcDOES is tcDOES itself, whose text is also empty, so these
    // checks hold for that row as well.
    EXPECT_EQ(tb.TrueCompareString(withDoes), "") << withDoes;
    EXPECT_EQ(tb.TrueCompareVerb(withDoes), "Does") << withDoes;
    EXPECT_EQ(tb.IsNumericTrueCompare(withDoes), c.numeric) << withDoes;
    EXPECT_EQ(tb.IsTextTrueCompare(withDoes), c.textual) << withDoes;
  }
  // Values outside the table, negative ones included, give an empty text rather than failing.
  for (int unknown : {1, 33, 65, 131, 141, 205, 207, 512, -1}) {
    EXPECT_EQ(tb.TrueCompareString(unknown), "") << unknown;
  }
}

// Type codes, compare results and compare constants each map to fixed texts. Rows 70 and 206 show
// that operator codes get no type text, and rows 13 and 15 are numbers with no compare-constant
// text even though they lie between listed codes.
TEST(ToolBoxOperators, TypeResultAndCompareConstantTexts) {
  expectTexts("TrueCompareTypeString", &ToolBox::TrueCompareTypeString,
              {{tctBOOLEAN, "True or False"},
               {tctNUMBER, "Number"},
               {tctAMOUNT, "Amount"},
               {tctPERCENT, "Percent"},
               {tctPRICE, "Price"},
               {tctQUANTITY, "Quantity"},
               {tctTEXT, "Text"},
               {tctNONE, ""},
               {70, ""},  // a number-family operator is no type
               {206, ""}});
  // Only the four result codes have texts; 3 and -2 fall outside and give an empty string.
  expectTexts("TrueCompareResultString", &ToolBox::TrueCompareResultString,
              {{Passed, "Passed"},
               {Failed, "Failed"},
               {UnTested, "Not Tested"},
               {DoNotTest, "Do Not Test"},
               {3, ""},
               {-2, ""}});
  expectTexts("CompareConstantString", &ToolBox::CompareConstantString,
              {{ccNOTEQUAL, "Not Equal"},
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
               {13, ""},
               {ccNOTENDSWITH, "Does Not End With"},
               {15, ""},
               {-1, ""}});
}

// StripPath keeps what follows the last slash or backslash, whichever comes later, and
// SimpleFileName further drops the last dot and what follows it, so report.final.csv gives
// report.final. A name that is a dot plus an extension, such as .profile, leaves nothing, and a
// path ending in a separator gives empty strings for both.
TEST(ToolBoxPaths, StripPathAndSimpleFileName) {
  struct Case {
    QString path, stripped, simple;
  };
  const std::vector<Case> cases = {
      {"C:\\data\\file.txt", "file.txt", "file"},
      {"\\file.txt", "\\file.txt", "\\file"},  // a separator at position 0 does not count
      {"file.txt", "file.txt", "file"},
      {"//InvoiceRet/TxnDate", "TxnDate", "TxnDate"},
      {"//AccountRet/ParentRef/FullName", "FullName", "FullName"},
      {"/home/x/report.final.csv", "report.final.csv", "report.final"},
      {"a/b\\c", "c", "c"},
      {"a\\b/c", "c", "c"},
      {"x/.profile", ".profile", ""},
      {"dir/", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tb.StripPath(c.path), c.stripped) << c.path.toStdString();
    EXPECT_EQ(tb.SimpleFileName(c.path), c.simple) << c.path.toStdString();
  }
}

// Append_Slash adds a forward slash only when the path ends in neither separator, so a backslash
// path gains a mixed ending and an empty path becomes a lone slash. Every other fix value drops
// one trailing separator, so a doubled slash loses just one and a path without one is unchanged.
TEST(ToolBoxPaths, FixPathAppendsSlashOrRemovesOne) {
  struct Case {
    QString path;
    int fix;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"/home/data", Append_Slash, "/home/data/"},
      {"/home/data/", Append_Slash, "/home/data/"},
      {"C:\\data", Append_Slash, "C:\\data/"},
      {"C:\\data\\", Append_Slash, "C:\\data\\"},
      {"", Append_Slash, "/"},
      {"C:\\data\\", Remove_Slash, "C:\\data"},
      {"C:\\data", Remove_Slash, "C:\\data"},
      {"/home/data//", Remove_Slash, "/home/data/"},
      {"/home/data/", 7, "/home/data"},  // any value but Append_Slash removes
      {"", Remove_Slash, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tb.FixPath(c.path, c.fix), c.expected) << c.path.toStdString() << " " << c.fix;
  }
  // With the fix argument left out, FixPath appends a slash.
  EXPECT_EQ(tb.FixPath("/opt/vorlane"), "/opt/vorlane/");
}

// GetPath cuts at the last separator past position 1 and keeps that separator only when append is
// True, which here is -1, so 1 does not append. With no such separator the path comes back whole,
// plus a backslash when appending: file.txt with True gives file.txt\.
TEST(ToolBoxPaths, GetPath) {
  struct Case {
    QString path;
    int append;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"C:\\data\\file.txt", False, "C:\\data"},
      {"C:\\data\\file.txt", True, "C:\\data\\"},
      {"a/b.txt", False, "a/b.txt"},  // the "/" at position 1 does not count
      {"x/y/z.txt", True, "x/y/"},
      {"/home/me/export.csv", True, "/home/me/"},
      {"/home/me/export.csv", False, "/home/me"},
      {"//InvoiceRet/TxnDate", False, "//InvoiceRet"},
      {"file.txt", True, "file.txt\\"},
      {"x/y/z.txt", 1, "x/y"},  // only True (-1) appends
      {"dir/sub/", True, "dir/sub/"},
      {"", False, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tb.GetPath(c.path, c.append), c.expected) << c.path.toStdString() << " " << c.append;
  }
}

// Each file-type code has a lower-case extension and a filter text; the tab-delimited and plain
// text types share txt, and codes past the table, including -1, give empty strings.
TEST(ToolBoxFileTypes, ExtensionsAndDescriptions) {
  expectTexts("FileTypeExtension", &ToolBox::FileTypeExtension,
              {{ftUNKOWN, ""}, {ftCSV, "csv"}, {ftTAB, "txt"}, {ftJPG, "jpg"},
               {ftGIF, "gif"}, {ftTXT, "txt"}, {6, ""}, {-1, ""}});
  expectTexts("FileTypeDescription", &ToolBox::FileTypeDescription,
              {{ftUNKOWN, ""},
               {ftCSV, "Comma Separated Files (*.csv)"},
               {ftTAB, "Tab Delimited Text Files (*.txt)"},
               {ftJPG, "JPEG Files (*.jpg)"},
               {ftGIF, "CompuServe GIFs (*.gif)"},
               {ftTXT, "Text Files (*.txt)"},
               {6, ""}});
}

// DelimiterCount counts the first character of the delimiter string outside quoted runs, the quote
// mark being the first character of the quote string. In a,"b,c",d the comma inside the quotes is
// skipped, leaving 2. An empty delimiter string, an empty quote string or an empty text counts
// nothing.
TEST(ToolBoxText, DelimiterCount) {
  EXPECT_EQ(tb.DelimiterCount("a,\"b,c\",d", ",", "\""), 2);
  EXPECT_EQ(tb.DelimiterCount("a,b,c", ",", "\""), 2);
  EXPECT_EQ(tb.DelimiterCount("a\tb\t'c\td'", "\t;", "'x"), 2);  // first characters only
  EXPECT_EQ(tb.DelimiterCount("a,\"b,c", ",", "\""), 1);        // an open quote hides the rest
  EXPECT_EQ(tb.DelimiterCount("a,b", "", "\""), 0);
  EXPECT_EQ(tb.DelimiterCount("a,b", ",", ""), 0);
  EXPECT_EQ(tb.DelimiterCount("", ",", "\""), 0);
}

// Hexidecimal writes lower-case digits without leading zeros, and a negative value shows as its
// 32-bit two's-complement pattern: -1 becomes ffffffff and -256 becomes ffffff00.
TEST(ToolBoxText, Hexidecimal) {
  EXPECT_EQ(tb.Hexidecimal(255), "ff");
  EXPECT_EQ(tb.Hexidecimal(0), "0");
  EXPECT_EQ(tb.Hexidecimal(4096), "1000");
  EXPECT_EQ(tb.Hexidecimal(-1), "ffffffff");
  EXPECT_EQ(tb.Hexidecimal(-256), "ffffff00");
}

// Places count items of the given width and height in rows as wide as the last argument, left to
// right and then down, joining each item's top-left corner with semicolons. With width 10 and row
// width 25, two items fit per row, so the third starts the next row at 0,20. A count of 0 or less
// gives an empty string.
TEST(ToolBoxText, CoordinateString) {
  EXPECT_EQ(tb.CoordinateString(10, 20, 3, 25), "0,0;10,0;0,20");
  EXPECT_EQ(tb.CoordinateString(10, 20, 1, 10), "0,0");
  EXPECT_EQ(tb.CoordinateString(5, 5, 4, 10), "0,0;5,0;0,5;5,5");
  EXPECT_EQ(tb.CoordinateString(10, 20, 0, 25), "");
  EXPECT_EQ(tb.CoordinateString(10, 20, -3, 25), "");
  // No item fits in a row.
  EXPECT_EQ(tb.CoordinateString(0, 20, 3, 25), "");
  EXPECT_EQ(tb.CoordinateString(30, 20, 3, 25), "");
  EXPECT_EQ(tb.CoordinateString(-10, 20, 3, -5), "");
  EXPECT_EQ(tb.CoordinateString(-10, 20, 3, 25), "");
}

// Single-valued sets map each code to one text, and unknown codes give an empty string, except
// EditTypeString, which answers *UNKNOWN*, and RTFFontString, which falls back to fnil.
TEST(ToolBoxConstants, SingleValueTexts) {
  expectTexts("NavigationButtonString", &ToolBox::NavigationButtonString,
              {{nbNONE, "None"}, {nbHELP, "Help"}, {nbCANCEL, "Cancel"}, {nbBACK, "Back"},
               {nbNEXT, "Next"}, {nbFINISH, "Finish"}, {3, ""}, {32, ""}});
  expectTexts("ConversionTypeString", &ToolBox::ConversionTypeString,
              {{ctAUTO, "Auto"},
               {ctCRLFtoLF, "Carriage Return + Line Feed to Line Feed"},
               {ctLFtoCRLF, "Line Feed to Carriage Return + Line Feed"},
               {ctLFtoCR, "Line Feed to Carriage Return"},
               {ctCRtoCRLF, "Carriage Return to Carriage Return + Line Feed"},
               {ctCRtoLF, "Carriage Return to Line Feed"},
               {ctCRLFtoCR, "Carriage Return + Line Feed to Carriage Return"},
               {7, ""}});
  // Delimiter constants map to the characters themselves, not to names, and the CRLF constant
  // gives both characters.
  expectTexts("DelimiterConstantString", &ToolBox::DelimiterConstantString,
              {{lcCOMMA, ","}, {lcTAB, "\t"}, {lcPIPE, "|"}, {lcCOLON, ":"}, {lcSEMI, ";"},
               {lcCR, "\r"}, {lcLF, "\n"}, {lcCRLF, "\r\n"}, {8, ""}});
  expectTexts("InsertConstantString", &ToolBox::InsertConstantString,
              {{icEND, "End"}, {icAFTER, "After"}, {icBEFORE, "Before"},
               {icBEGINNING, "Beginning"}, {4, ""}});
  expectTexts("EditModeString", &ToolBox::EditModeString,
              {{emNONE, "None"}, {emADD, "Add"}, {emUPDATE, "Update"}, {emDELETE, "Delete"},
               {3, ""}});
  expectTexts("EditTypeString", &ToolBox::EditTypeString,
              {{etNONE, "NONE"}, {etTEXT, "TEXT"}, {etBOOL, "BOOLEAN"}, {etLIST, "LIST"},
               {etCOLOR, "COLOR"}, {3, "*UNKNOWN*"}, {16, "*UNKNOWN*"}, {-1, "*UNKNOWN*"}});
  expectTexts("RTFFontString", &ToolBox::RTFFontString,
              {{rtfNIL, "fnil"}, {rtfROMAN, "froman"}, {rtfSWISS, "fswiss"},
               {rtfMODERN, "fmodern"}, {rtfSCRIPT, "fscript"}, {rtfDECOR, "fdecor"},
               {rtfTECH, "ftech"}, {rtfBIDI, "fbidi"}, {8, "fnil"}, {-1, "fnil"}});
  expectTexts("SqlObjectTypeString", &ToolBox::SqlObjectTypeString,
              {{sotNONE, ""},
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
               {17, ""}});
  // Each IO error id maps to a full sentence; 3 and 62 lie outside the table and give an empty
  // string.
  expectTexts("IOErrorIDString", &ToolBox::IOErrorIDString,
              {{IONOERRORS, "No errors."},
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
               {3, ""},
               {62, ""}});
}

// These sets are bit flags: the text joins the name of each set bit with semicolons, in a fixed
// order for each set, so HTMLUsageString(9) names the first and last of its four flags. A value
// holding only a bit above the table gives an empty string, while 0 gives None, none or an empty
// string depending on the set.
TEST(ToolBoxConstants, FlagListTexts) {
  expectTexts("HTMLUsageString", &ToolBox::HTMLUsageString,
              {{0, "None"},
               {huIE, "Internet Explorer"},
               {huNETSCAPE, "Netscape Navigator"},
               {huDEPRECATED, "Deprecated"},
               {hu4, "HTML 4"},
               {15, "Internet Explorer;Netscape Navigator;Deprecated;HTML 4"},
               {9, "Internet Explorer;HTML 4"},
               {16, ""}});
  expectTexts("HTMLTagTypeString", &ToolBox::HTMLTagTypeString,
              {{0, "none"}, {htPAIR, "pair"}, {htSINGLE, "single"}, {3, "single;pair"}, {4, ""}});
  expectTexts("StyleValueString", &ToolBox::StyleValueString,
              {{0, ""},
               {svtCOLOR, "color"},
               {svtLENGTH, "length"},
               {svtNUMBER, "number"},
               {svtPERCENT, "percent"},
               {svtURL, "url"},
               {svtLIST, "list"},
               {63, "color;length;number;percent;url;list"},
               {64, ""}});
  expectTexts("UnitTypeString", &ToolBox::UnitTypeString,
              {{0, ""},
               {5, "px;cm"},
               {utcMM, "mm"},
               {utcPT, "pt"},
               {utcPC, "pc"},
               {utcEM, "em"},
               {utcEX, "ex"},
               {255, "px;in;cm;mm;pt;pc;em;ex"},
               {256, ""}});
}

// Input codes join a tag bit with a type bit: 1 marks INPUT and each higher bit up to 1024 names
// an input type, so 3 is INPUT-text and 257 INPUT-submit. A type bit without the INPUT bit prints
// alone, and 2048 and 4096 stand for SELECT and TEXTAREA. Two type bits with INPUT, as in 7, or
// INPUT with 2048, print only INPUT, and 6 prints nothing.
TEST(ToolBoxConstants, HTMLInputStringAndCode) {
  expectTexts("HTMLInputString", &ToolBox::HTMLInputString,
              {{3, "INPUT-text"},     {1, "INPUT"},           {2, "text"},
               {5, "INPUT-radio"},    {9, "INPUT-checkbox"},  {17, "INPUT-button"},
               {33, "INPUT-hidden"},  {65, "INPUT-password"}, {129, "INPUT-reset"},
               {257, "INPUT-submit"}, {513, "INPUT-file"},    {1025, "INPUT-image"},
               {7, "INPUT"},          {2049, "INPUT"},        {4, "radio"},
               {8, "checkbox"},       {16, "button"},         {32, "hidden"},
               {64, "password"},      {128, "reset"},         {256, "submit"},
               {512, "file"},         {1024, "image"},        {2048, "SELECT"},
               {4096, "TEXTAREA"},    {0, ""},                {6, ""}});

  // HTMLInputCode reverses the mapping: an input tag gives 1 plus its type bit, with tag and type
  // matched without case, and an empty or unknown type leaves just 1. Select and textarea ignore
  // the type, any other tag gives 0, and a call without a type gives 1 for input.
  struct Case {
    QString tag, type;
    int expected;
  };
  const std::vector<Case> cases = {
      {"input", "text", 3},       {"INPUT", "Radio", 5},     {"input", "checkbox", 9},
      {"input", "button", 17},    {"input", "hidden", 33},   {"input", "password", 65},
      {"input", "reset", 129},    {"input", "submit", 257},  {"input", "file", 513},
      {"input", "image", 1025},   {"input", "", 1},          {"input", "range", 1},
      {"Select", "text", 2048},   {"textarea", "", 4096},    {"div", "text", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tb.HTMLInputCode(c.tag, c.type), c.expected)
        << c.tag.toStdString() << " " << c.type.toStdString();
  }
  EXPECT_EQ(tb.HTMLInputCode("input"), 1);
}
