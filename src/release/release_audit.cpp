/*
 * Builds the final audit sheet from six facts and connects it to the workspace and its three
 * buttons. BuildReleaseAuditRows turns AuditInputs into eight rows and one verdict.
 * BuildReleaseAudit gathers those inputs from the workspace and stores the result in
 * releaseViews.audit. The text, refresh and CSV actions each rebuild first, so they show the
 * workspace as it stands at the call. ReleaseAuditCsvBytes alone reads the stored view without
 * rebuilding.
 */
#include "release/release_audit.h"

#include "common/csv_field.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/shared_view_actions.h"
#include "problems/view_csv.h"
#include "tracking/fixed_baseline.h"

namespace orvane::release {
namespace {

// The state word of a passed row, and the evidence shown for each ship-checklist tick that is set.
const QString kOk = QStringLiteral("OK");
const QString kShipDone = QStringLiteral("V49出荷チェックで確認済み");

}  // namespace

// The cell order (state, check, evidence) matches the header that ReleaseAuditCsvBytes writes.
void AddReleaseAuditRow(problems::Table* table, const QString& state, const QString& check, const QString& evidence) {
  table->appendRow({state, check, evidence});
}

AuditResult BuildReleaseAuditRows(const AuditInputs& in) {
  AuditResult r;
  r.table = MakeReleaseAuditTable();
  problems::Table* t = &r.table;
  // The row order is fixed and the text and CSV follow it. Each row is added whatever the inputs
  // are, so the sheet always has eight lines.
  AddReleaseAuditRow(t, in.analysed ? kOk : QStringLiteral("未"), QStringLiteral("最新解析"),
                     in.analysed ? QStringLiteral("解析結果あり") : QStringLiteral("▶ 解析開始を実行"));
  // Zero problems counts only once a report exists: with analysed false, the row stays 要確認 even
  // when problems is 0.
  AddReleaseAuditRow(t, in.analysed && in.problems == 0 ? kOk : QStringLiteral("要確認"), QStringLiteral("要対応項目"),
                     in.analysed ? QStringLiteral("%1件").arg(in.problems) : QStringLiteral("未解析"));
  AddReleaseAuditRow(t, in.baseline ? kOk : QStringLiteral("要確認"), QStringLiteral("固定ベースライン"),
                     in.baseline ? QStringLiteral("設定済み") : QStringLiteral("安定状態を実機確認してから設定"));
  // This row never reaches OK. It only prompts a look at the baseline diff once there is a report.
  AddReleaseAuditRow(
      t, in.analysed ? QStringLiteral("確認") : QStringLiteral("未"), QStringLiteral("基準差分"),
      in.baseline ? QStringLiteral("「基準差分」で新規/継続/解消を確認") : QStringLiteral("固定基準設定後に確認"));
  // The static gate is CLEAR only when all three scan facts hold; the ship ticks below do not
  // affect it.
  AddReleaseAuditRow(
      t, in.analysed && in.problems == 0 && in.baseline ? QStringLiteral("静的CLEAR") : QStringLiteral("未CLEAR"),
      QStringLiteral("静的監査ゲート"), QStringLiteral("タグ・素材・遷移の静的監査結果"));
  // The three manual rows turn OK only from the ship checklist ticks; without a tick they stay 手動
  // and show the step to do.
  AddReleaseAuditRow(t, in.boot ? kOk : QStringLiteral("手動"), QStringLiteral("ゲーム本体の起動確認"),
                     in.boot ? kShipDone : QStringLiteral("実際にゲームを起動して確認"));
  AddReleaseAuditRow(t, in.route ? kOk : QStringLiteral("手動"), QStringLiteral("主要シナリオ"),
                     in.route ? kShipDone : QStringLiteral("開始・分岐・戦闘・終了など主要経路を実行"));
  AddReleaseAuditRow(t, in.media ? kOk : QStringLiteral("手動"), QStringLiteral("画像 / BGM / SE / 遷移"),
                     in.media ? kShipDone : QStringLiteral("実行時の表示・再生・遷移を確認"));

  // The verdict takes the first failing fact in the order report, problems, baseline. For example,
  // analysed with 3 problems and no baseline gives the 要対応 3件 line, not the baseline line. Ship
  // ticks never change the verdict.
  if (!in.analysed) {
    r.verdict = QStringLiteral("判定: 未解析 - まず最新状態で解析してください。");
  } else if (in.problems > 0) {
    r.verdict = QStringLiteral("判定: 要対応 %1件 - 修正後に再解析してください。").arg(in.problems);
  } else if (!in.baseline) {
    r.verdict = QStringLiteral("判定: 静的問題0件 / 基準未設定 - 実機確認後に基準化してください。");
  } else {
    r.verdict = QStringLiteral("判定: 静的監査 CLEAR - 残る手動確認を完了してからリリースしてください。");
  }
  return r;
}

void BuildReleaseAudit(ReleaseWorkspace* ws) {
  const ShipView& ship = ws->releaseViews.ship;
  // The brace order must match the AuditInputs fields: analysed, problems, baseline, boot, route,
  // media. A report counts as present whenever lastReport is not empty.
  AuditResult result = BuildReleaseAuditRows({!ws->lastReport.isEmpty(), problems::CurrentProblemCount(*ws),
                                              tracking::HasFixedBaseline(ws->projectRoot), ship.ticks[kShipBoot],
                                              ship.ticks[kShipRoute], ship.ticks[kShipMedia]});
  ws->releaseViews.audit.table = std::move(result.table);
  ws->releaseViews.audit.verdict = result.verdict;
}

QString ReleaseAuditText(ReleaseWorkspace* ws) {
  BuildReleaseAudit(ws);
  // Every line ends in CR LF, the last row included.
  const QString crLf = QStringLiteral("\r\n");
  QString text = QStringLiteral("Orvane V48 リリース監査票") + crLf;
  text += QStringLiteral("生成日時: ") + common::InFileTimeText(ws->tracking.now()) + crLf;
  text += QStringLiteral("プロジェクト: ") + ws->projectRoot + crLf;
  text += crLf;
  for (const problems::TableRow& row : ws->releaseViews.audit.table.rows()) {
    text += QStringLiteral("[%1] %2 - %3").arg(row.cells.value(0), row.cells.value(1), row.cells.value(2)) + crLf;
  }
  return text;
}

// Reads the stored view as it is. ReleaseAuditCsv rebuilds before calling this; any other caller
// gets the last built sheet.
QByteArray ReleaseAuditCsvBytes(const ReleaseAuditView& view) {
  QString text = QStringLiteral("状態,確認項目,根拠\r\n");
  for (const problems::TableRow& row : view.table.rows()) {
    text += common::CsvLine({row.cells.value(0), row.cells.value(1), row.cells.value(2)}) + QStringLiteral("\r\n");
  }
  return problems::CsvFileBytes(text);
}

void ReleaseAuditRefresh(ReleaseWorkspace* ws) {
  BuildReleaseAudit(ws);
  ws->status = QStringLiteral("V48 最終監査票を更新しました。");
}

void ReleaseAuditCopy(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  const QString text = ReleaseAuditText(ws);
  if (text.trimmed().isEmpty()) return;
  QString error;
  // On failure the status carries the interaction's error, and the success message is not set.
  if (!ui.SetClipboardText(text, &error)) {
    ws->status = QStringLiteral("コピー失敗: ") + error;
    return;
  }
  ws->status = QStringLiteral("最終監査票をクリップボードへコピーしました。");
}

// The name carries the given time. The headless export uses kReleaseAuditCsvFileName instead.
QString ReleaseAuditCsvName(const QDateTime& at) {
  return QStringLiteral("Orvane_ReleaseAudit_") + common::FileNameTimeText(at) + QStringLiteral(".csv");
}

void ReleaseAuditCsv(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  // The sheet is rebuilt before the name is asked, so the written bytes match the current
  // workspace. A cancelled dialog (empty path) still leaves the rebuilt view in place.
  BuildReleaseAudit(ws);
  const QString path = ui.AskSaveFileName(problems::kCsvSaveFilter, ReleaseAuditCsvName(ws->tracking.now()));
  if (path.isEmpty()) return;
  QString error;
  // A failed write puts the error in the status and skips the success message.
  if (!common::WriteFileAtomically(path, ReleaseAuditCsvBytes(ws->releaseViews.audit), &error)) {
    ws->status = QStringLiteral("最終監査票CSVの保存に失敗: ") + error;
    return;
  }
  ws->status = QStringLiteral("最終監査票CSVを保存しました。");
}

}  // namespace orvane::release
