#pragma once

// The shared enumerations of the request catalogue. Their numeric values cross process
// boundaries and are stored in the local database, so they never change.

namespace kordocs {

// Request type of the whole system: 1 to 30 the searchable transaction and list types,
// 31 to 35 further item kinds and time tracking, 200 to 202 the display and host requests.
enum RequestTypes : int {
  rtNONE = 0,
  rtACCT = 1,
  rtBILL = 2,
  rtCHG = 3,
  rtCHK = 4,
  rtCCCHG = 5,
  rtCCCREDIT = 6,
  rtCMEMO = 7,
  rtCUS = 8,
  rtEMPLOYEE = 9,
  rtEST = 10,
  rtINV = 11,
  rtITMNONINV = 12,
  rtITMOTHCHG = 13,
  rtITM = 14,
  rtITMSVC = 15,
  rtJOURNAL = 16,
  rtOTHER = 17,
  rtPO = 18,
  rtSO = 19,
  rtSR = 20,
  rtSTAX = 21,
  rtVENDOR = 22,
  rtVENC = 23,
  rtBILLPAYCHECK = 24,
  rtBILLPAYCC = 25,
  rtDEPOSIT = 26,
  rtINVADJ = 27,
  rtITMRCV = 28,
  rtRCVPAY = 29,
  rtSLSTAXPAYCHECK = 30,
  rtITMFIX = 31,
  rtITMGROUP = 32,
  rtITMINV = 33,
  rtITMASS = 34,
  rtTIME = 35,
  rtTXNDISPLAY = 200,
  rtHOST = 201,
  rtLIST = 202,
};

// One code per stored request template: a type word and the qbXML version ("10" is 1.0,
// "CA30" the Canadian 3.0). 15, 33 and 51 are no member. The two members spelt "CREDTI"
// (147, 191) have no template; 148 and 190 are the Canadian credit card credit codes in use.
enum RequestCodes : int {
  rcNONE = 0,

  rcACCOUNT10 = 1,
  rcBILL10 = 2,
  rcCHARGE10 = 3,
  rcCHECK10 = 4,
  rcCREDITCARDCHARGE10 = 5,
  rcCREDITCARDCREDIT10 = 6,
  rcCREDITMEMO10 = 7,
  rcESTIMATE10 = 8,
  rcINVOICE10 = 9,
  rcITEMNONINVENTORY10 = 10,
  rcITEMOTHERCHARGE10 = 11,
  rcITEM10 = 12,
  rcITEMSERVICE10 = 13,
  rcPURCHASEORDER10 = 14,
  rcSALESRECEIPT10 = 16,
  rcSALESTAXCODE10 = 17,
  rcVENDORCREDIT10 = 18,
  rcACCOUNT11 = 19,
  rcBILL11 = 20,
  rcCHARGE11 = 21,
  rcCHECK11 = 22,
  rcCREDITCARDCHARGE11 = 23,
  rcCREDITCARDCREDIT11 = 24,
  rcCREDITMEMO11 = 25,
  rcESTIMATE11 = 26,
  rcINVOICE11 = 27,
  rcITEMNONINVENTORY11 = 28,
  rcITEMOTHERCHARGE11 = 29,
  rcITEM11 = 30,
  rcITEMSERVICE11 = 31,
  rcPURCHASEORDER11 = 32,
  rcSALESRECEIPT11 = 34,
  rcSALESTAXCODE11 = 35,
  rcVENDORCREDIT11 = 36,
  rcACCOUNT20 = 37,
  rcBILL20 = 38,
  rcCHARGE20 = 39,
  rcCHECK20 = 40,
  rcCREDITCARDCHARGE20 = 41,
  rcCREDITCARDCREDIT20 = 42,
  rcCREDITMEMO20 = 43,
  rcESTIMATE20 = 44,
  rcINVOICE20 = 45,
  rcITEMNONINVENTORY20 = 46,
  rcITEMOTHERCHARGE20 = 47,
  rcITEM20 = 48,
  rcITEMSERVICE20 = 49,
  rcPURCHASEORDER20 = 50,
  rcSALESRECEIPT20 = 52,
  rcSALESTAXCODE20 = 53,
  rcVENDORCREDIT20 = 54,
  rcACCOUNT21 = 55,
  rcBILL21 = 56,
  rcCHARGE21 = 57,
  rcCHECK21 = 58,
  rcCREDITCARDCHARGE21 = 59,
  rcCREDITCARDCREDIT21 = 60,
  rcCREDITMEMO21 = 61,
  rcESTIMATE21 = 62,
  rcINVOICE21 = 63,
  rcITEMNONINVENTORY21 = 64,
  rcITEMOTHERCHARGE21 = 65,
  rcITEM21 = 66,
  rcITEMSERVICE21 = 67,
  rcPURCHASEORDER21 = 68,
  rcSALESORDER21 = 69,
  rcSALESRECEIPT21 = 70,
  rcSALESTAXCODE21 = 71,
  rcVENDORCREDIT21 = 72,

