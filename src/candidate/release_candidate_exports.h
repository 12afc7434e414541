#pragma once

#include <QVector>

#include "candidate/candidate_workspace.h"
#include "problems/view_csv.h"

namespace orvane::candidate {

// The grids of "RC封印", "リリース台帳", "完成アーカイブ" and the three guide tabs as CSV in the
// grid-export format, as the workspace holds them.
inline const QString kRcFreezeCsvFileName = QStringLiteral("Orvane_RcFreeze.csv");
inline const QString kReleaseLedgerCsvFileName = QStringLiteral("Orvane_ReleaseLedger.csv");
inline const QString kReleaseArchiveCsvFileName = QStringLiteral("Orvane_ReleaseArchive.csv");
inline const QString kStartGuideCsvFileName = QStringLiteral("Orvane_PublicRc.csv");
inline const QString kPublicCheckCsvFileName = QStringLiteral("Orvane_PublicCheck.csv");
inline const QString kReleasePrepCsvFileName = QStringLiteral("Orvane_ReleasePrep.csv");
QVector<problems::ViewExport> ReleaseCandidateExports(const CandidateWorkspace& ws);

}  // namespace orvane::candidate
