#pragma once

#include <QString>

namespace vorlane {
class QBXMLTags;
}

namespace vorlane::database {

// Adds one row of the tag control table (18 tab-separated fields) to the tag table with ID 0,
// Sequence taken from Default Sequence and UserHeading from Default Heading; the version flags
// are set on the row the table hands back (the present one for a repeated code and tag name).
// Code, the sequences and Level read the leading number, rounded half to even into 16 bits; the
// flags read TRUE or FALSE in any letter case or a number (non-zero is true). Throws Failure for
// fewer than 18 fields, a flag that is none, or a number beyond 16 bits.
void AddTagListRow(QBXMLTags& tags, const QString& line);

// Adds every row of the catalogue's own tag control table by AddTagListRow: its heading line and
// blank lines are skipped; rows end at CR LF, a lone CR or a lone LF.
void AddControlTableRows(QBXMLTags& tags);

}  // namespace vorlane::database