  rcCUSTOMER10 = 73,
  rcEMPLOYEE10 = 74,
  rcJOURNALENTRY10 = 75,
  rcOTHERNAME10 = 76,
  rcVENDOR10 = 77,
  rcCUSTOMER11 = 78,
  rcEMPLOYEE11 = 79,
  rcJOURNALENTRY11 = 80,
  rcOTHERNAME11 = 81,
  rcVENDOR11 = 82,
  rcCUSTOMER20 = 83,
  rcEMPLOYEE20 = 84,
  rcJOURNALENTRY20 = 85,
  rcOTHERNAME20 = 86,
  rcVENDOR20 = 87,
  rcCUSTOMER21 = 88,
  rcEMPLOYEE21 = 89,
  rcJOURNALENTRY21 = 90,
  rcOTHERNAME21 = 91,
  rcVENDOR21 = 92,

  rcACCOUNT30 = 93,
  rcBILL30 = 94,
  rcCHARGE30 = 95,
  rcCHECK30 = 96,
  rcCREDITCARDCHARGE30 = 97,
  rcCREDITCARDCREDIT30 = 98,
  rcCREDITMEMO30 = 99,
  rcESTIMATE30 = 100,
  rcINVOICE30 = 101,
  rcITEMNONINVENTORY30 = 102,
  rcITEMOTHERCHARGE30 = 103,
  rcITEM30 = 104,
  rcITEMSERVICE30 = 105,
  rcPURCHASEORDER30 = 106,
  rcSALESORDER30 = 107,
  rcSALESRECEIPT30 = 108,
  rcSALESTAXCODE30 = 109,
  rcVENDORCREDIT30 = 110,
  rcCUSTOMER30 = 111,
  rcEMPLOYEE30 = 112,
  rcJOURNALENTRY30 = 113,
  rcOTHERNAME30 = 114,
  rcVENDOR30 = 115,
  rcTXNDISPLAY30 = 116,

  rcBILLPAYMENTCHECK20 = 117,
  rcBILLPAYMENTCHECK21 = 118,
  rcBILLPAYMENTCHECK30 = 119,
  rcBILLPAYMENTCREDITCARD20 = 120,
  rcBILLPAYMENTCREDITCARD21 = 121,
  rcBILLPAYMENTCREDITCARD30 = 122,
  rcDEPOSIT20 = 123,
  rcDEPOSIT21 = 124,
  rcDEPOSIT30 = 125,
  rcINVENTORYADJUSTMENT20 = 126,
  rcINVENTORYADJUSTMENT21 = 127,
  rcINVENTORYADJUSTMENT30 = 128,
  rcITEMRECEIPT30 = 129,
  rcRECEIVEPAYMENT11 = 130,
  rcRECEIVEPAYMENT20 = 131,
  rcRECEIVEPAYMENT21 = 132,
  rcRECEIVEPAYMENT30 = 133,
  rcSALESTAXPAYMENTCHECK20 = 134,
  rcSALESTAXPAYMENTCHECK21 = 135,
  rcSALESTAXPAYMENTCHECK30 = 136,

