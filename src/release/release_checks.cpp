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
  return {
      {kReleaseGateCsvFileName, [&views] { return problems::GridCsvBytes(views.gate.table); }},
      {kHealthTextFileName, [&views] { return common::EncodeUtf8(HealthCopyText(views.health), common::Bom::With); }},
      {kReleaseAuditCsvFileName, [&views] { return ReleaseAuditCsvBytes(views.audit); }},
      {kShipCsvFileName, [&views] { return ShipCsvBytes(views.ship); }},
  };
}

}  // namespace orvane::release
