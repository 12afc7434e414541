#include "common/state_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace orvane::common {

QString StateFolder() {
  const QString overridden = qEnvironmentVariable(kStateFolderEnv);
  if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
  // GenericDataLocation is %LOCALAPPDATA% on Windows and ~/.local/share on Linux: the
  // per-user, non-roaming place. It honours QStandardPaths::setTestModeEnabled.
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(base).filePath(QStringLiteral("Orvane"));
}

QString StateFilePath(const QString& fileName) { return QDir(StateFolder()).filePath(fileName); }

}  // namespace orvane::common
