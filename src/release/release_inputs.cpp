#include "release/release_inputs.h"

#include <QFileInfo>
#include <QSet>

#include "common/project_keys.h"
#include "common/state_folder.h"
#include "common/text_file.h"
#include "tracking/state_files.h"

namespace orvane::release {
namespace {

QString ChecklistPath(const QString& projectRoot) {
  return common::StateFilePath(QStringLiteral("release_check_") + common::ProjectTextKey(projectRoot) +
                               QStringLiteral(".csv"));
}

// The checklist quotes its values; a value that is not quoted is taken as it stands.
QString Unquote(const QString& value) {
  if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"'))) return value;
  QString inner = value.mid(1, value.size() - 2);
  inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
  return inner;
}

}  // namespace

QString ChecklistProjectRoot(const QString& checklistText) {
  for (const QString& line : tracking::SplitLines(checklistText)) {
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) continue;
    if (line.left(comma) == QStringLiteral("project")) return Unquote(line.mid(comma + 1).trimmed());
  }
  return {};
}

bool ChecklistAllTicked(const QString& checklistText, const QString& projectRoot) {
  if (ChecklistProjectRoot(checklistText) != projectRoot) return false;
  static const QStringList kBoxes = {QStringLiteral("boot"), QStringLiteral("route"), QStringLiteral("media"),
                                     QStringLiteral("save_load"), QStringLiteral("approved")};
  QSet<QString> ticked;
  for (const QString& line : tracking::SplitLines(checklistText)) {
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0) continue;
    const QString key = line.left(comma);
    if (!kBoxes.contains(key)) continue;
    // A later line of the same key decides, as when the lines are applied one by one.
    if (line.mid(comma + 1).trimmed() == QStringLiteral("1")) {
      ticked.insert(key);
    } else {
      ticked.remove(key);
    }
  }
  return ticked.size() == kBoxes.size();
}

bool DeviceChecksComplete(const Workspace& ws) {
  const QString path = ChecklistPath(ws.projectRoot);
  if (!QFileInfo(path).isFile()) return false;
  QString text;
  if (!common::ReadTextFile(path, &text)) return false;
  return ChecklistAllTicked(text, ws.projectRoot);
}

void ReloadDeviceChecks(Workspace*) {}

void ReloadReleaseGate(Workspace*) {}

void RebuildReleaseChecks(Workspace*) {}

void RefreshHealthView(Workspace*) {}

}  // namespace orvane::release
