/*
 * Turns tab-separated rows of the tag control table into tag table entries. AddTagListRow splits
 * one line and converts its fields: numeric fields go through shortNumber and flag fields through
 * flag. AddControlTableRows passes it each non-blank row after the heading of the catalogue's
 * control file. A bad row raises a Failure carrying run-time error number 6, 9 or 13.
 */
#include "app/database/TagList.h"

#include "app/database/Cursor.h"
#include "app/model/QBXMLTag.h"
#include "app/model/Text.h"
#include "kordocs/Documents.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace vorlane::database {

namespace {

const QString Source = QStringLiteral("Vorlane");

// Run-time error numbers of the conversions.
enum { errOverflow = 6, errSubscript = 9, errTypeMismatch = 13 };

int shortNumber(const QString& text) {
  // std::nearbyint uses the current rounding mode, normally to nearest even, so 2.5 becomes 2 and
  // 3.5 becomes 4. The negated test also rejects NaN, and 40000 raises Overflow.
  const double rounded = std::nearbyint(LeadingNumber(text));
  if (!(rounded >= -32768 && rounded <= 32767)) Raise(errOverflow, QStringLiteral("Overflow"), Source);
  return int(rounded);
}

bool flag(const QString& text) {
  const QString word = text.trimmed();
  if (word.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return true;
  if (word.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return false;
  // Any other word must parse whole as a number: "1" gives true, "0.0" false, "yes" Type mismatch.
  bool ok = false;
  const double number = word.toDouble(&ok);
  if (!ok) Raise(errTypeMismatch, QStringLiteral("Type mismatch"), Source);
  return number != 0;
}

}  // namespace

void AddTagListRow(QBXMLTags& tags, const QString& line) {
  const QStringList f = line.split(u'\t');
  // Fields past the eighteenth are ignored.
  if (f.size() < 18) Raise(errSubscript, QStringLiteral("Subscript out of range"), Source);
  const int defaultSequence = shortNumber(f[2]);
  const QBXMLTagPtr row =
      tags.Add(shortNumber(f[0]), f[1], defaultSequence, shortNumber(f[3]), f[4], f[5],
               shortNumber(f[6]), f[7], flag(f[8]), f[9], f[14], 0);
  row->setVersion21(flag(f[10]));
  row->setVersion20(flag(f[11]));
  row->setVersion11(flag(f[12]));
  row->setVersion10(flag(f[13]));
  row->setVersion30(flag(f[15]));
  row->setVersionCA20(flag(f[16]));
  row->setVersionCA30(flag(f[17]));
  row->setSequence(defaultSequence);
  row->setUserHeading(f[5]);
}

void AddControlTableRows(QBXMLTags& tags) {
  static const QRegularExpression rowEnd(QStringLiteral("\r\n|\r|\n"));
  const QStringList rows = kordocs::Documents().ControlFile(kordocs::CallerCode).split(rowEnd);
  // Starting at 1 skips the heading row.
  for (qsizetype at = 1; at < rows.size(); ++at)
    if (!IsBlank(rows[at])) AddTagListRow(tags, rows[at]);
}

}  // namespace vorlane::database
