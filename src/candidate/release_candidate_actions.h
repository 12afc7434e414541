#pragma once

#include <QDateTime>
#include <QString>

#include "candidate/candidate_workspace.h"
#include "common/user_interaction.h"

namespace orvane::candidate {

// The actions of "RC封印", "リリース台帳", "完成アーカイブ" and the guide tabs on the workspace.
// Each leaves what changed in the workspace (views, status line, page to select) for the
// window to show; questions and messages go through the interaction.

// Present facts for sealing and verifying; the device checks are read again first.
RcFacts CurrentRcFacts(CandidateWorkspace* ws);

// "RCを検証": recomputes the verification grid and labels.
void RcVerifyStep(CandidateWorkspace* ws);
// "現在をRCとして封印".
void RcFreezeAction(CandidateWorkspace* ws, common::UserInteraction& ui, const QDateTime& now);

void LoadLedgerStep(CandidateWorkspace* ws);
// "台帳を更新": verification first, then the ledger.
void LedgerRefreshAction(CandidateWorkspace* ws);
// "最終証明JSON".
void LedgerCertificateAction(CandidateWorkspace* ws, common::UserInteraction& ui, const QDateTime& now);

void RefreshArchiveStep(CandidateWorkspace* ws);
// "SEALED RCを保存", "保存先を開く".
void CreateArchiveAction(CandidateWorkspace* ws, common::UserInteraction& ui, const QDateTime& now);
void OpenArchiveAction(CandidateWorkspace* ws, common::UserInteraction& ui);

// The guide tabs; programFolder is where the manual PDF is looked for.
void RefreshStartGuide(CandidateWorkspace* ws, const QString& programFolder);
void RefreshPublicEnv(CandidateWorkspace* ws, const QString& programFolder);
// verifyFirst: run the verification for the sealed gate; without it the gate takes the last
// verification the workspace holds (none at start-up: not sealed, as before any scan).
void RefreshReleasePrep(CandidateWorkspace* ws, const QString& programFolder, bool verifyFirst = true);
// "3. 公開前チェック": the start guide and the release gates; the gates' page is selected when
// it is in the tab strip.
void PublicRcCheckAction(CandidateWorkspace* ws, const QString& programFolder, bool prepPageShown);
// "解析を始める": checks the project folder and leads to the home page; it does not scan.
void PublicStartAction(CandidateWorkspace* ws, common::UserInteraction& ui);
void PublicAboutAction(common::UserInteraction& ui);
void ReleasePrepAboutAction(common::UserInteraction& ui);

// When the window is built, after the settings: the ledger, the archive list and the guides.
// The verification itself waits for a scan or a request.
void LoadReleaseCandidateAtStartup(CandidateWorkspace* ws, const QString& programFolder);

// For the headless export right after the post-scan refresh, which verified the candidate:
// the archive list and the three guides as their buttons leave them.
void RefreshReleaseCandidateViews(CandidateWorkspace* ws, const QString& programFolder);

}  // namespace orvane::candidate
