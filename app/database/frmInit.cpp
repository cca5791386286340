/*
 * Runs the tag table jobs behind a modal progress window. Each Run function builds a window on the
 * stack, gives it its text and job code, and shows it modally. The window's timer then runs the
 * matching IOManager job once and hides the window, which ends the modal display. RunUpdate and
 * RunReset then load the tag table from the database if the job left it empty.
 */
#include "app/database/frmInit.h"

#include "app/database/IOManager.h"
#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "kordocs/Enums.h"
#include "platform/waits/SynchronousWait.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

namespace vorlane {

frmInit::frmInit(IOManager& manager, QWidget* parent)
    : QDialog(parent), m_manager(manager), m_lblInfo(new QLabel(this)), m_tmrCheck(new QTimer(this)) {
  setWindowTitle(QStringLiteral("Initialization"));
  m_lblInfo->setWordWrap(true);
  m_lblInfo->setAlignment(Qt::AlignCenter);
  m_lblInfo->setMargin(12);
  resize(420, 120);
  m_tmrCheck->setInterval(1000);
  // The job runs on the first timeout, one interval after construction, while runJob's modal
  // display is already running.
  connect(m_tmrCheck, &QTimer::timeout, this, &frmInit::tick);
  m_tmrCheck->start();
}

void frmInit::tick() {
  if (m_done) return;
  // Set before the job runs: the job yields to the message loop and the timer ticks again.
  m_done = true;
  switch (m_updateType) {
    case kordocs::utINIT: m_manager.InitDataA(); break;
    case kordocs::utUPDATE: m_manager.InitDataB(); break;
    case kordocs::utRESET: m_manager.InitDataC(); break;
    // Any other update type runs no job, but the timer still stops and the window still hides.
    default: break;
  }
  m_tmrCheck->stop();
  hide();
}

void frmInit::closeEvent(QCloseEvent* event) {
  // Only the window's own close command is refused.
  if (event->spontaneous()) {
    event->ignore();
    return;
  }
  // QDialog's own reject is called directly because this class's reject override does nothing.
  QDialog::reject();
  event->accept();
}

void frmInit::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The label covers the whole client area, so its centred text stays centred. This is skipped
  // while the window is minimized.
  if (!isMinimized()) m_lblInfo->setGeometry(rect());
}

namespace {

void runJob(IOManager& manager, int updateType, const QString& text) {
  frmInit window(manager);
  window.lblInfo()->setText(text);
  window.setUpdateType(updateType);
  platform::waits::RunModal(window);
}

void loadWhenEmpty(IOManager& manager) {
  const QBXMLTags* tags = manager.context().tagTable();
  // Loads when the table is missing or holds zero tags. RunFirstTimeInit never does this.
  if (!tags || tags->Count() == 0) manager.LoadData();
}

}  // namespace

void RunFirstTimeInit(IOManager& manager) {
  runJob(manager, kordocs::utINIT,
         QStringLiteral("Initializing Vorlane for first time use, please wait while the process "
                        "completes ..."));
}

void RunUpdate(IOManager& manager) {
  runJob(manager, kordocs::utUPDATE,
         QStringLiteral("Updating Vorlane, please wait while the process completes ..."));
  loadWhenEmpty(manager);
}

void RunReset(IOManager& manager) {
  runJob(manager, kordocs::utRESET,
         QStringLiteral("Resetting Vorlane, please wait while the process completes ..."));
  loadWhenEmpty(manager);
}

}  // namespace vorlane
