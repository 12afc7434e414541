// Linked into every test program whose code path reaches the post-scan refresh: the refresh
// writes work states, histories and ledgers into the state folder, and a test must never touch
// the real user's one. A fresh temporary folder for the whole program, set before main runs.
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/state_folder.h"

namespace {

struct IsolatedStateFolder {
  IsolatedStateFolder() {
    QStandardPaths::setTestModeEnabled(true);
    if (dir.isValid()) qputenv(orvane::common::kStateFolderEnv, dir.path().toUtf8());
  }
  QTemporaryDir dir;
};

const IsolatedStateFolder isolated;

}  // namespace
