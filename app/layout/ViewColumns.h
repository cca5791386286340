#pragma once

#include "app/layout/ColumnPanel.h"

class QTreeWidget;

namespace vorlane {

// The column tree page: which tags of the view are shown as result columns. The flat tree
// "tvwView" (left half; the label takes the right half) holds one checkable row per view tag in
// the view's order: key (Qt::UserRole) the tag's TagName, text its Heading, checked when its
// Sequence is above 0; Level 2 in blue (RGB 0,0,255), Level 3 and deeper in red (RGB 255,0,0),
// other levels in the tree's own colour. The rows are rebuilt at every showing, so marks that
// were not validated are dropped.
//
// A click on a row outside its check indicator, made with any mouse button (the click test of
// platform/widgets: same button and Shift/Ctrl/Alt as the press, not moved), toggles the row's
// mark once; on the indicator the tree's own toggle acts; Space toggles the current row.
class ViewColumns : public ColumnPanel {
  Q_OBJECT

 public:
  explicit ViewColumns(AppContext& Context, QWidget* parent = nullptr);

  // With no row checked: the notice "Vorlane Wizard" and False, and no tag changes. Otherwise
  // the checked rows' tags are numbered in tree order from the view's greatest Sequence + 1
  // (from 1 when that would pass 32767), the unchecked rows' tags get 0; True.
  bool IsValid() override;

 protected:
  void Showing() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTreeWidget* mTvwView;
};

}  // namespace vorlane
