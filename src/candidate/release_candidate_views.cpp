/*
 * Builds the start-up state of the candidate views: every grid gets its empty column layout and
 * every label its initial text, before any ledger, archive or guide is loaded.
 */
#include "candidate/release_candidate_views.h"

#include "candidate/public_guides.h"
#include "candidate/release_archive.h"

namespace orvane::candidate {

ReleaseCandidateViews::ReleaseCandidateViews()
    : rc{RcFreezeGrid(), kRcStateUnverified, kRcDetailInitial},
      ledger{ReleaseLedgerGrid(), kLedgerLabelInitial},
      archive{ReleaseArchiveGrid(), kArchiveLabelInitial},
      start{StartGuideGrid(), kStartLabelInitial},
      publicEnv{PublicEnvGrid(), kPublicEnvLabelInitial},
      prep{ReleasePrepGrid(), kPrepLabelInitial} {}

}  // namespace orvane::candidate
