/*
 * Links the release-check views to start-up and to the headless export. Start-up only refreshes
 * the health dashboard. The export lists five files, each written by a callback that reads the
 * views when it runs.
 */
#include "release/release_checks.h"

#include "common/text_file.h"
#include "release/audit_html.h"
#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_gate.h"
#include "release/ship_checklist.h"

namespace orvane::release {

void LoadReleaseChecksAtStartup(ReleaseWorkspace* ws) { RefreshHealth(ws); }

QVector<problems::ViewExport> ReleaseCheckExports(const ReleaseWorkspace& ws) {
  const ReleaseViews& views = ws.releaseViews;
  const QDateTime now = ws.tracking.now();
  // The callbacks hold views and ws by reference, so ws must outlive the list. The time is taken
  // once, so the HTML name and its contents carry the same moment.
  return {
      {kReleaseGateCsvFileName, [&views](common::ByteSink* out) { problems::WriteGridCsv(views.gate.table, out); }},
      {kHealthTextFileName,
       [&views](common::ByteSink* out) {
         out->append(common::EncodeUtf8(HealthCopyText(views.health), common::Bom::With));
       }},
      {kReleaseAuditCsvFileName, [&views](common::ByteSink* out) { out->append(ReleaseAuditCsvBytes(views.audit)); }},
      {kShipCsvFileName, [&views](common::ByteSink* out) { out->append(ShipCsvBytes(views.ship)); }},
      {AuditHtmlName(now),
       [&ws, now](common::ByteSink* out) {
         // The HTML is written without a BOM, unlike the health text.
         out->append(common::EncodeUtf8(AuditHtmlText(ws, now), common::Bom::Without));
       }},
  };
}

}  // namespace orvane::release
