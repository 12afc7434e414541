/*
 * Gathers every view's export as a file name plus bytes for the headless audit, in tab order.
 * Problems and fix hints come first, then the asset, tracking and release-check exports, the home
 * and release centre files, and finally the release candidate files.
 */
#include "release/view_exports.h"

#include "assets/asset_exports.h"
#include "problems/fix_hints.h"
#include "problems/view_csv.h"
#include "release/home_view.h"
#include "release/release_candidate_exports.h"
#include "release/release_center.h"
#include "release/release_checks.h"
#include "tracking/tracking_steps.h"

namespace orvane::release {

QVector<problems::ViewExport> ViewCsvExports(const Workspace& ws) {
  // Fix hints are parsed again from the report text, not read from a grid.
  QVector<problems::ViewExport> exports = {
      {problems::kProblemsCsvFileName, problems::CsvFileBytes(problems::ProblemsCsvText(ws.problems.table))},
      {problems::kFixHintsCsvFileName,
       problems::CsvFileBytes(problems::FixHintsCsvText(problems::ParseFixHints(ws.reportText)))},
  };
  exports += assets::AssetCsvExports(ws);
  exports += tracking::TrackingCsvExports(ws);
  exports += ReleaseCheckExports(ws);
  exports += {{kHomeExportFileName, HomeExportBytes(ws.guided.home)},
              {kReleaseCenterExportFileName, ReleaseCenterExportBytes(ws)}};
  exports += ReleaseCandidateExports(ws);
  return exports;
}

}  // namespace orvane::release
