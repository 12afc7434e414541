/*
 * Runs the final audit. The wizard checks four release conditions in turn (a current report, no
 * listed problems, a fixed baseline, completed device checks), stops at the first one not met, and
 * moves the workspace to the page that deals with it. AuditState condenses the same conditions
 * into one word, which the JSON snapshot records beside the work-state counts. Undoing a restore
 * swaps the workflow file with its pre-restore companion and then refreshes the views that read
 * it.
 */
#include "guided/final_wizard.h"

#include <QDir>
#include <QFileInfo>

#include "common/json_text.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "guided/current_report.h"
#include "guided/home_view.h"
#include "problems/problem_rows.h"
#include "release/release_inputs.h"
#include "tracking/fixed_baseline.h"
#include "tracking/issue_workflow.h"

namespace orvane::guided {
namespace {

const QString kWizardCaption = QStringLiteral("V62 最終監査");
const QString kUndoCaption = QStringLiteral("復元を取り消す");

}  // namespace

// A row counts unless its work state is exactly the fixed or held text: rows marked fixed, held
// and empty give 1.
int TodoProblemCount(const problems::Table& table) {
  int open = 0;
  for (const problems::TableRow& row : table.rows()) {
    const QString& state = row.cells[problems::kWorkStateColumn];
    if (state != problems::kStateFixed && state != problems::kStateHold) ++open;
  }
  return open;
}

QString AuditState(const GuidedWorkspace& ws) {
  // Any row blocks, whatever its work state: a table whose rows are all fixed is still BLOCKED.
  if (ws.problems.table.rowCount() > 0) return QStringLiteral("BLOCKED");
  if (CurrentReportExists(ws) && tracking::HasFixedBaseline(ws.projectRoot) && release::DeviceChecksComplete(ws)) {
    return QStringLiteral("READY");
  }
  return QStringLiteral("CHECK");
}

GuidedResult FinalWizard(GuidedWorkspace* ws, common::UserInteraction& ui) {
  GuidedResult result;
  const QString root = ws->projectRoot.trimmed();
  if (root.isEmpty() || !QFileInfo(root).isDir()) {
    ui.ShowMessage(QStringLiteral("最初にプロジェクトルートを指定してください。"), kWizardCaption,
                   common::MessageIcon::Information);
    return result;
  }
  if (!CurrentReportExists(*ws)) {
    ui.ShowMessage(QStringLiteral("STEP 1 / 4\n\n最新の解析結果がありません。\n"
                                  "「解析開始」を実行してから最終監査を続けてください。"),
                   kWizardCaption, common::MessageIcon::Information);
    // The wizard sets no other result field; the caller is asked to focus the scan.
    result.focusScan = true;
    return result;
  }
  // Problems are checked before the baseline, so they come first even when a baseline exists; the
  // message also gives how many are still to do.
  const int total = ws->problems.table.rowCount();
  if (total > 0) {
    ws->selectedPage = problems::kProblemsPage;
    ui.ShowMessage(QStringLiteral("STEP 2 / 4\n\n静的要対応が %1件あります（未対応 %2件）。\n"
                                  "問題一覧を上から確認し、修正後に再解析してください。")
                       .arg(total)
                       .arg(TodoProblemCount(ws->problems.table)),
                   QStringLiteral("V62 最終監査: 問題確認"), common::MessageIcon::Warning);
    ws->status = QStringLiteral("V62 最終監査: 静的要対応が残っています。問題一覧へ移動しました。");
    return result;
  }
  if (!tracking::HasFixedBaseline(ws->projectRoot)) {
    ws->selectedPage = tracking::kBaselinePage;
    ui.ShowMessage(QStringLiteral("STEP 3 / 4\n\n静的要対応は0件です。\n"
                                  "実機で安定動作を確認した状態なら、固定基準を設定してください。"),
                   QStringLiteral("V62 最終監査: 固定基準"), common::MessageIcon::Information);
    ws->status = QStringLiteral("V62 最終監査: 固定基準が未設定です。基準差分へ移動しました。");
    return result;
  }
  // The device checks are reloaded before they are judged, so the decision does not rest on what
  // the workspace held before.
  release::ReloadDeviceChecks(ws);
  if (!release::DeviceChecksComplete(*ws)) {
    ws->selectedPage = release::kShipPage;
    ui.ShowMessage(QStringLiteral("STEP 4 / 4\n\n静的監査と固定基準は完了しています。\n"
                                  "最後に実機出荷チェックをすべて確認・保存してください。"),
                   QStringLiteral("V62 最終監査: 実機確認"), common::MessageIcon::Information);
    ws->status = QStringLiteral("V62 最終監査: 実機確認が未完了です。出荷確認へ移動しました。");
    return result;
  }
  // Only when all four conditions hold are the release checks rebuilt and the release audit page
  // opened.
  release::RebuildReleaseChecks(ws);
  ws->selectedPage = release::kReleaseAuditPage;
  ui.ShowMessage(QStringLiteral("最終監査 READY\n\n静的要対応 0件\n固定基準 設定済み\n実機出荷チェック 完了\n\n"
                                "最終監査タブで証跡を確認し、監査HTMLまたはリリース証跡を保存してください。"),
                 kWizardCaption, common::MessageIcon::Information);
  ws->status = QStringLiteral("V62 最終監査: READY条件を満たしています。最終監査を表示しました。");
  return result;
}

QByteArray AuditSnapshotBytes(const GuidedWorkspace& ws, const QDateTime& createdAt) {
  const problems::Table& table = ws.problems.table;
  int fixed = 0;
  int hold = 0;
  for (const problems::TableRow& row : table.rows()) {
    const QString& state = row.cells[problems::kWorkStateColumn];
    fixed += state == problems::kStateFixed ? 1 : 0;
    hold += state == problems::kStateHold ? 1 : 0;
  }
  // The two texts lose their CRs as every string of the evidence files does; the JSON writer
  // escapes everything else that JSON does not allow as it stands.
  const auto Flat = [](QString t) { return t.remove(QLatin1Char('\r')); };
  common::OrderedJsonObject snapshot;
  snapshot.add(QStringLiteral("format"), QStringLiteral("Orvane Audit Snapshot V60"))
      .add(QStringLiteral("created_at"), Flat(common::InFileTimeText(createdAt)))
      .add(QStringLiteral("project"), Flat(ws.projectRoot))
      .add(QStringLiteral("audit_state"), AuditState(ws))
      .add(QStringLiteral("issues_total"), table.rowCount())
      .add(QStringLiteral("issues_todo"), TodoProblemCount(table))
      .add(QStringLiteral("issues_fixed"), fixed)
      .add(QStringLiteral("issues_hold"), hold)
      .add(QStringLiteral("baseline_present"), tracking::HasFixedBaseline(ws.projectRoot))
      .add(QStringLiteral("manual_ship_check_complete"), release::DeviceChecksComplete(ws));
  const QString text = snapshot.text();
  return common::EncodeUtf8(text, common::Bom::With);
}

void ReleaseSnapshot(GuidedWorkspace* ws, common::UserInteraction& ui) {
  // The same instant names the file and fills created_at, so the two always agree.
  const QDateTime now = ws->tracking.now();
  const QString path = ui.AskSaveFileName(
      QStringLiteral("JSON (*.json)|*.json"),
      QStringLiteral("Orvane_AuditSnapshot_") + common::FileNameTimeText(now) + QStringLiteral(".json"));
  // An empty path ends here, with nothing written and the status unchanged.
  if (path.isEmpty()) return;
  QString error;
  if (!common::WriteFileAtomically(path, AuditSnapshotBytes(*ws, now), &error)) {
    ws->status = QStringLiteral("監査スナップショット保存に失敗: ") + error;
    return;
  }
  ws->status = QStringLiteral("V60 監査スナップショットを保存しました。READY前でも現状証跡として保存できます。");
}

void UndoRestore(GuidedWorkspace* ws, common::UserInteraction& ui) {
  // Without a pre-restore companion there is nothing to undo; the user is told and nothing
  // changes.
  if (!tracking::WorkflowCompanionExists(ws->projectRoot, tracking::kWorkflowBeforeRestoreSuffix)) {
    ui.ShowMessage(QStringLiteral("取り消せる復元前状態がありません。"), kUndoCaption,
                   common::MessageIcon::Information);
    return;
  }
  if (!ui.AskYesNo(QStringLiteral("「状態を復元」を実行する直前の対応状態へ戻します。\n続行しますか？"), kUndoCaption,
                   common::MessageIcon::Question)) {
    return;
  }
  QString error;
  // The pre-restore content replaces the workflow file, and the replaced content goes to the
  // before-undo companion; on failure only the status changes and no view is refreshed.
  if (!tracking::ReplaceWorkflowFromCompanion(ws->projectRoot, tracking::kWorkflowBeforeRestoreSuffix,
                                              tracking::kWorkflowBeforeUndoSuffix, &error)) {
    ws->status = QStringLiteral("復元の取り消しに失敗: ") + error;
    return;
  }
  // The restored work states are applied first; the health view and the home page are then rebuilt
  // from them.
  tracking::ApplyIssueWorkflow(ws);
  release::RefreshHealthView(ws);
  UpdateHome(ws);
  ws->status = QStringLiteral("復元操作を取り消しました。取り消し前状態は .before_undo に退避しました。");
}

}  // namespace orvane::guided
