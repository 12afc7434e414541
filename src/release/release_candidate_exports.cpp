/*
 * Makes the RC freeze and release ledger CSVs for the headless export. It recomputes the
 * verification from present facts and reads the ledger from the project, leaving the stored views
 * untouched.
 */
#include "release/release_candidate_exports.h"

#include "release/release_candidate.h"
#include "release/release_ledger.h"
#include "release/ship_checklist.h"

namespace orvane::release {

QVector<problems::ViewExport> ReleaseCandidateExports(const Workspace& ws) {
  const RcFacts facts{ws.projectRoot, ws.lastReport, ws.problems.table.rowCount(), ShipAllChecked(ws)};
  const RcVerification verification = RcVerify(facts);
  const LedgerView ledger = LoadReleaseLedger(ws.projectRoot);
  return {
      {kRcFreezeCsvFileName, problems::CsvFileBytes(problems::GridCsvText(verification.grid))},
      {kReleaseLedgerCsvFileName, problems::CsvFileBytes(problems::GridCsvText(ledger.grid))},
  };
}

}  // namespace orvane::release
