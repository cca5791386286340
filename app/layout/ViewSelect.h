#pragma once

#include "app/layout/ColumnPanel.h"

class QComboBox;
class QLabel;

namespace vorlane {

// The first page of the preferences wizard: the list or transaction type whose columns are
// edited. "List/Transaction View" beside the drop-down list "cboType" of the 35 request titles
// (the item at position i stands for request type i + 1; "Items", type 14, included; an empty
// list without a request vocabulary). Nothing is chosen at first, and showing the page keeps
// the choice.
class ViewSelect : public ColumnPanel {
  Q_OBJECT

 public:
  explicit ViewSelect(AppContext& Context, QWidget* parent = nullptr);

  // Without a choice: the notice "Vorlane Wizard" and False, the view unchanged. Else the view
  // takes the chosen request type and, in place of its tags, that type's tag table rows in
  // table order (none without a tag table); True.
  bool IsValid() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* mLblHdr;
  QComboBox* mCboType;
};

}  // namespace vorlane
