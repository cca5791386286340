#pragma once

#include "platform/spreadsheet/Workbook.h"

#include <QColor>

namespace platform::spreadsheet::test {

struct SampleFormats {
  int heading;
  int money;
  int total;
};

// The book's font (Verdana 8, top aligned) and the formats a results sheet uses: yellow headings
// on grey, money with red negatives in brackets, a bold italic total on light green.
inline SampleFormats AddSampleFormats(Workbook& book) {
  book.setFont("Verdana", 8);
  book.setTopAligned(true);
  Format heading;
  heading.FontColor = QColor(0xFF, 0xFF, 0x00);
  heading.FillColor = QColor(0x69, 0x69, 0x69);
  Format money;
  money.NumberFormat = "$#,##0.00_);[Red]($#,##0.00)";
  Format total = money;
  total.Bold = total.Italic = true;
  total.FillColor = QColor(0xCC, 0xFF, 0xCC);
  return {book.AddFormat(heading), book.AddFormat(money), book.AddFormat(total)};
}

}  // namespace platform::spreadsheet::test