  rcACCOUNTCA20 = 137,
  rcACCOUNTCA30 = 138,
  rcBILLCA20 = 139,
  rcBILLCA30 = 140,
  rcCHARGECA20 = 141,
  rcCHARGECA30 = 142,
  rcCHECKCA20 = 143,
  rcCHECKCA30 = 144,
  rcCREDITCARDCHARGECA20 = 145,
  rcCREDITCARDCHARGECA30 = 146,
  rcCREDTICARDCREDITCA20 = 147,
  rcCREDITCARDCREDITCA30 = 148,
  rcCREDITMEMOCA20 = 149,
  rcCREDITMEMOCA30 = 150,
  rcESTIMATECA20 = 151,
  rcESTIMATECA30 = 152,
  rcINVOICECA20 = 153,
  rcINVOICECA30 = 154,
  rcITEMNONINVENTORYCA20 = 155,
  rcITEMNONINVENTORYCA30 = 156,
  rcITEMOTHERCHARGECA20 = 157,
  rcITEMOTHERCHARGECA30 = 158,
  rcITEMCA20 = 159,
  rcITEMCA30 = 160,
  rcITEMSERVICECA20 = 161,
  rcITEMSERVICECA30 = 162,
  rcPURCHASEORDERCA20 = 163,
  rcPURCHASEORDERCA30 = 164,
  rcSALESRECEIPTCA20 = 165,
  rcSALESRECEIPTCA30 = 166,
  rcVENDORCREDITCA20 = 167,
  rcVENDORCREDITCA30 = 168,
  rcSALESORDERCA30 = 169,
  rcBILLPAYMENTCHECKCA20 = 170,
  rcBILLPAYMENTCHECKCA30 = 171,
  rcDEPOSITCA20 = 172,
  rcDEPOSITCA30 = 173,
  rcEMPLOYEECA20 = 174,
  rcEMPLOYEECA30 = 175,
  rcINVENTORYADJUSTMENTCA20 = 176,
  rcINVENTORYADJUSTMENTCA30 = 177,
  rcJOURNALENTRYCA20 = 178,
  rcJOURNALENTRYCA30 = 179,
  rcRECEIVEPAYMENTCA20 = 180,
  rcRECEIVEPAYMENTCA30 = 181,
  rcVENDORCA20 = 182,
  rcVENDORCA30 = 183,
  rcCUSTOMERCA20 = 184,
  rcCUSTOMERCA30 = 185,
  rcITEMRECEIPTCA30 = 186,
  rcTXNDISPLAYCA30 = 187,
  rcBILLPAYMENTCREDITCARDCA20 = 188,
  rcBILLPAYMENTCREDITCARDCA30 = 189,
  rcCREDITCARDCREDITCA20 = 190,
  rcCREDTICARDCREDITCA30 = 191,
  rcOTHERNAMECA20 = 192,
  rcOTHERNAMECA30 = 193,

