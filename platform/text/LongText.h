#pragma once

#include <QByteArray>
#include <QString>

// Room for a text of tens of megabytes (a long response). A block that large is mapped afresh
// for each allocation, and every 4 KiB page of it is laid out the first time it is written, one
// fault at a time: for a 50 MB string that takes hundreds of milliseconds on a virtual machine.
// The room made here asks the kernel for large pages instead (where it grants them), which lays
// the same string out in a few dozen steps.
namespace platform::text {

// Reserves room for `characters` in `text` (at least its size) and asks for large pages under it.
void ReserveLongText(QString& text, qsizetype characters);
// The same for bytes.
void ReserveLongBytes(QByteArray& bytes, qsizetype size);

}  // namespace platform::text
