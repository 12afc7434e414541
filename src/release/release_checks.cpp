#include "release/release_checks.h"

#include "common/text_file.h"
#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_gate.h"
#include "release/ship_checklist.h"

namespace orvane::release {

void LoadReleaseChecksAtStartup(ReleaseWorkspace* ws) { RefreshHealth(ws); }

QVector<problems::ViewExport> ReleaseCheckExports(const ReleaseWorkspace& ws) {
  const ReleaseViews& views = ws.releaseViews;
  QString health = HealthCopyText(views.health);
  return {
      {kReleaseGateCsvFileName, problems::CsvFileBytes(problems::GridCsvText(views.gate.table))},
      {kHealthTextFileName, common::EncodeUtf8(health, common::Bom::With)},
      {kReleaseAuditCsvFileName, ReleaseAuditCsvBytes(views.audit)},
      {kShipCsvFileName, ShipCsvBytes(views.ship)},
  };
}

}  // namespace orvane::release
