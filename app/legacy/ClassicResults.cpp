/*
 * Helpers for the classic results window that work only on numbers, strings and XML nodes.
 * ArrangeInfoBar splits the bottom bar between the status box and the entry box. RecordCells
 * parses its column tag paths once, then reads each record's cells from them. NodePath builds the
 * same kind of tag path back from an element. UpdatePrintFlag uses it to name the column that a
 * change from ReadPrintFlagChanges touched. IconBlink keeps a counter between calls to Tick.
 */
#include "app/legacy/ClassicResults.h"

#include "app/model/Text.h"
#include "kordocs/EnumStrings.h"

#include <algorithm>

namespace vorlane {

using platform::xml::Node;

InfoBarWidths ArrangeInfoBar(int BarWidth, int FixedWidth, bool InfoLocked,
                             const QString& InfoText, int StatusTextWidth) {
  InfoBarWidths widths;
  if (InfoLocked) {
    // Example: BarWidth 9000 and FixedWidth 3000 give Info 315 and Status 9000 - 3315 = 5685.
    widths.Info = 315;
    widths.Status = BarWidth - (FixedWidth + widths.Info);
  } else {
    constexpr int BlankStatus = 2000;
    // A longer status text widens the status box as far as the entry box keeps as much.
    const int room = BarWidth - FixedWidth - BlankStatus;
    widths.Status =
        IsBlank(InfoText) ? std::max(BlankStatus, std::min(StatusTextWidth, room)) : 10;
    widths.Info = BarWidth - (FixedWidth + widths.Status);
  }
  // Clamping after both branches turns a bar narrower than its fixed parts into zero widths
  // instead of negative ones.
  widths.Status = std::max(widths.Status, 0);
  widths.Info = std::max(widths.Info, 0);
  return widths;
}

RecordCells::RecordCells(const QStringList& ColumnKeys) {
  for (const QString& key : ColumnKeys) {
    Column column;
    if (key.startsWith(QLatin1String("//"))) {
      // This finds the slash after the leading "//". For "//InvoiceRet/CustomerRef/FullName",
      // slash is 12, record is mid(2, 10) = "InvoiceRet" and steps is "CustomerRef/FullName". A
      // key with no further slash keeps the rest as the record with empty steps.
      const qsizetype slash = key.indexOf(QLatin1Char('/'), 2);
      column.record = key.mid(2, slash < 0 ? -1 : slash - 2);
      if (slash > 0) column.steps = key.mid(slash + 1);
    }
    mColumns.push_back(std::move(column));
  }
}

QStringList RecordCells::Values(const Node& Record) const {
  QStringList values;
  values.reserve(static_cast<qsizetype>(mColumns.size()));
  const QString name = Record.name();
  for (const Column& column : mColumns) {
    // Empty steps covers both keys without "//" and keys naming only a record, so those columns
    // are always blank.
    if (column.steps.isEmpty() || column.record != name)
      values << QString();
    else
      values << Record.childByPath(column.steps).text();
  }
  return values;
}

QString NodePath(const kordocs::EnumStrings& Vocabulary, int RequestType, const Node& Element) {
  const QString recordName = Vocabulary.ReturnName(static_cast<kordocs::RequestTypes>(RequestType));
  QString path;
  // The loop walks up through parents, prepending names, until it reaches the element named by the
  // type's return name. A null parent or a node that is not an element ends the walk with "".
  // Example: IsToBePrinted under InvoiceRet gives "//InvoiceRet/IsToBePrinted".
  for (Node at = Element; !at.isNull() && at.type() == platform::xml::ElementNode;
       at = at.parent()) {
    path.prepend(at.name());
    if (at.name() == recordName) return QStringLiteral("//") + path;
    path.prepend(QLatin1Char('/'));
  }
  return QString();
}

QString PrintFlagEntry(const Node& Record, const QString& Key) {
  return Record.childByPath(u"TxnID").text() + QLatin1Char('\t') +
         Record.childByPath(u"EditSequence").text() + QLatin1Char('\t') + Key;
}

QList<PrintFlagChange> ReadPrintFlagChanges(const QString& Result) {
  QList<PrintFlagChange> changes;
  // SkipEmptyParts drops empty entries, such as one after a trailing comma. Fields past the third
  // are ignored, and their order is key, flag, EditSequence.
  for (const QString& entry : Result.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList fields = entry.split(QLatin1Char('\t'));
    if (fields.size() < 3) continue;
    changes << PrintFlagChange{fields.at(0), fields.at(1), fields.at(2)};
  }
  return changes;
}

QString UpdatePrintFlag(const kordocs::EnumStrings& Vocabulary, int RequestType, Node Record,
                        const PrintFlagChange& Change) {
  Node editSequence = Record.childByPath(u"EditSequence");
  // EditSequence is written even when the record has no IsToBePrinted, so a record can take the
  // new sequence while the call returns "".
  if (!editSequence.isNull()) editSequence.setText(Change.EditSequence);
  Node flag = Record.childByPath(u"IsToBePrinted");
  if (flag.isNull()) return QString();
  flag.setText(Change.Flag);
  return NodePath(Vocabulary, RequestType, flag);
}

QString IconBlink::Tick() {
  QString image;
  // The image changes only on even counts. Counter 0 gives "blink", 1 gives "", 2 gives "normal",
  // 4 gives "blink". Because 10 is even, wrapping to 0 keeps the alternation unbroken.
  if (mCounter % 2 == 0) {
    mBlink = !mBlink;
    image = mBlink ? QStringLiteral("blink") : QStringLiteral("normal");
  }
  mCounter = (mCounter + 1) % 10;
  return image;
}

}  // namespace vorlane
