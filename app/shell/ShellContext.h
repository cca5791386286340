#pragma once

#include "app/model/AppContext.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLockFile;

namespace platform::help {
class HelpService;
}
namespace platform::settings {
class Settings;
}

namespace vorlane {

class IOManager;
class LinkClient;
class MsgInterface;
class frmSplash;

// The program's process-wide objects: the model's AppContext, the database manager, the message
// hub, the settings, the shared dialogs, help and the maker of link-server handles. main() owns one;
// windows are handed a reference. Tests build their own (see app/shell/testing/TestShell.h) and
// swap in scripted dialogs (app().setDialogs) and fake handles (setLinkClientFactory).
class ShellContext {
 public:
  using LinkClientFactory = std::function<std::unique_ptr<LinkClient>()>;

  // The title on window captions, and the product's plain name.
  static QString Title() { return QStringLiteral("Vorlane 2004"); }
  static QString ProductName() { return QStringLiteral("Vorlane"); }
  // The program's file name without extension: the settings' name and the database's stem.
  static QString ProgramBaseName();

  // Makes the settings under BaseName, the message hub, help, the real dialogs (as the
  // AppContext's Dialogs) and the real link-server handles. The AppContext's process objects and the
  // database manager are made later, by the start-up or the test.
  explicit ShellContext(const QString& BaseName = ProgramBaseName());
  ~ShellContext();
  ShellContext(const ShellContext&) = delete;
  ShellContext& operator=(const ShellContext&) = delete;

  QString BaseName() const { return m_baseName; }
  AppContext& app() { return m_app; }
  const AppContext& app() const { return m_app; }
  platform::settings::Settings& settings() { return *m_settings; }

  // The database manager; null before the start-up made it and after shut-down released it.
  IOManager* ioManager() const { return m_ioManager.get(); }
  // Makes the manager over app() (replacing any); returns it.
  IOManager& CreateIOManager();
  // Releases the manager, which closes the database.
  void ReleaseIOManager();

  // The message hub; null once shut-down released it.
  MsgInterface* msgInterface() const { return m_msgInterface.get(); }
  void ReleaseMsgInterface();

  // Help by context number, shown in the program's help window.
  platform::help::HelpService& help() { return *m_help; }

  // The live-instance lock beside the unclean-exit marker: taken by the start-up when no other
  // running instance holds it (a lock left by a process that died is taken over), kept for the
  // run, released at shut-down. True when this process holds it.
  bool TakeInstanceLock(const QString& Path);
  bool HoldsInstanceLock() const;
  void ReleaseInstanceLock();

  // The splash window the start-up showed, while it is up; else null.
  frmSplash* splash() const;
  void setSplash(frmSplash* value);

  // A new link-server handle from the factory (never null with the default factory).
  std::unique_ptr<LinkClient> NewLinkClient() const;
  void setLinkClientFactory(LinkClientFactory value) { m_linkClientFactory = std::move(value); }
  // While on, making a handle also makes sure the context holds one of its own, kept until
  // ReleaseLinkKeeper (shut-down): the link server, with the company file it has read, then
  // stays up between searches instead of ending with the last results window. A kept handle
  // whose server went away is replaced by the next one made. Its pop-ups go to the hub.
  void setKeepLinkServer(bool on) { m_keepLinkServer = on; }
  void ReleaseLinkKeeper();

 private:
  QString m_baseName;
  AppContext m_app;
  std::unique_ptr<platform::settings::Settings> m_settings;
  std::unique_ptr<MsgInterface> m_msgInterface;
  std::unique_ptr<IOManager> m_ioManager;
  std::unique_ptr<platform::help::HelpService> m_help;
  std::unique_ptr<QLockFile> m_instanceLock;
  QPointer<QObject> m_splash;
  LinkClientFactory m_linkClientFactory;
  bool m_keepLinkServer = false;
  // Last, so it goes first: its pop-ups reach for the hub.
  mutable std::unique_ptr<LinkClient> m_linkKeeper;
};

}  // namespace vorlane
