#include "release/release_inputs.h"

#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_gate.h"
#include "release/ship_checklist.h"
#include "tracking/state_files.h"

namespace orvane::release {
namespace {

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

bool DeviceChecksComplete(const Workspace& ws) { return ShipAllChecked(ws); }

void ReloadDeviceChecks(Workspace* ws) { LoadShipState(ws); }

void ReloadReleaseGate(Workspace* ws) { LoadReleaseGate(ws); }

void RebuildReleaseChecks(Workspace* ws) {
  LoadReleaseGate(ws);
  BuildReleaseAudit(ws);
  UpdateShipState(ws);
}

void RefreshHealthView(Workspace* ws) { RefreshHealth(ws); }

}  // namespace orvane::release
