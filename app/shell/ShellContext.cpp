#include "app/shell/ShellContext.h"

#include "app/database/IOManager.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/frmDialog.h"
#include "platform/settings/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vorlane {

QString ShellContext::ProgramBaseName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

ShellContext::ShellContext(const QString& BaseName)
    : m_baseName(BaseName),
      m_settings(std::make_unique<platform::settings::Settings>(BaseName)),
      m_msgInterface(std::make_unique<MsgInterface>()),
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

std::unique_ptr<LinkClient> ShellContext::NewLinkClient() const {
  return m_linkClientFactory ? m_linkClientFactory() : nullptr;
}

}  // namespace vorlane
