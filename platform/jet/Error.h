#pragma once

#include <QString>

namespace platform::jet {

// Error numbers of the engine; they follow the classic desktop engine's numbering where it has one.
enum ErrorNumber {
  errNone = 0,
  errEngine = 3000,  // any other failure of the underlying store; the description says which
  errInvalidArgument = 3001,
  errTableExists = 3010,
  errObjectNotFound = 3011,
  errObjectExists = 3012,
  errUpdateWithoutEdit = 3020,
  errNoCurrentIndex = 3019,
  errNoCurrentRecord = 3021,
  errDuplicateKey = 3022,
  errFileNotFound = 3024,
  errDiskFull = 3026,
  errReadOnly = 3027,
  errDiskIO = 3043,
  errInvalidPath = 3044,
  errCorrupt = 3049,
  errCannotOpen = 3051,
  errTableNotFound = 3078,
  errInvalidName = 3125,
  errInvalidBookmark = 3159,
  errFieldTooSmall = 3163,
  errFieldNotUpdatable = 3164,
  errRecordDeleted = 3167,
  errFieldDefinedTwice = 3191,
  errRelatedRecordsExist = 3200,
  errRelatedRecordRequired = 3201,
  errDatabaseExists = 3204,
  errNotInTransaction = 3034,
  errNotSupportedInTransaction = 3246,
  errInvalidFieldType = 3259,
  errRecordLocked = 3260,
  errNoFieldDefined = 3264,
  errItemNotFound = 3265,
  errPrimaryKeyExists = 3283,
  errIndexExists = 3284,
  errZeroLength = 3315,
  errUnrecognizedFormat = 3343,
  errNumericOverflow = 3349,
  errOpenedExclusively = 3356,
  errNoUniqueIndex = 3368,
  errConversion = 3421,
  errObjectClosed = 3420,
  errNotAnIndex = 3800,
};

// One failure: its number, a text for people and the object that reported it.
struct Error {
  int Number = errNone;
  QString Description;
  QString Source;

  bool isError() const { return Number != errNone; }
};

}  // namespace platform::jet
