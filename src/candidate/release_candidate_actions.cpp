/*
 * Connects the release-candidate modules to the workspace. Each action gathers the present facts
 * from the workspace and calls the sealing, verification, certificate or archive code. It then
 * stores the resulting views, status line and selected page back into the workspace and shows
 * messages through UserInteraction. CurrentRcFacts reloads the device checks before every seal,
 * verification or certificate. Several actions reload the ledger or run verification again first,
 * so that the views match the root as it is now typed.
 */
#include "candidate/release_candidate_actions.h"

#include <QDir>
#include <QFileInfo>

#include "candidate/public_guides.h"
#include "candidate/release_archive.h"
#include "candidate/release_candidate.h"
#include "candidate/release_ledger.h"
#include "release/release_inputs.h"
#include "tracking/fixed_baseline.h"

namespace orvane::candidate {

namespace {

const QString kArchiveCaption = QStringLiteral("完成アーカイブ");

bool RootOk(const QString& rootText) {
  const QString root = rootText.trimmed();
  return !root.isEmpty() && QFileInfo(root).isDir();
}

// The start guide does not show whether scenario files exist; the search walks the project,
// so it is made only for the views that do.
GuideFacts BasicFacts(const CandidateWorkspace& ws, const QString& programFolder, bool findScenario) {
  GuideFacts f;
  f.rootText = ws.projectRoot;
  f.rootOk = RootOk(ws.projectRoot);
  // The scenario search runs only for a root that exists as a folder.
  f.scenarioFound = findScenario && f.rootOk && HasScenarioFile(ws.projectRoot);
  f.scanned = ws.openReportEnabled;
  // -1 marks "not scanned", so an empty problems list before any scan is not read as zero
  // problems.
  f.problemCount = f.scanned ? ws.problems.table.rowCount() : -1;
  f.manualPresent = ManualBesideProgram(programFolder);
  return f;
}

// Every fact of the release gates. Verifying reads the device checks again itself.
GuideFacts ReleasePrepFacts(CandidateWorkspace* ws, const QString& programFolder, bool verifyFirst) {
  GuideFacts f = BasicFacts(*ws, programFolder, true);
  f.baselinePresent = tracking::HasFixedBaseline(ws->projectRoot);
  // RcVerifyStep already reloads the device checks through CurrentRcFacts, so the explicit reload
  // is needed only when verification is skipped. Either way the checks are fresh before
  // DeviceChecksComplete reads them.
  if (verifyFirst) {
    RcVerifyStep(ws);
  } else {
    release::ReloadDeviceChecks(ws);
  }
  f.shipComplete = release::DeviceChecksComplete(*ws);
  // Without a verification first, this is the state left by the last verification, or the initial
  // unverified label.
  f.sealed = ws->candidate.rc.sealed();
  return f;
}

// The three guides from one gathering of the facts, verified or not.
void BuildGuides(CandidateWorkspace* ws, const QString& programFolder, bool verifyFirst) {
  const GuideFacts f = ReleasePrepFacts(ws, programFolder, verifyFirst);
  ws->candidate.start = BuildStartGuide(f);
  ws->candidate.publicEnv = BuildPublicEnv(f);
  ws->candidate.prep = BuildReleasePrep(f);
}

}  // namespace

RcFacts CurrentRcFacts(CandidateWorkspace* ws) {
  release::ReloadDeviceChecks(ws);
  RcFacts facts;
  facts.projectRoot = ws->projectRoot;
  // The report is passed only while it can be opened; otherwise IsCompletedScanOf fails and
  // sealing asks for a scan first.
  facts.lastReport = ws->openReportEnabled ? ws->lastReport : QString();
  facts.problemCount = ws->problems.table.rowCount();
  facts.shipAllChecked = release::DeviceChecksComplete(*ws);
  return facts;
}

void RcVerifyStep(CandidateWorkspace* ws) { ws->candidate.rc = RcVerify(CurrentRcFacts(ws)); }

void RcFreezeAction(CandidateWorkspace* ws, common::UserInteraction& ui, const QDateTime& now) {
  const SealOutcome outcome = RcSeal(CurrentRcFacts(ws), now);
  if (!outcome.sealed) {
    ui.ShowMessage(outcome.message, outcome.caption, common::MessageIcon::None);
    // A refusal moves to the page of the unmet condition; a failure after the gates leaves the
    // selected page as it was.
    switch (outcome.select) {
      case SealStep::Problems:
        ws->selectedPage = problems::kProblemsPage;
        break;
      case SealStep::Baseline:
        ws->selectedPage = tracking::kBaselinePage;
        break;
      case SealStep::Ship:
        ws->selectedPage = release::kShipPage;
        break;
      case SealStep::None:
        break;
    }
    return;
  }
  // The ledger is reloaded so it shows the generation the seal appended, and the verification grid
  // is then computed against the new freeze file.
  LoadLedgerStep(ws);
  RcVerifyStep(ws);
  ws->status = kRcSealedStatus;
}

void LoadLedgerStep(CandidateWorkspace* ws) { ws->candidate.ledger = LoadReleaseLedger(ws->projectRoot); }

void LedgerRefreshAction(CandidateWorkspace* ws) {
  RcVerifyStep(ws);
  LoadLedgerStep(ws);
}

void LedgerCertificateAction(CandidateWorkspace* ws, common::UserInteraction& ui, const QDateTime& now) {
  const CertificateOutcome outcome = WriteReleaseCertificate(CurrentRcFacts(ws), now);
  // Stored whether or not the certificate was written, since WriteReleaseCertificate always
  // verifies.
  ws->candidate.rc = outcome.verification;
  LoadLedgerStep(ws);
  if (outcome.written) ws->status = QStringLiteral("V76: 最終証明JSONを保存しました。");
  ui.ShowMessage(outcome.message, outcome.caption, common::MessageIcon::None);
}

void RefreshArchiveStep(CandidateWorkspace* ws) { ws->candidate.archive = ListReleaseArchive(ws->projectRoot); }

void CreateArchiveAction(CandidateWorkspace* ws, common::UserInteraction& ui, const QDateTime& now) {
  // Verification runs again here instead of trusting the stored state, which may belong to another
  // root or to files that have changed since.
  RcVerifyStep(ws);
  if (!ws->candidate.rc.sealed()) {
    ui.ShowMessage(QStringLiteral("RCがSEALED状態ではありません。先にRC封印・再検証を完了してください。"),
                   kArchiveCaption, common::MessageIcon::None);
    return;
  }
  // The grid may still show the ledger of the root typed before; the generation is this root's.
  LoadLedgerStep(ws);
  const ArchiveOutcome outcome =
      SaveReleaseArchive({ws->projectRoot, ws->lastReport, LatestReleaseGeneration(ws->candidate.ledger.grid), now});
  // The list is refreshed whatever the outcome; a failed save leaves no working folder behind to
  // show.
  RefreshArchiveStep(ws);
  if (outcome.saved) ws->status = QStringLiteral("V77: SEALED RCの完成アーカイブを保存しました。");
  ui.ShowMessage(outcome.message, outcome.caption, common::MessageIcon::None);
}

void OpenArchiveAction(CandidateWorkspace* ws, common::UserInteraction& ui) {
  // A root that names no folder would be created by making the archive folder inside it.
  if (!RootOk(ws->projectRoot)) {
    ui.ShowMessage(QStringLiteral("プロジェクトルートを指定してください。"), kArchiveCaption,
                   common::MessageIcon::None);
    return;
  }
  const QString archive = ReleaseArchiveRoot(ws->projectRoot);
  QString error;
  // The archive folder is created first so the shell has a folder to open. The error message comes
  // from whichever of the two steps failed.
  if (!QDir().mkpath(archive)) {
    error = QStringLiteral("フォルダーを作成できません: ") + QDir::toNativeSeparators(archive);
  } else if (ui.OpenWithShell(archive, &error)) {
    return;
  }
  ui.ShowMessage(error, QStringLiteral("保存先を開けません"), common::MessageIcon::None);
}

void RefreshStartGuide(CandidateWorkspace* ws, const QString& programFolder) {
  ws->candidate.start = BuildStartGuide(BasicFacts(*ws, programFolder, false));
}

void RefreshPublicEnv(CandidateWorkspace* ws, const QString& programFolder) {
  ws->candidate.publicEnv = BuildPublicEnv(BasicFacts(*ws, programFolder, true));
}

void RefreshReleasePrep(CandidateWorkspace* ws, const QString& programFolder, bool verifyFirst) {
  ws->candidate.prep = BuildReleasePrep(ReleasePrepFacts(ws, programFolder, verifyFirst));
}

void PublicRcCheckAction(CandidateWorkspace* ws, const QString& programFolder, bool prepPageShown) {
  RefreshStartGuide(ws, programFolder);
  RefreshReleasePrep(ws, programFolder);
  if (prepPageShown) ws->selectedPage = kReleasePrepPage;
}

void PublicStartAction(CandidateWorkspace* ws, common::UserInteraction& ui) {
  if (!RootOk(ws->projectRoot)) {
    ui.ShowMessage(QStringLiteral("最初にTyranoScriptプロジェクトのフォルダーを指定してください。"),
                   QStringLiteral("解析を始める"), common::MessageIcon::None);
    return;
  }
  ws->selectedPage = problems::kHomePage;
  ws->status = QStringLiteral("V78: プロジェクトを確認しました。ホーム画面から解析を実行してください。");
}

void PublicAboutAction(common::UserInteraction& ui) {
  ui.ShowMessage(AboutText(), QStringLiteral("Orvaneについて"), common::MessageIcon::Information);
}

void ReleasePrepAboutAction(common::UserInteraction& ui) {
  ui.ShowMessage(VersionText(), QStringLiteral("バージョン情報"), common::MessageIcon::Information);
}

// At startup the guides are built without verifying, so the sealed gate shows the initial
// unverified state until a verification runs.
void LoadReleaseCandidateAtStartup(CandidateWorkspace* ws, const QString& programFolder) {
  LoadLedgerStep(ws);
  RefreshArchiveStep(ws);
  BuildGuides(ws, programFolder, false);
}

// Unlike the startup load, this does not reload the ledger.
void RefreshReleaseCandidateViews(CandidateWorkspace* ws, const QString& programFolder) {
  RefreshArchiveStep(ws);
  BuildGuides(ws, programFolder, false);
}

}  // namespace orvane::candidate
