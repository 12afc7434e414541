/*
 * Pairs each of the six candidate grids with its CSV file name; nothing is written here, since
 * each entry's writer runs later when the caller hands it a byte sink.
 */
#include "candidate/release_candidate_exports.h"

namespace orvane::candidate {

QVector<problems::ViewExport> ReleaseCandidateExports(const CandidateWorkspace& ws) {
  const ReleaseCandidateViews& c = ws.candidate;
  const auto csv = [](const problems::Table& grid) {
    // The writer keeps a reference into ws, so the workspace must outlive the returned list, and
    // the grid is read when the writer runs.
    return [&grid](common::ByteSink* out) { problems::WriteGridCsv(grid, out); };
  };
  return {
      {kRcFreezeCsvFileName, csv(c.rc.grid)},
      {kReleaseLedgerCsvFileName, csv(c.ledger.grid)},
      {kReleaseArchiveCsvFileName, csv(c.archive.grid)},
      {kStartGuideCsvFileName, csv(c.start.grid)},
      {kPublicCheckCsvFileName, csv(c.publicEnv.grid)},
      {kReleasePrepCsvFileName, csv(c.prep.grid)},
  };
}

}  // namespace orvane::candidate
