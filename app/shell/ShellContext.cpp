/*
 * Builds and owns the process-wide objects. The settings, message hub and help are made at
 * construction. The database manager, instance lock and kept link-server handle come and go
 * through their own create and release calls. NewLinkClient hands out fresh handles from the
 * factory. When keeping is on, it also keeps one extra handle alive, whose pop-ups are forwarded
 * to the hub.
 */
#include "app/shell/ShellContext.h"

#include "app/database/IOManager.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/frmDialog.h"
#include "app/shell/frmSplash.h"
#include "platform/help/HelpService.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>

namespace vorlane {

QString ShellContext::ProgramBaseName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

ShellContext::ShellContext(const QString& BaseName)
    : m_baseName(BaseName),
      m_settings(std::make_unique<platform::settings::Settings>(BaseName)),
      m_msgInterface(std::make_unique<MsgInterface>()),
      m_help(std::make_unique<platform::help::HelpService>(ProductName() + QStringLiteral(" Help"))),
      m_linkClientFactory(&NewInterfaceClient) {
  m_app.setDialogs(std::make_unique<ShellDialogs>());
}

ShellContext::~ShellContext() = default;

IOManager& ShellContext::CreateIOManager() {
  m_ioManager = std::make_unique<IOManager>(m_app);
  return *m_ioManager;
}

void ShellContext::ReleaseIOManager() { m_ioManager.reset(); }

void ShellContext::ReleaseMsgInterface() { m_msgInterface.reset(); }

bool ShellContext::TakeInstanceLock(const QString& Path) {
  if (HoldsInstanceLock()) return true;
  m_instanceLock = std::make_unique<QLockFile>(Path);
  // Never stale by age: only a lock whose process is gone is taken over.
  m_instanceLock->setStaleLockTime(0);
  // tryLock(0) does not wait: it fails at once while another live process holds the lock. The
  // failed lock object is then dropped, so HoldsInstanceLock reports false.
  if (m_instanceLock->tryLock(0)) return true;
  m_instanceLock.reset();
  return false;
}

bool ShellContext::HoldsInstanceLock() const {
  return m_instanceLock && m_instanceLock->isLocked();
}

void ShellContext::ReleaseInstanceLock() { m_instanceLock.reset(); }

frmSplash* ShellContext::splash() const { return qobject_cast<frmSplash*>(m_splash.data()); }

void ShellContext::setSplash(frmSplash* value) { m_splash = value; }

std::unique_ptr<LinkClient> ShellContext::NewLinkClient() const {
  if (!m_linkClientFactory) return nullptr;
  std::unique_ptr<LinkClient> client = m_linkClientFactory();
  if (!m_keepLinkServer) return client;
  // A kept handle whose server went away fails this call at once.
  if (m_linkKeeper) {
    // The OwnerID call serves only as a probe. A non-zero LastError number after it marks the kept
    // handle as dead, and a new one is made below.
    m_linkKeeper->OwnerID();
    if (m_linkKeeper->LastError().Number != 0) m_linkKeeper.reset();
  }
  if (!m_linkKeeper) {
    m_linkKeeper = m_linkClientFactory();
    if (m_linkKeeper) {
      QObject::connect(m_linkKeeper.get(), &LinkClient::PopUp, m_linkKeeper.get(),
                       [this](int ErrorNumber, const QString& Text) {
                         if (MsgInterface* hub = msgInterface()) hub->ShowPopUp(ErrorNumber, Text);
                       });
    }
  }
  return client;
}

void ShellContext::ReleaseLinkKeeper() { m_linkKeeper.reset(); }

}  // namespace vorlane
