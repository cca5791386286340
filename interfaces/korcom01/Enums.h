/*
 * Fixed numeric codes of the toolbox library's enumerations: truth values, comparison operators
 * with their data types and results, and several sets whose members are single bits that combine
 * by OR.
 */
#pragma once

// Enumerations of the toolbox library, with their fixed values.

namespace korcom01 {

// True is -1, with all bits set, not 1. A truth test against True must compare with -1, and a
// nonzero value other than -1 equals neither member.
enum BooleanConstants { False = 0, True = -1 };

// Operator codes: bit 32 truth-value family, bit 64 number family, bit 128 text family; bit 256
// only selects the verb "Does" for display.
enum TrueCompare {
  // A code's family shows in its bits: tcBETWEEN 76 is 64 + 12, so number; tcCONTAINS 130 is 128 +
  // 2, so text.
  tcNONE = 0,
  tcBOOLEAN = 32,
  tcFALSE = 34,
  tcTRUE = 36,
  tcNUMBER = 64,
  tcLESSTHAN = 66,
  tcLESSTHANOREQUAL = 68,
  tcEQUAL = 70,
  tcGREATERTHANOREQUAL = 72,
  tcGREATERTHAN = 74,
  tcBETWEEN = 76,
  tcTEXT = 128,
  tcCONTAINS = 130,
  tcSTARTSWITH = 132,
  tcENDSWITH = 134,
  tcWHOLEWORD = 136,
  tcSPELLEDLIKE = 138,
  tcSOUNDSLIKE = 139,
  tcEMPTY = 140,
  // 206 is 128 + 64 + 14, so tcISIN carries both the text and the number family bit.
  tcISIN = 206,
  // 256 lies outside every family bit, so it can be added to an operator code without changing its
  // family: 256 + 130 = 386 keeps the text bit.
  tcDOES = 256
};

enum TrueCompareTypes {
  // The numeric kinds keep bit 64, and their low bits tell them apart: tctAMOUNT 65 is 64 + 1,
  // tctQUANTITY 76 is 64 + 12.
  tctNONE = 0,
  tctBOOLEAN = 32,
  tctNUMBER = 64,
  tctTEXT = 128,
  tctAMOUNT = 65,
  tctQUANTITY = 76,
  tctPERCENT = 74,
  tctPRICE = 75
};

// Passed and Failed reuse the truth values -1 and 0, so a result compares directly with True or
// False; UnTested and DoNotTest are positive and match neither.
enum TrueCompareResults { Passed = -1, Failed = 0, UnTested = 1, DoNotTest = 2 };

enum CompareConstants {
  // Codes run 0 to 12 and then 14; 13 is no member.
  ccNOTEQUAL = 0,
  ccLESSTHAN = 1,
  ccLESSTHANEQUAL = 2,
  ccEQUAL = 3,
  ccGREATERTHANEQUAL = 4,
  ccGREATERTHAN = 5,
  ccCONTAINS = 6,
  ccNOTCONTAINS = 7,
  ccCONTAINED = 8,
  ccNOTCONTAINED = 9,
  ccSTARTSWITH = 10,
  ccNOTSTARTSWITH = 11,
  ccENDSWITH = 12,
  ccNOTENDSWITH = 14
};

enum PathFixTypes { Append_Slash = 0, Remove_Slash = 1 };

enum FileTypeConstants { ftUNKOWN = 0, ftCSV = 1, ftTAB = 2, ftJPG = 3, ftGIF = 4, ftTXT = 5 };

enum NavigationButtonConstants {
  // Each member is one bit, so nbBACK | nbNEXT | nbFINISH gives 28, and an empty set is nbNONE.
  nbNONE = 0,
  nbHELP = 1,
  nbCANCEL = 2,
  nbBACK = 4,
  nbNEXT = 8,
  nbFINISH = 16
};

enum ConversionTypeConstants {
  ctAUTO = 0,
  ctCRLFtoLF = 1,
  ctLFtoCRLF = 2,
  ctLFtoCR = 3,
  ctCRtoCRLF = 4,
  ctCRtoLF = 5,
  ctCRLFtoCR = 6
};

enum DelimiterConstants {
  lcCOMMA = 0,
  lcTAB = 1,
  lcPIPE = 2,
  lcCOLON = 3,
  lcSEMI = 4,
  lcCR = 5,
  lcLF = 6,
  lcCRLF = 7
};

enum InsertConstants { icEND = 0, icAFTER = 1, icBEFORE = 2, icBEGINNING = 3 };

// The modes other than emNONE are bits 1, 2 and 4, so one int can hold several at once.
enum EditModes { emNONE = 0, emADD = 1, emUPDATE = 2, emDELETE = 4 };

enum eIOErrors {
  IONOERRORS = 0,
  IODUPLICATEDATA = 1,
  IOINVALIDDATA = 2,
  IORECORDSETSET = 60,
  IORECORDNOTFOUND = 61,
  IORECORDSETNOTSET = 63,
  IORECORDINUSE = 64,
  IORECORDLOCKED = 65,
  IORECORDLOGICUSE = 66,
  IOTABLEINUSE = 74,
  IOTABLELOCKED = 75,
  IODATABASEOPEN = 80,
  IODATABASECLOSED = 81,
  IODATABASENOTDEFINED = 82,
  IODATABASENOTFOUND = 83,
  IODATABASEINUSE = 84,
  IODATABASELOCKED = 85,
  IOFILEINUSE = 94,
  IOFILELOCKED = 95,
  IOLOCKED = 98,
  IOUNKNOWNERROR = 99,
  IOFIELDTOOSMALL = 100,
  IOCANCELLEDBYUSER = 999
};

enum HTMLInputConstants {
  // Each input kind is its own bit up to 4096, so a set of kinds fits in one int: hiTEXT |
  // hiPASSWORD is 66.
  hiNONE = 0,
  hiINPUT = 1,
  hiTEXT = 2,
  hiRADIO = 4,
  hiCHECKBOX = 8,
  hiBUTTON = 16,
  hiHIDDEN = 32,
  hiPASSWORD = 64,
  hiRESET = 128,
  hiSUBMIT = 256,
  hiFILE = 512,
  hiIMAGE = 1024,
  hiSELECT = 2048,
  hiTEXTAREA = 4096
};

enum HTMLUsageConstants { huNONE = 0, huIE = 1, huNETSCAPE = 2, huDEPRECATED = 4, hu4 = 8 };

enum HTMLTagTypeConstants { htNONE = 0, htPAIR = 1, htSINGLE = 2 };

enum EditTypeConstants { etNONE = 0, etTEXT = 1, etBOOL = 2, etLIST = 4, etCOLOR = 8 };

enum StyleValueTypeConstants {
  svtNONE = 0,
  svtCOLOR = 1,
  svtLENGTH = 2,
  svtNUMBER = 4,
  svtPERCENT = 8,
  svtURL = 16,
  svtLIST = 32
};

enum UnitTypeConstants {
  utcNONE = 0,
  utcPX = 1,
  utcIN = 2,
  utcCM = 4,
  utcMM = 8,
  utcPT = 16,
  utcPC = 32,
  utcEM = 64,
  utcEX = 128
};

enum RTFFontFamilies {
  rtfNIL = 0,
  rtfROMAN = 1,
  rtfSWISS = 2,
  rtfMODERN = 3,
  rtfSCRIPT = 4,
  rtfDECOR = 5,
  rtfTECH = 6,
  rtfBIDI = 7
};

enum SQLObjectTypes {
  sotNONE = 0,
  sotCHECK = 1,
  sotDEFAULT = 2,
  sotFOREIGN = 3,
  sotLOG = 4,
  sotSCALARFUNC = 5,
  sotINLINEFUNC = 6,
  sotPROC = 7,
  sotPRIMARY = 8,
  sotREPPROC = 9,
  sotSYSTABLE = 10,
  sotTABLEFUNC = 11,
  sotTRIGGER = 12,
  sotUSERTABLE = 13,
  sotUNIQUE = 14,
  sotVIEW = 15,
  sotXPROC = 16
};

}  // namespace korcom01
