/*
 * Checks the shell's start-up and shut-down against a throwaway application folder per test. Main
 * is run with a TestShell context and a hand-over callback that only counts calls. The tests then
 * read back what is left in the folder: the temptest.txt marker, temptest.lock, the two temporary
 * folders and the .vl3 database. They also read the settings and the dialogs the TestShell
 * recorded. A marker found at start while nobody else holds temptest.lock counts as an unclean
 * exit and empties the settings; ShutDownSequence releases the database, removes the marker and
 * drops the lock. One test runs helper processes in pairs to race for the lock.
 */
#include "app/database/IOManager.h"
#include "app/model/TCObject.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/Startup.h"
#include "app/shell/frmSplash.h"
#include "app/shell/testing/TestShell.h"
#include "platform/help/HelpService.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vorlane;

namespace {

// Each test starts in an empty application folder of its own, with settings of its own.
class StartupTest : public ::testing::Test {
 protected:
  // The old VORLANE_HOME is saved before it is pointed at the temporary folder, so the destructor
  // can put it back. The TestShell is made after the variable is set, and its base name carries
  // the test's name, so no two tests share stored values.
  StartupTest() : m_oldHome(qgetenv("VORLANE_HOME")) {
    qputenv("VORLANE_HOME", m_dir.path().toUtf8());
    shell = std::make_unique<shelltest::TestShell>(
        QString("startup_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Settings of the same base name left over from an earlier run are wiped, so each test starts
    // with none.
    shell->context.settings().removeAll();
  }
  ~StartupTest() override {
    // The splash the context points to is deleted before the shell goes, because tests that expect
    // it visible leave it alive; after a failed start it is null and the delete does nothing.
    delete shell->context.splash();
    shell.reset();
    qputenv("VORLANE_HOME", m_oldHome);
  }

  // With no name this gives the folder with a trailing slash, the form AppPath is expected to
  // have.
  QString home(const QString& name = QString()) const { return m_dir.path() + "/" + name; }
  // Makes any missing parent folders, then creates or truncates the file and writes the bytes;
  // with no bytes the file is left empty. The ASSERT only returns from this helper, not from the
  // test.
  void touch(const QString& name, const QByteArray& bytes = {}) {
    QDir().mkpath(QFileInfo(home(name)).absolutePath());
    QFile file(home(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Main gets a callback that only counts, so tests can tell whether the splash handed over and
  // how often.
  bool start() {
    return Main(shell->context, [this] { ++handOvers; });
  }
  platform::settings::Settings& settings() { return shell->context.settings(); }

  QTemporaryDir m_dir;
  QByteArray m_oldHome;
  std::unique_ptr<shelltest::TestShell> shell;
  int handOvers = 0;
};

}  // namespace

// Stale .vl1 and .vl2 files beside the database stem are removed and a .vl3 made, while a file
// already in the temporary XML folder survives; the marker is created empty.
TEST_F(StartupTest, AnEmptyFolderGetsTheMarkerBothFoldersAndTheDatabase) {
  touch("startup_AnEmptyFolderGetsTheMarkerBothFoldersAndTheDatabase.vl1", "old");
  touch("startup_AnEmptyFolderGetsTheMarkerBothFoldersAndTheDatabase.vl2", "old");
  touch("Temporary XML Files/VLTR0001.xml", "kept");
  ASSERT_TRUE(start());
  const QString stem = home(shell->context.BaseName());
  EXPECT_TRUE(QFileInfo::exists(home("temptest.txt")));
  EXPECT_EQ(QFileInfo(home("temptest.txt")).size(), 0);
  EXPECT_TRUE(QFileInfo(home("Temporary XML Files")).isDir());
  EXPECT_TRUE(QFileInfo(home("Temporary Excel Files")).isDir());
  EXPECT_TRUE(QFileInfo::exists(home("Temporary XML Files/VLTR0001.xml")));
  EXPECT_TRUE(QFileInfo::exists(stem + ".vl3"));
  EXPECT_FALSE(QFileInfo::exists(stem + ".vl1"));
  EXPECT_FALSE(QFileInfo::exists(stem + ".vl2"));

  AppContext& app = shell->context.app();
  EXPECT_EQ(app.AppPath(), home());
  EXPECT_EQ(app.TempXmlPath(), home("Temporary XML Files/"));
  EXPECT_EQ(app.TempExcelPath(), home("Temporary Excel Files/"));
  EXPECT_TRUE(app.ExcelAvailable());
  EXPECT_EQ(app.OwnerCounter(), 0);
  EXPECT_EQ(app.operatorList()->Count(), 15);
  EXPECT_EQ(app.compareTypeList()->Count(), 6);
  EXPECT_NE(shell->context.ioManager(), nullptr);
  // This process took the instance lock, which makes it the one whose shut-down removes the
  // marker.
  EXPECT_TRUE(shell->context.HoldsInstanceLock());
  ASSERT_NE(shell->context.splash(), nullptr);
  EXPECT_TRUE(shell->context.splash()->isVisible());
  EXPECT_EQ(handOvers, 0);  // never inside Main
}

// A marker with nobody holding temptest.lock means the last run did not end cleanly, so every
// stored value is dropped and both reads fall back to the default "none".
TEST_F(StartupTest, ALeftoverMarkerWithoutALiveInstanceEmptiesTheSettings) {
  settings().setValue("frmMain", "arrange", "0");
  settings().setValue("Console", "include_2", "False");
  touch("temptest.txt");
  ASSERT_TRUE(start());
  EXPECT_EQ(settings().value("frmMain", "arrange", "none"), "none");
  EXPECT_EQ(settings().value("Console", "include_2", "none"), "none");
}

// Another holder of temptest.lock makes the marker belong to a live instance: the settings survive
// and this start does not get the lock, so its shut-down must leave the marker.
TEST_F(StartupTest, AMarkerOfAnInstanceStillRunningKeepsTheSettings) {
  settings().setValue("frmMain", "arrange", "0");
  touch("temptest.txt");
  QLockFile other(home("temptest.lock"));  // held by "another" running instance
  ASSERT_TRUE(other.tryLock(0));
  ASSERT_TRUE(start());
  EXPECT_EQ(settings().value("frmMain", "arrange"), "0");
  EXPECT_FALSE(shell->context.HoldsInstanceLock());

  // Its shut-down leaves the other instance's marker alone.
  ShutDownSequence sequence(shell->context, nullptr, {});
  sequence.ShutDown();
  EXPECT_TRUE(QFileInfo::exists(home("temptest.txt")));
}

// Two starts at the same instant, as a double launch makes them, both running for a while and
// then ending normally: the one that fails to take the lock must not make the marker, or the
// other takes it for a crash and wipes the settings (now, or at the next start when the marker is
// left behind).
TEST_F(StartupTest, TwoStartsAtTheSameInstantKeepTheSettings) {
  const QString name = shell->context.BaseName();
  ASSERT_TRUE(settings().setValue("frmMain", "arrange", "2"));
  // Waits in 30-second slices until a whole line is buffered and gives up when a wait times out;
  // whatever partial or empty text remains is then returned, so the ASSERT fails instead of
  // hanging.
  const auto nextLine = [](QProcess& start) {
    while (!start.canReadLine() && start.waitForReadyRead(30000)) {
    }
    return start.readLine().trimmed();
  };
  // Each pair starts from the settings the pair before left behind, so a wipe in any of the twenty
  // races fails that pair's last check.
  constexpr int Pairs = 20;
  for (int pair = 0; pair < Pairs; ++pair) {
    SCOPED_TRACE(pair);
    QProcess starts[2];
    for (QProcess& start : starts) {
      start.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      // Both helpers get this fixture's base name and inherit VORLANE_HOME, so they contend for
      // the same folder, marker, lock and settings.
      start.start(STARTUP_HELPER, {name});
    }
    // Both are made before either goes on, so that they reach the lock together; both run before
    // either ends.
    for (QProcess& start : starts) ASSERT_EQ(nextLine(start), "ready");
    for (QProcess& start : starts) start.write("go\n");
    for (QProcess& start : starts) start.waitForBytesWritten(30000);  // sent now, not when read
    for (QProcess& start : starts) ASSERT_EQ(nextLine(start), "running");
    for (QProcess& start : starts) start.write("quit\n");
    for (QProcess& start : starts) {
      ASSERT_TRUE(start.waitForFinished(30000));
      EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(start.exitCode(), 0);
    }
    // After both ended cleanly the marker must be gone, and the value set before the loop must
    // still read back through a new Settings of the same name, as the next launch would read it.
    EXPECT_FALSE(QFileInfo::exists(home("temptest.txt")));
    ASSERT_EQ(platform::settings::Settings(name).value("frmMain", "arrange"), QString("2"));
  }
}

// A clean shut-down removes the marker, so the next Main over the same base name finds none, keeps
// the settings and then makes its own marker.
TEST_F(StartupTest, ANormalExitKeepsTheSettingsForTheNextStart) {
  ASSERT_TRUE(start());
  settings().setValue("frmMain", "arrange", "2");
  ShutDownSequence(shell->context, nullptr, {}).ShutDown();
  EXPECT_FALSE(QFileInfo::exists(home("temptest.txt")));

  // A second TestShell stands for the next launch; its splash is deleted by hand because the
  // fixture deletes only the first shell's.
  shelltest::TestShell next(shell->context.BaseName());
  ASSERT_TRUE(Main(next.context, [] {}));
  EXPECT_EQ(next.context.settings().value("frmMain", "arrange"), "2");
  EXPECT_TRUE(QFileInfo::exists(home("temptest.txt")));
  delete next.context.splash();
}

TEST_F(StartupTest, AnUnreadableSettingsFileIsToldAndTheStartGoesOn) {
  const QString name = shell->context.BaseName();
  const QString file = settings().fileName();
  // The shell is dropped before the file is broken and a new one is made after, so the new shell
  // opens the broken file. The set-aside name it offers must be non-empty before the start, since
  // the single message must end with it after the last carriage return.
  shell.reset();
  QDir().mkpath(QFileInfo(file).path());
  {
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("[frmMain]\narrange\n\x01 not a setting\n");
  }
  shell = std::make_unique<shelltest::TestShell>(name);
  const QString aside = settings().setAsideFile();
  ASSERT_FALSE(aside.isEmpty());
  ASSERT_TRUE(start());
  ASSERT_EQ(shell->dialogs->messages.size(), 1);
  EXPECT_EQ(shell->dialogs->messages.first().Caption, "Vorlane 2004");
  EXPECT_TRUE(shell->dialogs->messages.first().Message.endsWith(QChar(u'\r') + aside))
      << shell->dialogs->messages.first().Message.toStdString();
  EXPECT_NE(shell->context.splash(), nullptr);
  QFile::remove(aside);

  // The next start, over the settings written since, says nothing.
  delete shell->context.splash();
  // The old splash is deleted before the shell is replaced; the next start reads the settings
  // written since and shows no message.
  shell = std::make_unique<shelltest::TestShell>(name);
  ASSERT_TRUE(start());
  EXPECT_TRUE(shell->dialogs->messages.isEmpty());
}

TEST_F(StartupTest, AnApplicationFolderThatCannotBeMadeStopsTheStart) {
  touch("plainfile");
  // VORLANE_HOME now points beneath a plain file, where no folder can be made, so Main returns
  // false after one message and makes no splash.
  qputenv("VORLANE_HOME", home("plainfile/inside").toUtf8());
  EXPECT_FALSE(start());
  ASSERT_EQ(shell->dialogs->messages.size(), 1);
  EXPECT_EQ(shell->dialogs->messages.first().Caption, "Vorlane");
  EXPECT_TRUE(shell->dialogs->messages.first().Message.startsWith("Vorlane cannot start."));
  EXPECT_EQ(shell->context.splash(), nullptr);
}

TEST_F(StartupTest, TheSplashHandsOverOnItsSecondTick) {
  ASSERT_TRUE(start());
  // QPointer is used because the splash goes away by itself after handing over, which the wait for
  // null below relies on.
  QPointer<frmSplash> splash = shell->context.splash();
  EXPECT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, 20000));
  // The splash may already be gone when the first wait ends, so its tick count is read only while
  // the pointer is live.
  if (splash) {
    EXPECT_EQ(splash->TickCount(), frmSplash::TickLimit);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 10000));
  // The short extra wait lets any late tick fire, showing the hand-over is not repeated.
  QTest::qWait(50);
  EXPECT_EQ(handOvers, 1);
}

TEST_F(StartupTest, AKeyOrAClickHandsOverAtOnceOnceStartUpHasReturned) {
  // A key or a click before StartupFinished is only remembered. StartupFinished then hands over,
  // hides the splash and stops its timer, and any later trigger is ignored. The loop runs once for
  // the key path and once for the click path.
  for (const bool key : {true, false}) {
    handOvers = 0;
    frmSplash splash([this] { ++handOvers; });
    // WA_DeleteOnClose is turned off because the splash lives on the stack, and a close would
    // otherwise schedule its deletion.
    splash.setAttribute(Qt::WA_DeleteOnClose, false);
    // Before the start-up has returned (a database prompt is up, say): only remembered.
    if (key)
      QTest::keyClick(&splash, Qt::Key_A);
    else
      QTest::mouseClick(splash.imgCustom(), Qt::LeftButton);
    EXPECT_EQ(handOvers, 0);
    EXPECT_TRUE(splash.isVisible());
    splash.StartupFinished();
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(splash.tmrCheck()->isActive());
    splash.GoAway();  // a second trigger changes nothing
    EXPECT_EQ(handOvers, 1);
  }

  frmSplash ready([this] { ++handOvers; });
  ready.setAttribute(Qt::WA_DeleteOnClose, false);
  ready.StartupFinished();
  // handOvers still holds 1 from the last loop pass, so StartupFinished with nothing remembered
  // added nothing; the click after it hands over at once, making 2.
  EXPECT_EQ(handOvers, 1);
  QTest::mouseClick(ready.imgCustom(), Qt::LeftButton);
  EXPECT_EQ(handOvers, 2);
}

TEST_F(StartupTest, TheSplashLayout) {
  frmSplash splash([] {});
  splash.setAttribute(Qt::WA_DeleteOnClose, false);
  // The window is 598x298 while the image spans 600x300 from the origin, so the image is two
  // pixels larger each way.
  EXPECT_EQ(splash.size(), QSize(598, 298));
  EXPECT_EQ(splash.imgCustom()->geometry(), QRect(0, 0, 600, 300));
  EXPECT_EQ(splash.lblInfo()->geometry(), QRect(16, 256, 569, 35));
  EXPECT_EQ(splash.tmrCheck()->interval(), 1000);
  EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
}

// ShutDown is called twice, as the exit command and the window close would both call it, yet each
// hook runs once. Afterwards the IO manager is deleted and several app lists are freed while
// compareTypeList stays. The marker is removed and the lock released, and the main window is left
// visible.
TEST_F(StartupTest, ShutDownRunsOnceWhateverCallsIt) {
  ASSERT_TRUE(start());
  delete shell->context.splash();
  int saved = 0, children = 0, popUps = 0, unbound = 0;
  QWidget mainWindow;
  mainWindow.show();
  ShutDownSequence::Hooks hooks;
  hooks.SaveWindowPlacement = [&] { ++saved; };
  hooks.CloseChildWindows = [&] { ++children; };
  hooks.ReleasePopUp = [&] { ++popUps; };
  hooks.UnbindMessageInterface = [&] {
    ++unbound;
    EXPECT_NE(shell->context.msgInterface(), nullptr);  // unbound before the hub goes
  };
  QPointer<IOManager> manager = shell->context.ioManager();
  {
    ShutDownSequence sequence(shell->context, &mainWindow, hooks);
    sequence.ShutDown();  // "E&xit"
    sequence.ShutDown();  // the close
    EXPECT_TRUE(sequence.Done());
  }  // and the destruction of the window
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(children, 1);
  EXPECT_EQ(popUps, 1);
  EXPECT_EQ(unbound, 1);
  EXPECT_TRUE(manager.isNull());  // released: the database is closed
  EXPECT_EQ(shell->context.msgInterface(), nullptr);
  EXPECT_EQ(shell->context.app().toolBox(), nullptr);
  EXPECT_EQ(shell->context.app().enumStrings(), nullptr);
  EXPECT_EQ(shell->context.app().operatorList(), nullptr);
  // compareTypeList is the one list checked here that the shut-down keeps.
  EXPECT_NE(shell->context.app().compareTypeList(), nullptr);
  EXPECT_FALSE(QFileInfo::exists(home("temptest.txt")));
  EXPECT_FALSE(shell->context.HoldsInstanceLock());
  EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(StartupTest, AMarkerThatCannotBeDeletedStopsNothingElse) {
  ASSERT_TRUE(start());
  delete shell->context.splash();
  // The marker is made read-only; ShutDown then leaves it in place, but the first hook still runs
  // and the IO manager is still released.
  QFile::setPermissions(home("temptest.txt"), QFileDevice::ReadOwner);
  int saved = 0;
  // Only the first hook is set, counting into saved; the other three are left empty.
  ShutDownSequence sequence(shell->context, nullptr, {[&] { ++saved; }, {}, {}, {}});
  sequence.ShutDown();
  EXPECT_TRUE(QFileInfo::exists(home("temptest.txt")));  // not forced
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(shell->context.ioManager(), nullptr);
  QFile::setPermissions(home("temptest.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(StartupTest, CloseAllWindowsKeepsTheMainWindowAndDeletesLater) {
  QWidget mainWindow;
  mainWindow.show();
  auto* results = new QWidget;
  results->setAttribute(Qt::WA_DeleteOnClose);
  auto* timer = new QTimer(results);
  timer->start(100000);
  results->show();
  QWidget kept;  // a window the main window keeps (the pop-up, say)
  kept.show();
  QPointer<QWidget> watch = results;
  shell->context.help().ShowContext(10009);

  ShutDownSequence sequence(shell->context, &mainWindow, {});
  // CloseAllWindows hides every top-level window except the main one, including a window the main
  // window keeps, and closes the help window. A window with WA_DeleteOnClose is only scheduled for
  // deletion, so it still exists when the call returns.
  sequence.CloseAllWindows();
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_FALSE(kept.isVisible());
  ASSERT_FALSE(watch.isNull());  // still there inside the call
  EXPECT_FALSE(watch->isVisible());
  EXPECT_FALSE(shell->context.help().window());
  // Delivering DeferredDelete events by hand stands in for the event loop, which then destroys the
  // closed window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());

  EXPECT_TRUE(shell->context.help().ShowContext(10009));  // help works again
  EXPECT_TRUE(shell->context.help().window()->isVisible());
  // Closing windows does not mark the sequence done, so a later ShutDown would still run in full.
  EXPECT_FALSE(sequence.Done());
}