  rcHOST10 = 194,
  rcHOST11 = 195,
  rcHOST20 = 196,
  rcHOST21 = 197,
  rcHOST30 = 198,
  rcHOSTCA20 = 199,
  rcHOSTCA30 = 200,
  rcLIST30 = 201,
  rcLISTCA30 = 202,
  rcITMGROUP10 = 203,
  rcITMGROUP11 = 204,
  rcITMGROUP20 = 205,
  rcITMGROUP21 = 206,
  rcITMGROUP30 = 207,
  rcITMGROUPCA20 = 208,
  rcITMGROUPCA30 = 209,
  rcITMFIX30 = 210,
  rcITMFIXCA30 = 211,
  rcITMINV10 = 212,
  rcITMINV11 = 213,
  rcITMINV20 = 214,
  rcITMINV21 = 215,
  rcITMINV30 = 216,
  rcITMINVCA20 = 217,
  rcITMINVCA30 = 218,
  rcITMASS20 = 219,
  rcITMASS21 = 220,
  rcITMASS30 = 221,
  rcITMASSCA20 = 222,
  rcITMASSCA30 = 223,
  rcTIME10 = 224,
  rcTIME11 = 225,
  rcTIME20 = 226,
  rcTIME21 = 227,
  rcTIME30 = 228,
  rcTIMECA20 = 229,
  rcTIMECA30 = 230,
};

// One code per stored modify template.
enum ModCodes : int {
  modNONE = 0,
  modINVOICE21 = 1,
  modINVOICE30 = 2,
  modPURCHASEORDER21 = 3,
  modPURCHASEORDER30 = 4,
  modCREDITMEMO30 = 5,
  modSALESORDER30 = 6,
  modINVOICECA30 = 7,
  modPURCHASEORDERCA30 = 8,
  modCREDITMEMOCA30 = 9,
  modSALESORDERCA30 = 10,
};

// The action word of a qbXML message name.
enum ActionTypes : int {
  atNONE = 0,
  atQUERY = 1,
  atADD = 2,
  atMOD = 3,
};

enum DateFilterTypes : int {
  dfNONE = 0,  // no date filter
  dfTRAN = 1,  // transaction date
  dfMOD = 2,   // modified date
};

// The kinds of tag table run of the database manager.
enum UpdateTypes : int {
  utINIT = 0,
  utUPDATE = 1,
  utRESET = 2,
};

// Word matching of the quick search.
enum WordScanTypes : int {
  wsNONE = 0,
  wsANY = 1,
  wsANYCASE = 2,
  wsPHRASE = 3,
  wsPHRASECASE = 4,
};

// How a hit can be shown in the accounting program.
enum InteractiveTypes : int {
  itNONE = 0,  // not at all
  itTRAN = 1,  // as a transaction
  itLIST = 2,  // as a list entry
};

// Data type of a response element. The numeric kinds carry bit 64 and share their values with
// the toolbox's comparison data types.
enum QBXMLDataTypes : int {
  qbxNONE = 0,
  qbxAMOUNT = 65,
  qbxBOOL = 33,
  qbxDATETIME = 3,
  qbxDATE = 4,
  qbxENUM = 5,
  qbxFLOAT = 70,
  qbxGUID = 7,
  qbxID = 8,
  qbxINT = 73,
  qbxPERCENT = 74,
  qbxPRICE = 75,
  qbxQUANTITY = 76,
  qbxSTRING = 141,
  qbxTIMEINTERVAL = 14,
};

// Session errors of the request processor that are explained to the user (HRESULT values),
// and the operating system's "module not found" for a missing request processor library.
enum HandledErrors : int {
  heACCESSDENIED = -2147220448,        // 0x80040420
  heNOTAUTO = -2147220451,             // 0x8004041D
  heQBINTERNAL = -2147220452,          // 0x8004041C
  heGRANTFILE = -2147220456,           // 0x80040418
  heNEEDFILE = -2147220457,            // 0x80040417
  heNEEDFILERUN = -2147220458,         // 0x80040416
  heDIFFMODE = -2147220464,            // 0x80040410
  heNOSESSION = -2147220468,           // 0x8004040C
  heNONAME = -2147220469,              // 0x8004040B
  heUNEXPECTED = -2147220478,          // 0x80040402
  heOTHSINGLE = -2147220446,           // 0x80040422
  heUNSUPPORTEDVERSION = -2147220445,  // 0x80040423
  heMISSINGQBXML = -2147024770,        // 0x8007007E
  heMODAL = -2147220460,               // 0x80040414
};

// Truth values on the interfaces.
enum BooleanConstants : int {
  False = 0,
  True = -1,
};

}  // namespace kordocs
