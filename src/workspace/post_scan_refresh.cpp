#include "workspace/post_scan_refresh.h"

#include "assets/asset_view_actions.h"
#include "assets/audit_view_actions.h"
#include "assets/reference_ledger.h"
#include "candidate/release_candidate_actions.h"
#include "common/text_file.h"
#include "guided/current_report.h"
#include "guided/home_view.h"
#include "guided/repair_session.h"
#include "problems/report_parser.h"
#include "problems/result_cards.h"
#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_gate.h"
#include "release/ship_checklist.h"
#include "tracking/tracking_steps.h"
#include "workspace/story_map_step.h"

namespace orvane::workspace {

void ParseReport(Workspace* ws, QByteArray report) {
  const problems::ProblemCounts counts = problems::FillProblemRows(report, &ws->problems.table);
  ws->problems.fixHints = problems::ParseFixHints(report);
  problems::SetCardsCounted(&ws->summary, counts);
  ws->summary.summary = QStringLiteral(
                            "解析結果：要対応候補 %1 件（■ %2 / □ %3 / ◆ %4）\r\n"
                            "「問題一覧」で確認できます。正常な行を含む全文は「詳細レポート」にあります。")
                            .arg(counts.total())
                            .arg(counts.invalid)
                            .arg(counts.missing)
                            .arg(counts.review);
  ws->selectedPage = counts.total() > 0 ? problems::kProblemsPage : problems::kSummaryPage;

  // Steps that read the fresh rows, in refresh order. Work states, lifecycle, histories,
  // ledgers and the asset views take their places around these as they are built.
  tracking::ApplyIssueWorkflow(ws);
  tracking::UpdateLifecycle(ws);
  tracking::SaveIssueWorkflow(ws);
  tracking::UpdateIssueHistory(ws);
  tracking::AppendQaLedger(ws);
  tracking::LoadTrend(ws);
  tracking::LoadBaselineReview(ws);
  problems::UpdateAuditBar(ws);
  problems::UpdateMetrics(ws, report);
  // The views read from the report come before those read from the project's folders, so the
  // report can be let go before the catalogue and the views joined with it are built.
  assets::LoadAssetIndex(ws, report);
  assets::LoadReferenceTrace(ws, report);
  assets::ReferenceIndex ledger = assets::ReadReferenceIndex(report);
  report = QByteArray();  // nothing below reads it
  // The catalogue gets the root as typed; it trims it only to read the folder.
  assets::LoadAssetCatalog(ws, ws->projectRoot);
  assets::LoadReferenceMatrix(ws);
  assets::LoadUsageLedger(ws, ledger);
  assets::LoadAssetIntelligence(ws, ledger);
  ledger = {};
  assets::LoadCleanupCandidates(ws);
  assets::LoadStorageAudit(ws);
  assets::LoadDeepAudit(ws);
  assets::LoadOptimization(ws);
  assets::LoadActionPlan(ws);
  release::LoadReleaseGate(ws);
  tracking::CompareBaseline(ws);
}

bool RunPostScanRefresh(Workspace* ws, const QString& reportPath, QString* error, ReportText text) {
  QByteArray report;
  if (!common::ReadUtf8TextFile(reportPath, &report, error)) return false;
  ws->openReportEnabled = true;
  ws->reportUtf8 = text == ReportText::Keep ? report : QByteArray();
  ws->guided.reportComplete = guided::ReportHasClosingSections(report);
  ParseReport(ws, std::move(report));
  LoadStoryMap(ws);
  guided::ReconcileAfterScan(ws, ws->tracking.now());
  guided::RefreshRepairSession(ws);
  candidate::RcVerifyStep(ws);
  candidate::LoadLedgerStep(ws);
  tracking::AppendHistory(ws);
  tracking::CompareBaseline(ws);
  release::RefreshHealth(ws);
  release::LoadReleaseGate(ws);
  // The audit's device rows read the ticks, so this project's ticks are loaded before it is built.
  release::LoadShipState(ws);
  release::BuildReleaseAudit(ws);
  release::UpdateShipState(ws);
  guided::UpdateHome(ws);
  return true;
}

}  // namespace orvane::workspace
