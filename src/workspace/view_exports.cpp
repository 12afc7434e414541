/*
 * Collects every view's export as pairs of a file name and a writer lambda. The lambdas capture ws
 * by reference and produce bytes only when called, so ws must outlive the returned vector, and
 * each file reflects ws as it is at write time.
 */
#include "workspace/view_exports.h"

#include "assets/asset_exports.h"
#include "candidate/release_candidate_exports.h"
#include "guided/home_view.h"
#include "guided/release_center.h"
#include "problems/fix_hints.h"
#include "problems/view_csv.h"
#include "release/release_checks.h"
#include "tracking/tracking_steps.h"
#include "workspace/script_views.h"
#include "workspace/story_map_step.h"

namespace orvane::workspace {

QVector<problems::ViewExport> ViewCsvExports(const Workspace& ws) {
  QVector<problems::ViewExport> exports = {
      {problems::kProblemsCsvFileName,
       [&ws](common::ByteSink* out) { problems::WriteProblemsCsv(ws.problems.table, out); }},
      {problems::kFixHintsCsvFileName,
       [&ws](common::ByteSink* out) { problems::WriteFixHintsCsv(ws.problems.fixHints, out); }},
  };
  exports += assets::AssetCsvExports(ws);
  exports += tracking::TrackingCsvExports(ws);
  exports += release::ReleaseCheckExports(ws);
  // The home and release-centre files come after the release checks. The story and script exports
  // come last, and both can add fewer entries when their views are empty.
  exports += {{guided::kHomeExportFileName,
               [&ws](common::ByteSink* out) { out->append(guided::HomeExportBytes(ws.guided.home)); }},
              {guided::kReleaseCenterExportFileName,
               [&ws](common::ByteSink* out) { out->append(guided::ReleaseCenterExportBytes(ws)); }}};
  exports += candidate::ReleaseCandidateExports(ws);
  exports += StoryMapExports(ws);
  exports += ScriptExports(ws);
  return exports;
}

}  // namespace orvane::workspace
