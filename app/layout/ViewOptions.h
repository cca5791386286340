#pragma once

#include "app/layout/ColumnPanel.h"

#include <QList>

class QRadioButton;

namespace vorlane {

// The task page of the preferences wizard: two option buttons side by side under the label,
// both named "optType" with the dynamic property "Index" 0 ("Add/Remove Columns") and 1
// ("Modify Columns"), so branch conditions name them "opttype(0)" and "opttype(1)". Every
// showing clears both. The page decides nothing itself: IsValid is always True, also with
// neither option chosen.
class ViewOptions : public ColumnPanel {
  Q_OBJECT

 public:
  explicit ViewOptions(AppContext& Context, QWidget* parent = nullptr);

  bool IsValid() override { return true; }

 protected:
  void Showing() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<QRadioButton*> mOptType;
};

}  // namespace vorlane
