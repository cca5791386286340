#pragma once

#include <QLatin1String>
#include <QString>

#include "kordocs/Enums.h"

namespace kordocs {

// The text that the members handing out stored documents expect as their `callerCode`
// argument. It only tells the catalogue's own callers from others; it protects nothing.
inline constexpr QLatin1String CallerCode{"640219"};

// The stored qbXML request and modify templates and the tag control file, each handed out as
// one text exactly as stored (CR LF line ends in the templates, CR alone in the control file).
// A wrong caller code, an unknown code or a missing document gives the empty text.
class Documents {
 public:
  QString RequestXML(RequestCodes code, const QString& callerCode) const;
  QString ModXML(ModCodes code, const QString& callerCode) const;
  QString ControlFile(const QString& callerCode) const;
  // "Invoice Query Version 2.1", "Host Query Canadian 3.0"; empty for codes without one.
  QString Description(RequestCodes code) const;
};

}  // namespace kordocs
