#pragma once

#include <QString>

#include <array>
#include <span>

#include "kordocs/Enums.h"

// The request-type table shared by EnumStrings and Documents.
namespace kordocs::detail {

inline constexpr int kVersionCount = 7;

// The qbXML versions, in the order of RequestTypeRow::codes.
inline constexpr std::array<const char*, kVersionCount> kVersions = {
    "1.0", "1.1", "2.0", "2.1", "3.0", "CA2.0", "CA3.0"};

struct RequestTypeRow {
  RequestTypes type;
  const char* baseName;  // the qbXML object name every element name is built from
  const char* title;     // plural display title
  std::array<RequestCodes, kVersionCount> codes;  // template per version; rcNONE for none
  InteractiveTypes interactive;                   // in the versions with display requests
};

std::span<const RequestTypeRow> requestTypeRows();

// The row of a request type, or nullptr for a type not in the table.
const RequestTypeRow* findRequestType(RequestTypes type);

// Position of an exact version text in kVersions, or -1.
int versionIndex(const QString& version);

}  // namespace kordocs::detail
