#pragma once

// The information texts of the two column layout wizards' steps. Paragraphs are separated by
// carriage returns without line feeds; "&requesttitle" is replaced when a panel shows the text.

#include <QString>

namespace vorlane::wizardtexts {

// Choosing the request type (preferences wizard, step 1).
inline QString ChooseType() {
  return QStringLiteral(
      "Welcome to the Search Results Preferences Wizard\r\r"
      "Use this wizard, to define how QuickBooks data columns are "
      "to appear in your search results, for each type of list and/or "
      "transaction.\r\r"
      "To begin, select a list or transaction type from "
      "the drop-down list below this paragraph.");
}

// Choosing the task (preferences wizard, step 2).
inline QString ChooseTask() {
  return QStringLiteral(
      "Use this panel to choose how you want to change the search results "
      "of &requesttitle QuickBooks data.\r\r"
      "By selecting \"Add/Remove Columns\" you will be able to control which &requesttitle "
      "QuickBooks data columns will appear in the search results.\r\r"
      "By selecting \"Modify Columns\" you will be able to set the sequence of the data columns, "
      "and optionally change their column headings.");
}

// Choosing the columns, preferences wizard.
inline QString ChooseColumns() {
  return QStringLiteral(
      "Use this panel to select which QuickBooks data columns are to "
      "appear in your search results for &requesttitle.\r\r"
      "Columns listed in black are always considered good "
      "selections.\r\r"
      "Columns listed in blue, may be referential data. "
      "Names of payees, customers, vendors, accounts, etc. are "
      "typically returned as referential data.  If a blue "
      "column is one of these columns, then it is a good selection.\r\r"
      "Columns listed in red "
      "are not considered good selections, because they most "
      "likely are related to detail line items, that appear "
      "more than once in the data. If you select a red, or blue "
      "column, then only the first occurrence of that data will "
      "be displayed in the search results.");
}

// Choosing the columns, display-columns wizard.
inline QString ChooseDisplayColumns() {
  return QStringLiteral(
      "Use this panel to select which QuickBooks data columns are to "
      "appear in your search results for &requesttitle.\r\r"
      "Columns listed in black are always considered good "
      "selections.\r\r"
      "Columns listed in blue, may be referential data. \r\r"
      "Columns listed in red "
      "are not considered good selections, because they most "
      "likely are related to detail line items.\r\r"
      "Click Help for more detail.");
}

// Ordering and renaming the columns (both wizards).
inline QString OrderColumns() {
  return QStringLiteral(
      "Use this panel, to set the default positions/sequence of the "
      "QuickBooks data columns, for &requesttitle, "
      "that are returned for the "
      "search results, by dragging a column to the "
      "left or the right.\r"
      "In addition, you can change the text of the column. "
      "When you click on a column, you can edit the text in "
      "the input field below.");
}

}  // namespace vorlane::wizardtexts
