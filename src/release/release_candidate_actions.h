#pragma once

#include <QDateTime>
#include <QString>

#include "common/user_interaction.h"
#include "release/workspace.h"

namespace orvane::release {

// The actions of "RC封印", "リリース台帳", "完成アーカイブ" and the guide tabs on the workspace.
// Each leaves what changed in the workspace (views, status line, page to select) for the
// window to show; questions and messages go through the interaction.

// Present facts for sealing and verifying; the device checks are read again first.
RcFacts CurrentRcFacts(Workspace* ws);

// "RCを検証": recomputes the verification grid and labels.
void RcVerifyStep(Workspace* ws);
// "現在をRCとして封印".
void RcFreezeAction(Workspace* ws, common::UserInteraction& ui, const QDateTime& now);

void LoadLedgerStep(Workspace* ws);
// "台帳を更新": verification first, then the ledger.
void LedgerRefreshAction(Workspace* ws);
// "最終証明JSON".
void LedgerCertificateAction(Workspace* ws, common::UserInteraction& ui, const QDateTime& now);

void RefreshArchiveStep(Workspace* ws);
// "SEALED RCを保存", "保存先を開く".
void CreateArchiveAction(Workspace* ws, common::UserInteraction& ui, const QDateTime& now);
void OpenArchiveAction(Workspace* ws, common::UserInteraction& ui);

// The guide tabs; programFolder is where the manual PDF is looked for.
void RefreshStartGuide(Workspace* ws, const QString& programFolder);
void RefreshPublicEnv(Workspace* ws, const QString& programFolder);
// verifyFirst: run the verification for the sealed gate; without it the gate takes the last
// verification the workspace holds (none at start-up: not sealed, as before any scan).
void RefreshReleasePrep(Workspace* ws, const QString& programFolder, bool verifyFirst = true);
// "3. 公開前チェック": the start guide and the release gates; the gates' page is selected when
// it is in the tab strip.
void PublicRcCheckAction(Workspace* ws, const QString& programFolder, bool prepPageShown);
// "解析を始める": checks the project folder and leads to the home page; it does not scan.
void PublicStartAction(Workspace* ws, common::UserInteraction& ui);
void PublicAboutAction(common::UserInteraction& ui);
void ReleasePrepAboutAction(common::UserInteraction& ui);

// When the window is built, after the settings: the ledger, the archive list and the guides.
// The verification itself waits for a scan or a request.
void LoadReleaseCandidateAtStartup(Workspace* ws, const QString& programFolder);

// For the headless export right after the post-scan refresh, which verified the candidate:
// the archive list and the three guides as their buttons leave them.
void RefreshReleaseCandidateViews(Workspace* ws, const QString& programFolder);

}  // namespace orvane::release
