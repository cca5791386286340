/*
 * A save dialog that records its settings on each ShowSave, then applies the next scripted answer.
 */
#include "app/shell/testing/ScriptedSaveFileDialog.h"

namespace vorlane::shelltest {

bool ScriptedSaveFileDialog::ShowSave() {
  // The record is taken before an answer changes anything, so `shown` holds the proposed file and
  // filter, not the chosen ones.
  shown.append({m_dialogTitle, m_filter, m_filterIndex, m_fileName, m_flags, m_cancelError});
  if (answers.isEmpty()) return false;
  const Answer answer = answers.takeFirst();
  if (!answer.Accept) return false;
  if (!answer.FileName.isEmpty()) m_fileName = answer.FileName;
  // A FilterIndex of 0 or less keeps the filter that was set.
  if (answer.FilterIndex > 0) m_filterIndex = answer.FilterIndex;
  return true;
}

}  // namespace vorlane::shelltest
