#pragma once

// What the value-input tests share: a context whose notices are recorded, and a log of a
// palette's or viewport's signals as short texts ("Added 1", "Change 0 ab").

#include "app/criteria/ListPalette.h"
#include "app/model/AppContext.h"
#include "app/shell/testing/ScriptedDialogs.h"

#include <QLineEdit>
#include <QStringList>

#include <memory>

namespace vorlane::inputstest {

struct RecordingContext {
  RecordingContext() {
    auto owned = std::make_unique<shelltest::ScriptedDialogs>();
    dialogs = owned.get();
    app.setDialogs(std::move(owned));
  }
  AppContext app;
  shelltest::ScriptedDialogs* dialogs;
};

inline QString logValue(const QVariant& value) {
  return value.typeId() == QMetaType::Double ? "#" + QString::number(value.toDouble())
                                             : value.toString();
}

// Every signal of the palette, in order; numbers show as "#n".
inline void LogPalette(ListPalette& palette, QStringList& log) {
  QObject::connect(&palette, &ListPalette::CheckSize, [&log](int i) { log << QString("CheckSize %1").arg(i); });
  QObject::connect(&palette, &ListPalette::Added, [&log](int i) { log << QString("Added %1").arg(i); });
  QObject::connect(&palette, &ListPalette::Removed, [&log](int i) { log << QString("Removed %1").arg(i); });
  QObject::connect(&palette, &ListPalette::Change, [&log](int i, const QVariant& v) {
    log << QString("Change %1 %2").arg(i).arg(logValue(v));
  });
}

// Line i of a palette (the lines of a viewport's palette as well).
inline QLineEdit* Line(const QWidget& owner, int i) {
  return owner.findChild<QLineEdit*>(QString("txtDta(%1)").arg(i));
}

}  // namespace vorlane::inputstest
