/*
 * Starts every release-candidate view with its empty grid and initial labels, so each tab has a
 * defined state before any verification, ledger load or guide refresh.
 */
#include "release/release_candidate_views.h"

#include "release/public_guides.h"
#include "release/release_archive.h"

namespace orvane::release {

ReleaseCandidateViews::ReleaseCandidateViews()
    : rc{RcFreezeGrid(), kRcStateUnverified, kRcDetailInitial},
      ledger{ReleaseLedgerGrid(), kLedgerLabelInitial},
      archive{ReleaseArchiveGrid(), kArchiveLabelInitial},
      start{StartGuideGrid(), kStartLabelInitial},
      publicEnv{PublicEnvGrid(), kPublicEnvLabelInitial},
      prep{ReleasePrepGrid(), kPrepLabelInitial} {}

}  // namespace orvane::release
