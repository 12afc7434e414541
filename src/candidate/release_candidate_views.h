#pragma once

#include <QString>

#include "candidate/release_candidate.h"
#include "candidate/release_ledger.h"
#include "problems/table.h"

namespace orvane::candidate {

// A checklist grid with the label above it: the archive list and the three guide tabs.
struct ChecklistView {
  problems::Table grid;
  QString label;
};

// "RC封印", "リリース台帳", "完成アーカイブ" and the guide tabs "スタート", "公開版ガイド" and
// "公開前チェック" as the workspace keeps them.
struct ReleaseCandidateViews {
  ReleaseCandidateViews();

  RcVerification rc;        // the rc freeze grid and its state and detail labels
  LedgerView ledger;        // the release ledger grid and label
  ChecklistView archive;    // the release archive grid and label
  ChecklistView start;      // the public rc grid and label
  ChecklistView publicEnv;  // the public check grid and label
  ChecklistView prep;       // the release prep grid and label
};

}  // namespace orvane::candidate
