/*
 * Drives the ship checklist tab. It holds the box texts and derives the READY/CHECK/BLOCKED
 * verdict from the current problem count, whether a fixed baseline exists, and the ticks. It turns
 * ticks made on screen into the saved state file, a CSV export and the release evidence JSON.
 * UpdateShipState is the one place that sets the label, the record button and its hint, so
 * loading, ticking, saving and clearing each call it afterwards.
 */
#include "release/ship_checklist.h"

#include "common/csv_field.h"
#include "common/json_text.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/shared_view_actions.h"
#include "problems/view_csv.h"
#include "release/ship_check_state.h"
#include "tracking/fixed_baseline.h"

namespace orvane::release {

const std::array<QString, kShipItemCount>& ShipItemTexts() {
  static const std::array<QString, kShipItemCount> texts = {
      QStringLiteral("ゲーム本体が正常に起動する"),
      QStringLiteral("主要シナリオ・分岐・戦闘・終了まで実機確認した"),
      QStringLiteral("主要な画像 / BGM / SE / 遷移を実機確認した"),
      QStringLiteral("作品で使用するセーブ / ロード等の重要機能を確認した"),
      QStringLiteral("最終監査票を確認し、このビルドを出荷候補として承認する"),
  };
  return texts;
}

// Checked in priority order: problems outweigh a missing baseline, and both outweigh unticked
// boxes. E.g. (3, false, false) gives BLOCKED with 3, and (0, true, false) gives CHECK for the
// unfinished device checks.
ShipVerdict ShipVerdictFor(int problems, bool baseline, bool allTicked) {
  if (problems > 0) return {QStringLiteral("出荷判定: BLOCKED - 静的要対応 %1件").arg(problems), false};
  if (!baseline) return {QStringLiteral("出荷判定: CHECK - 固定ベースライン未設定"), false};
  if (!allTicked) return {QStringLiteral("出荷判定: CHECK - 実機確認が未完了"), false};
  return {QStringLiteral("出荷判定: READY - 静的監査 + 実機確認 完了"), true};
}

bool ShipAllChecked(const ReleaseWorkspace& ws) {
  for (const bool tick : ws.releaseViews.ship.ticks) {
    if (!tick) return false;
  }
  return true;
}

void UpdateShipState(ReleaseWorkspace* ws) {
  const ShipVerdict verdict = ShipVerdictFor(problems::CurrentProblemCount(*ws),
                                             tracking::HasFixedBaseline(ws->projectRoot), ShipAllChecked(*ws));
  ShipView& view = ws->releaseViews.ship;
  view.state = verdict.state;
  view.recordEnabled = verdict.ready;
  view.recordHint = verdict.ready ? QStringLiteral("V53: READY - 証跡保存可能")
                                  : QStringLiteral("V53: READY条件を満たすと証跡保存可能");
}

void LoadShipState(ReleaseWorkspace* ws) {
  QString error;
  // A missing file is no error: the ticks are already cleared and the status is left alone. Only
  // an unreadable file sets it. The verdict is updated in every case.
  if (ReadShipState(ws->projectRoot, &ws->releaseViews.ship.ticks, &error) == ShipStateRead::Unreadable) {
    ws->status = QStringLiteral("出荷チェック状態を読み込めません: ") + error;
  }
  UpdateShipState(ws);
}

bool SaveShipState(ReleaseWorkspace* ws) {
  QString error;
  if (!WriteShipState(ws->projectRoot, ws->tracking.now(), ws->releaseViews.ship.ticks, &error)) {
    ws->status = QStringLiteral("出荷チェック状態の保存に失敗: ") + error;
    return false;
  }
  return true;
}

void ShipChanged(ReleaseWorkspace* ws, int item, bool ticked) {
  // Out-of-range box numbers are ignored. A valid change stays in memory and updates the verdict
  // at once.
  if (item < 0 || item >= kShipItemCount) return;
  ws->releaseViews.ship.ticks[item] = ticked;
  UpdateShipState(ws);
  // The home view follows here once it exists.
}

void ShipSave(ReleaseWorkspace* ws) {
  // The verdict is refreshed even when saving fails. The success text replaces the status only
  // after a successful write, so the failure message from SaveShipState stays visible.
  const bool saved = SaveShipState(ws);
  UpdateShipState(ws);
  if (saved) ws->status = QStringLiteral("V53 出荷チェック状態を保存しました。");
}

void ShipClear(ReleaseWorkspace* ws) {
  // The ticks are cleared in memory before saving, so even if the write fails the screen shows
  // every box unticked while the file keeps the old ticks.
  ws->releaseViews.ship.ticks = {};
  const bool saved = SaveShipState(ws);
  UpdateShipState(ws);
  if (saved) ws->status = QStringLiteral("出荷チェックを解除しました。");
}

QByteArray ShipCsvBytes(const ShipView& view) {
  // One row per box in box order: the escaped box text, then OK or 未 for its tick. The final
  // encoding comes from the shared CSV helper.
  QString text = QStringLiteral("項目,確認\r\n");
  for (int i = 0; i < kShipItemCount; ++i) {
    text += common::CsvEscape(ShipItemTexts()[i]) + QLatin1Char(',') +
            (view.ticks[i] ? QStringLiteral("OK") : QStringLiteral("未")) + QStringLiteral("\r\n");
  }
  return problems::CsvFileBytes(text);
}

QString ShipCsvName(const QDateTime& at) {
  return QStringLiteral("Orvane_ShipCheck_") + common::FileNameTimeText(at) + QStringLiteral(".csv");
}

void ShipCsv(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  const QString path = ui.AskSaveFileName(problems::kCsvSaveFilter, ShipCsvName(ws->tracking.now()));
  // An empty path means the dialog was cancelled: nothing is written and the status stays.
  if (path.isEmpty()) return;
  QString error;
  if (!common::WriteFileAtomically(path, ShipCsvBytes(ws->releaseViews.ship), &error)) {
    ws->status = QStringLiteral("出荷チェックCSVの保存に失敗: ") + error;
    return;
  }
  ws->status = QStringLiteral("出荷チェックCSVを保存しました。");
}

QByteArray ReleaseRecordBytes(const QString& projectRoot, const QDateTime& createdAt) {
  const auto withoutCr = [](QString text) { return text.remove(QLatin1Char('\r')); };
  common::OrderedJsonObject checks;
  // Every manual check, READY, zero problems and the baseline flag are written as constants.
  // ReleaseRecord creates the record only after the verdict came out ready, which required no
  // problems counted, a baseline and every box ticked.
  checks.add(QStringLiteral("boot"), true)
      .add(QStringLiteral("main_routes"), true)
      .add(QStringLiteral("media_and_transition"), true)
      .add(QStringLiteral("save_load"), true)
      .add(QStringLiteral("final_approval"), true);
  common::OrderedJsonObject record;
  record.add(QStringLiteral("format"), QStringLiteral("Orvane Release Evidence V53"))
      .add(QStringLiteral("created_at"), withoutCr(common::InFileTimeText(createdAt)))
      .add(QStringLiteral("project"), withoutCr(projectRoot))
      .add(QStringLiteral("release_state"), QStringLiteral("READY"))
      .add(QStringLiteral("static_actionable"), 0)
      .add(QStringLiteral("baseline_present"), true)
      .add(QStringLiteral("manual_checks"), checks);
  // No byte-order mark: JSON text is UTF-8 without one (RFC 8259), and strict readers such as
  // Python's json module refuse a file that starts with it.
  return common::EncodeUtf8(record.text(), common::Bom::Without);
}

QString ReleaseRecordName(const QDateTime& at) {
  return QStringLiteral("Orvane_ReleaseEvidence_") + common::FileNameTimeText(at) + QStringLiteral(".json");
}

void ReleaseRecord(ReleaseWorkspace* ws, common::UserInteraction& ui) {
  // Recomputes the verdict first, so the check uses the current problems, baseline and ticks
  // rather than a button state set earlier.
  UpdateShipState(ws);
  if (!ws->releaseViews.ship.recordEnabled) {
    ui.ShowMessage(
        QStringLiteral("READY条件を満たしていません。問題0件・固定ベースライン・実機確認完了を確認してください。"),
        QStringLiteral("V53 リリース証跡"), common::MessageIcon::Information);
    return;
  }
  // One timestamp serves both the suggested file name and created_at, so the two match.
  const QDateTime now = ws->tracking.now();
  const QString path = ui.AskSaveFileName(QStringLiteral("JSON (*.json)|*.json"), ReleaseRecordName(now));
  if (path.isEmpty()) return;
  QString error;
  if (!common::WriteFileAtomically(path, ReleaseRecordBytes(ws->projectRoot, now), &error)) {
    ws->status = QStringLiteral("V53 リリース証跡JSONの保存に失敗: ") + error;
    return;
  }
  ws->status = QStringLiteral("V53 リリース証跡JSONを保存しました。");
}

}  // namespace orvane::release
