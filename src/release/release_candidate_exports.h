#pragma once

#include <QVector>

#include "problems/view_csv.h"
#include "release/workspace.h"

namespace orvane::release {

// The grids of "RC封印" and "リリース台帳" as CSV in the grid-export format, for the headless
// export: the verification (which hashes the project's files again) and the ledger.
inline const QString kRcFreezeCsvFileName = QStringLiteral("Orvane_RcFreeze.csv");
inline const QString kReleaseLedgerCsvFileName = QStringLiteral("Orvane_ReleaseLedger.csv");
QVector<problems::ViewExport> ReleaseCandidateExports(const Workspace& ws);

}  // namespace orvane::release
