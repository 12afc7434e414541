/*
 * Reduces the workspace to four gates (a current report, zero problem rows, a fixed baseline and
 * completed device checks) and builds the centre's lines, verdict word, clipboard block and export
 * from them. UpdateReleaseCenter refreshes the fix sprint and then replaces the centre texts.
 * ReleaseCenterNext walks the gates in order and either requests a scan, selects the first
 * unfinished gate's page, or runs the final wizard when all four pass. Copy reads the gates
 * afresh, while export writes the texts stored by the last update.
 */
#include "guided/release_center.h"

#include "common/text_file.h"
#include "guided/current_report.h"
#include "guided/final_wizard.h"
#include "guided/fix_sprint.h"
#include "release/release_inputs.h"
#include "tracking/fixed_baseline.h"

namespace orvane::guided {

// BLOCKED needs a current report, so rows left over without one give CHECK. For example, scanned
// with 0 rows and no baseline gives passed() == 2, so the verdict is CHECK.
QString ReleaseGates::verdictWord() const {
  if (passed() == 4) return QStringLiteral("READY");
  if (scanned && count > 0) return QStringLiteral("BLOCKED");
  return QStringLiteral("CHECK");
}

ReleaseGates GatherReleaseGates(const GuidedWorkspace& ws) {
  ReleaseGates g;
  g.scanned = CurrentReportExists(ws);
  g.count = ws.problems.table.rowCount();
  g.baseline = tracking::HasFixedBaseline(ws.projectRoot);
  g.shipped = release::DeviceChecksComplete(ws);
  return g;
}

ReleaseCenterTexts ComputeReleaseCenter(const ReleaseGates& g) {
  ReleaseCenterTexts t;
  // Each gate is worth 25%, so three passed gates show "75%  (3/4 ゲート完了)".
  t.progress = QStringLiteral("完成度: %1%  (%2/4 ゲート完了)").arg(g.completion()).arg(g.passed());
  t.scan = g.scanned ? QStringLiteral("① 解析      OK - 最新レポートがあります")
                     : QStringLiteral("① 解析      未完了 - 解析を実行してください");
  if (!g.scanned) {
    t.issues = QStringLiteral("② 問題      待機 - 解析後に判定");
  } else if (g.count == 0) {
    t.issues = QStringLiteral("② 問題      OK - 静的要対応 0件");
  } else {
    t.issues = QStringLiteral("② 問題      BLOCKED - 静的要対応 %1件").arg(g.count);
  }
  t.baseline = g.baseline ? QStringLiteral("③ 固定基準  OK - ベースライン設定済み")
                          : QStringLiteral("③ 固定基準  未完了 - 安定状態を固定基準にしてください");
  t.device = g.shipped ? QStringLiteral("④ 実機確認  OK - 出荷チェック完了")
                       : QStringLiteral("④ 実機確認  未完了 - 起動・主要ルート・音声画像・セーブ等を確認");
  const QString word = g.verdictWord();
  if (word == QStringLiteral("READY")) {
    t.verdict = QStringLiteral("最終判定: READY - 最終監査と証跡保存へ進めます");
  } else if (word == QStringLiteral("BLOCKED")) {
    t.verdict = QStringLiteral("最終判定: BLOCKED - まず問題一覧を修正してください");
  } else {
    t.verdict = QStringLiteral("最終判定: CHECK - 未完了ゲートがあります");
  }
  // The snapshot button follows the same READY word that picks the verdict line.
  t.snapshotEnabled = word == QStringLiteral("READY");
  return t;
}

void UpdateReleaseCenter(GuidedWorkspace* ws) {
  UpdateFixSprint(ws);
  ws->guided.center = ComputeReleaseCenter(GatherReleaseGates(*ws));
}

QString ReleaseCenterText(GuidedWorkspace* ws) {
  // Device checks are reloaded so the copied block reflects their current state; the stored centre
  // texts are not updated by this.
  release::ReloadDeviceChecks(ws);
  const ReleaseGates g = GatherReleaseGates(*ws);
  const auto ok = [](bool done) { return done ? QStringLiteral("OK") : QStringLiteral("未完了"); };
  return QStringLiteral(
             "Orvane V67\r\n判定: %1\r\n完成度: %2% (%3/4)\r\n解析: %4\r\n静的要対応: %5\r\n固定基準: %6\r\n実機確認: "
             "%7")
      .arg(g.verdictWord())
      .arg(g.completion())
      .arg(g.passed())
      .arg(ok(g.scanned), g.scanned ? QString::number(g.count) : QStringLiteral("未判定"), ok(g.baseline),
           ok(g.shipped));
}

// Writes the texts stored by the last UpdateReleaseCenter without recomputing them, with the
// fix-sprint label as the last line.
QByteArray ReleaseCenterExportBytes(const GuidedWorkspace& ws) {
  const ReleaseCenterTexts& c = ws.guided.center;
  QString text;
  for (const QString& line : {c.progress, c.scan, c.issues, c.baseline, c.device, c.verdict, ws.guided.sprint.label}) {
    text += line + QStringLiteral("\r\n");
  }
  return common::EncodeUtf8(text, common::Bom::With);
}

GuidedResult ReleaseCenterNext(GuidedWorkspace* ws, common::UserInteraction& ui) {
  const ReleaseGates g = GatherReleaseGates(*ws);
  GuidedResult result;
  if (!g.scanned) {
    result.startScan = true;
  } else if (g.count > 0) {
    ws->selectedPage = problems::kProblemsPage;
    ws->status = QStringLiteral("V66 完成センター: 問題一覧を修正してください。");
  } else if (!g.baseline) {
    ws->selectedPage = tracking::kBaselinePage;
    ws->status = QStringLiteral("V66 完成センター: 固定基準を設定してください。");
  } else {
    // `g` was gathered before this reload, so the device gate is tested again on the fresh checks
    // instead of using `g.shipped`.
    release::ReloadDeviceChecks(ws);
    if (!release::DeviceChecksComplete(*ws)) {
      ws->selectedPage = release::kShipPage;
      ws->status = QStringLiteral("V66 完成センター: 実機確認を完了してください。");
    } else {
      result = FinalWizard(ws, ui);
    }
  }
  return result;
}

void ReleaseCenterProblems(GuidedWorkspace* ws) { ws->selectedPage = problems::kProblemsPage; }

void ReleaseCenterBaseline(GuidedWorkspace* ws) { ws->selectedPage = tracking::kBaselinePage; }

void ReleaseCenterShip(GuidedWorkspace* ws) {
  release::ReloadDeviceChecks(ws);
  ws->selectedPage = release::kShipPage;
}

GuidedResult ReleaseCenterAudit(GuidedWorkspace* ws, common::UserInteraction& ui) { return FinalWizard(ws, ui); }

void ReleaseCenterSnapshot(GuidedWorkspace* ws, common::UserInteraction& ui) { ReleaseSnapshot(ws, ui); }

void ReleaseCenterCopy(GuidedWorkspace* ws, common::UserInteraction& ui) {
  QString error;
  // If the clipboard fails, the error is shown and the status stays as it was.
  if (!ui.SetClipboardText(ReleaseCenterText(ws), &error)) {
    ui.ShowMessage(error, QStringLiteral("コピーエラー"), common::MessageIcon::None);
    return;
  }
  ws->status = QStringLiteral("V67: 完成センターの状態をコピーしました。");
}

}  // namespace orvane::guided
