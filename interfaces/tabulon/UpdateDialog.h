#pragma once

#include "tabulon/Globals.h"

#include <QString>

#include <functional>
#include <memory>

namespace tabulon {

class Database;

// What the validation needs of the schema difference dialog. The widget itself lives in its own
// library (vorlane_schemadialog), so the schema library stays free of widgets; a client that
// wants the dialog hands a factory to Database::setUpdateDialogFactory.
class UpdateDialog {
 public:
  virtual ~UpdateDialog() = default;

  virtual void setPassword(const QString& password) = 0;
  virtual void setCaption(const QString& caption) = 0;
  // Shows the declared schema with the findings of the last check.
  virtual void LoadDatabase(const Database& database) = 0;
  virtual void setInfo(const QString& text) = 0;
  // Shows the dialog modally; returns once it is hidden.
  virtual void ShowModal() = 0;
  // A ButtonsPressed value: how the dialog was left.
  virtual int ButtonPressed() const = 0;
  // One step of the progress bar, at most up to its maximum.
  virtual void IncrementProgress() = 0;
  // Called with the caption when the user chose Update and the backup completed.
  virtual void setDatabaseUpdatedHandler(std::function<void(const QString& DatabaseName)> handler) = 0;
};

using UpdateDialogFactory = std::function<std::unique_ptr<UpdateDialog>()>;

}  // namespace tabulon
