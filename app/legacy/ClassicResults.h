#pragma once

// The parts of the classic results window that need no widgets: the bottom bar's widths, the
// cells of a record, the tag path of an element, print-flag entries and updates, and the
// blinking of the busy icon. Row keys and record IDs are the results lists' (ListFill.h).

#include "platform/xml/XmlDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kordocs {
class EnumStrings;
}

namespace vorlane {

// --- the bottom bar --------------------------------------------------------------------------

// Widths, in twips, of the status box and of the entry box on the bottom bar.
struct InfoBarWidths {
  int Status = 0;
  int Info = 0;
};

// BarWidth: the bar's width; FixedWidth: what its buttons and separators take. While the entry
// box is locked it is 315 wide and the status box takes the rest. Once unlocked, the status box
// is 2000 wide while the entry box is blank (after trimming), or StatusTextWidth when its text
// needs more (2000 was measured for a narrower font) as far as the entry box keeps 2000, and 10
// once the entry box holds text; the entry box takes the rest.
InfoBarWidths ArrangeInfoBar(int BarWidth, int FixedWidth, bool InfoLocked,
                             const QString& InfoText, int StatusTextWidth = 0);

// --- rows and records ------------------------------------------------------------------------

// The texts a record shows in a list's columns. Columns are keyed by tag paths, each "//", a
// record name and the element steps below the record ("//InvoiceRet/CustomerRef/FullName"):
// the cell is the text of the first element at those steps, "" when there is none or the path
// names another record.
class RecordCells {
 public:
  explicit RecordCells(const QStringList& ColumnKeys);
  QStringList Values(const platform::xml::Node& Record) const;

 private:
  struct Column {
    QString record;
    QString steps;
  };
  std::vector<Column> mColumns;
};

// The tag path of an element of a record of the request type: "//" and the record element's
// name (the type's return name), then "/" and the name of each element down to this one. ""
// for an element outside such a record.
QString NodePath(const kordocs::EnumStrings& Vocabulary, int RequestType,
                 const platform::xml::Node& Element);

// --- print flags -----------------------------------------------------------------------------

// One entry of the list the link server's SetToPrint takes: the record's TxnID, a Tab, its
// EditSequence ("" when it has none), a Tab and the row key.
QString PrintFlagEntry(const platform::xml::Node& Record, const QString& Key);

// One change the link server confirmed: the row key, the new print flag text and the new
// EditSequence.
struct PrintFlagChange {
  QString Key;
  QString Flag;
  QString EditSequence;
};

// The changes of a SetToPrint result: entries separated by ",", fields by Tab. Entries with
// fewer than three fields are skipped; "" gives none.
QList<PrintFlagChange> ReadPrintFlagChanges(const QString& Result);

// Writes a change into the record: the text of its IsToBePrinted and of its EditSequence, each
// when the record has it. Returns the tag path of IsToBePrinted (the column that shows it), or
// "" when the record has none.
QString UpdatePrintFlag(const kordocs::EnumStrings& Vocabulary, int RequestType,
                        platform::xml::Node Record, const PrintFlagChange& Change);

// --- the busy icon ---------------------------------------------------------------------------

// The window icon while requests run: on every second tick it switches between the images
// "blink" and "normal", starting with "blink".
class IconBlink {
 public:
  // The image the icon becomes on this tick, or "" when it stays.
  QString Tick();

 private:
  bool mBlink = false;
  int mCounter = 0;  // 0 to 9
};

}  // namespace vorlane
