#pragma once

#include <QString>

#include "candidate/release_candidate_views.h"
#include "release/release_workspace.h"

namespace orvane::candidate {

// The release-candidate pages that logic selects; they are the pages' object names in the window.
inline const QString kRcFreezePage = QStringLiteral("rcFreezePageV75");
inline const QString kReleasePrepPage = QStringLiteral("releasePrepPageV79");

// The workspace as the release candidate sees it: the release checks it reads for sealing and
// its own tabs. The full workspace derives from this, so the candidate steps take it as it is.
struct CandidateWorkspace : virtual release::ReleaseWorkspace {
  ReleaseCandidateViews candidate;  // RC封印, リリース台帳, 完成アーカイブ and the guide tabs

  CandidateWorkspace() = default;
  CandidateWorkspace(CandidateWorkspace&&) = default;
  CandidateWorkspace(const CandidateWorkspace&) = default;
  // Assignment copies, never moves: the full workspace reaches the release checks along two
  // paths, and a defaulted move would move them twice, emptying them the second time.
  CandidateWorkspace& operator=(const CandidateWorkspace&) = default;
};

}  // namespace orvane::candidate
