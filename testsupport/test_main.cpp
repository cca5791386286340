/*
 * Sets up the process every test runs in: the offscreen platform unless QT_QPA_PLATFORM is already
 * set, and one temporary folder holding home, config, data, runtime and documents folders that
 * VORLANE_HOME and the XDG variables point at. The variables are set before QApplication is made,
 * so Qt reads the test folders, and main returns GoogleTest's result.
 */
#include "testsupport/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QTemporaryDir* gRoot = nullptr;
}

QString vorlane::test::tempRoot() { return gRoot ? gRoot->path() : QString(); }

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir root;
  gRoot = &root;
  const QString home = root.path() + "/home";
  const QString config = root.path() + "/config";
  const QString data = root.path() + "/data";
  QDir().mkpath(home);
  QDir().mkpath(config);
  const QString runtime = root.path() + "/runtime";
  QDir().mkpath(data);
  QDir().mkpath(runtime);
  // Owner-only, as Qt expects of a runtime folder.
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The user's documents folder, where file dialogs start, lies here too.
  const QString documents = root.path() + "/documents";
  QDir().mkpath(documents);
  QFile dirs(config + "/user-dirs.dirs");
  if (dirs.open(QIODevice::WriteOnly))
    dirs.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
  dirs.close();
  qputenv("VORLANE_HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", config.toUtf8());
  qputenv("XDG_DATA_HOME", data.toUtf8());
  qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());

  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  // Cleared before root is destroyed at return, so tempRoot() then gives an empty string instead
  // of the path of a removed folder.
  gRoot = nullptr;
  return rc;
}
