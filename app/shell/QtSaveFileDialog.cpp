/*
 * Turns the pipe-joined Filter text into Qt name filters and runs Qt's non-native save dialog
 * modally. It proposes FileName's folder and name and preselects the FilterIndex pair. On
 * acceptance the chosen file and filter are written back into the shared fields, so the next show
 * proposes them again.
 */
#include "app/shell/QtSaveFileDialog.h"

#include "platform/waits/SynchronousWait.h"

#include <QFileDialog>
#include <QFileInfo>

namespace vorlane {

QStringList NameFilters(const QString& Filter) {
  QStringList result;
  if (Filter.isEmpty()) return result;
  const QStringList parts = Filter.split(QLatin1Char('|'));
  // Steps over caption/pattern pairs. A trailing caption without a pattern gets "*", and
  // "Text|*.txt;*.log" gives "Text (*.txt *.log)".
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString caption = parts[i].trimmed();
    QString pattern = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (pattern.isEmpty()) pattern = QStringLiteral("*");
    const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
    result.append(caption.contains(bracketed) ? caption
                                              : (caption.isEmpty() ? bracketed
                                                                   : caption + QLatin1Char(' ') +
                                                                         bracketed));
  }
  return result;
}

bool QtSaveFileDialog::ShowSave() {
  QFileDialog dialog(m_owner, m_dialogTitle);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFilters(m_filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex is 1-based. value() falls back to the first filter when the index is 0 or out of
    // range, so index 5 with two filters selects the first.
    dialog.selectNameFilter(filters.value(m_filterIndex - 1, filters.first()));
  }
  if (!m_fileName.isEmpty()) {
    const QFileInfo proposed(m_fileName);
    // A name with no file part, or one ending in "/", is proposed only as a folder.
    if (proposed.fileName().isEmpty() || m_fileName.endsWith(QLatin1Char('/'))) {
      dialog.setDirectory(m_fileName);
    } else {
      dialog.setDirectory(proposed.absolutePath());
      dialog.selectFile(proposed.fileName());
    }
  }
  if (platform::waits::RunModal(dialog) != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  m_fileName = chosen.first();
  if (!filters.isEmpty()) {
    // indexOf gives -1 for a filter text not in the list, and FilterIndex then keeps its old
    // value.
    const qsizetype at = filters.indexOf(dialog.selectedNameFilter());
    if (at >= 0) m_filterIndex = int(at) + 1;
  }
  return true;
}

}  // namespace vorlane
