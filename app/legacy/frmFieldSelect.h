#pragma once

#include "app/model/SearchColumn.h"

#include <QDialog>

#include <array>
#include <memory>

class QTreeWidget;

namespace platform::widgets {
class JoinedButton;
}

namespace vorlane {

class ShellContext;

// The field picker of the classic window's re-search: a fixed modal dialog "Data Column Select"
// listing every tag-table row of one request type with a check box. Its caller sets RequestType,
// shows it modally, reads ButtonPressed and, after OK, Selected.
//
// Rows: the heading, the path's last name ("Actual Name"), the data type; the full tag path is
// the row's data (Qt::UserRole of column 0). Buttons, left to right: "Reset" (does nothing),
// "&Cancel" (2), "&OK" (1); both hide the dialog. Esc counts as Cancel; the close box leaves 0.
class frmFieldSelect : public QDialog {
  Q_OBJECT

 public:
  enum Buttons { OkButton = 0, CancelButton = 1, ResetButton = 2 };
  static constexpr int TagRole = Qt::UserRole;

  explicit frmFieldSelect(ShellContext& Context, QWidget* parent = nullptr);

  // 0 until a button is pressed, then 1 for OK and 2 for Cancel.
  int ButtonPressed() const { return mButtonPressed; }
  int RequestType() const { return mRequestType; }
  // Empties the list and lists every tag-table row of the type, in table order, unticked.
  void setRequestType(int value);
  QTreeWidget* ListItems() const { return mList; }
  // At least one row ticked.
  bool ContainsSelected() const;
  // A new collection of the ticked rows' tag-table rows, in list order; a row no longer in the
  // tag table is skipped.
  std::shared_ptr<SearchColumns> Selected() const;

  // obButton(OkButton), obButton(CancelButton), obButton(ResetButton).
  platform::widgets::JoinedButton* obButton(int Index) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void obButton_Click(int Index);

  ShellContext& mContext;
  int mRequestType = 0;
  int mButtonPressed = 0;
  QTreeWidget* mList;
  std::array<platform::widgets::JoinedButton*, 3> mButtons{};
};

}  // namespace vorlane
