/*
 * Checks where StateFolder points. The environment variable named by kStateFolderEnv wins, with
 * its trailing slash removed. Otherwise the folder is Orvane under the generic data location.
 */
#include "common/state_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QStandardPaths>

namespace orvane::common {
namespace {

TEST(StateFolder, EnvironmentOverrideWins) {
  qputenv(kStateFolderEnv, "/tmp/orvane-state-test/");
  EXPECT_EQ(StateFolder(), QStringLiteral("/tmp/orvane-state-test"));
  EXPECT_EQ(StateFilePath(QStringLiteral("settings.txt")), QStringLiteral("/tmp/orvane-state-test/settings.txt"));
  // The override is unset again so that the default test and later tests see none.
  qunsetenv(kStateFolderEnv);
}

TEST(StateFolder, DefaultsToLocalApplicationDataPlusOrvane) {
  qunsetenv(kStateFolderEnv);
  // Test mode keeps the lookup away from the real user's folders.
  QStandardPaths::setTestModeEnabled(true);
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  EXPECT_EQ(StateFolder(), QDir(base).filePath(QStringLiteral("Orvane")));
  QStandardPaths::setTestModeEnabled(false);
}

}  // namespace
}  // namespace orvane::common
