#pragma once

#include "app/layout/ColumnPanel.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vorlane {

// The column preview page: the shown columns as the headings of the empty list "lstView" (one
// section per tag with Sequence above 0, in column order, the tag's TagName in the section's
// Qt::UserRole data, its Heading as text). Sections can be dragged to new places. Clicking a
// heading puts its text into "txtHeading" ("Column Heading", on the row below the list) and
// enables it; every change of that text renames the heading at once.
//
// Each showing sorts the view's tags (ViewTags::Sort(true), so shown tags come first in column
// order), rebuilds the headings, forgets the clicked heading and disables the text box (its text
// stays). Moves and renames live only in the list until IsValid.
//
// Keyboard: in the list, Left and Right choose the neighbouring heading as a click would, and
// Ctrl+Left and Ctrl+Right move the chosen heading one place.
class ViewPreview : public ColumnPanel {
  Q_OBJECT

 public:
  explicit ViewPreview(AppContext& Context, QWidget* parent = nullptr);

  // Writes each heading's place as the user sees it (1 for the leftmost) into its tag's
  // Sequence and its text into the tag's Heading. Tags without a heading keep their Sequence.
  // Always True.
  bool IsValid() override;

 protected:
  void Showing() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void columnClick(int Section);
  void headingChanged(const QString& Text);
  // The keyboard's column click and move: Step -1 (left) or 1 (right).
  void chooseNeighbour(int Step);
  void moveChosen(int Step);

  QTreeWidget* mLstView;
  QLabel* mLblHdr;
  QLineEdit* mTxtHeading;
  int mClicked = -1;  // logical section last clicked, -1 for none
};

}  // namespace vorlane
