/*
 * Builds the home page's state from four sources: whether a current report exists, the problems
 * table's work-state counts, the fixed-baseline file and the device checks. GatherHomeInputs reads
 * all of them again on each call, and ComputeHome turns them into the seven lines and the button
 * state. The same inputs choose what "次へ進む" and "最終チェック" do. Actions change the workspace's page
 * and status directly, but a scan is only requested through GuidedResult, because the window
 * presses the button. UpdateHome refreshes the release centre (and with it the fix sprint) and
 * then replaces the home texts as a whole.
 */
#include "guided/home_view.h"

#include <QDir>
#include <QFileInfo>

#include "common/text_file.h"
#include "guided/current_report.h"
#include "guided/release_center.h"
#include "problems/problem_filter.h"
#include "problems/problem_rows.h"
#include "problems/problem_view_refresh.h"
#include "release/release_inputs.h"
#include "tracking/fixed_baseline.h"

namespace orvane::guided {
namespace {

// The problems filter index NextTodo switches the list to before calling ProblemFilterChanged.
constexpr int kOpenOnlyFilter = 5;  // "未対応のみ"

// Open is anything that is neither fixed nor on hold, so any other state text counts as open.
bool IsOpenState(const QString& state) { return state != problems::kStateFixed && state != problems::kStateHold; }

}  // namespace

// Only fixed and hold rows are counted; open is the remainder in WorkStateCounts::open(). For
// example, 10 rows with 3 fixed and 2 on hold give 5 open.
WorkStateCounts CountWorkStates(const problems::Table& table) {
  WorkStateCounts counts;
  counts.total = table.rowCount();
  for (const problems::TableRow& row : table.rows()) {
    const QString& state = row.cells[problems::kWorkStateColumn];
    if (state == problems::kStateFixed) {
      ++counts.done;
    } else if (state == problems::kStateHold) {
      ++counts.hold;
    }
  }
  return counts;
}

// Nothing is cached: each call counts the table and queries the report, the baseline file under
// projectRoot and the device checks again.
HomeInputs GatherHomeInputs(const GuidedWorkspace& ws) {
  const WorkStateCounts counts = CountWorkStates(ws.problems.table);
  HomeInputs in;
  in.analysed = CurrentReportExists(ws);
  in.total = counts.total;
  in.done = counts.done;
  in.hold = counts.hold;
  in.open = counts.open();
  in.baseline = tracking::HasFixedBaseline(ws.projectRoot);
  in.shipped = release::DeviceChecksComplete(ws);
  return in;
}

HomeTexts ComputeHome(const HomeInputs& in) {
  HomeTexts t;
  // Integer division truncates, so 2 done of 3 gives 66; an empty table gives 100, which only
  // shows once a report exists.
  const int percent = in.total == 0 ? 100 : in.done * 100 / in.total;
  // Without a current report nothing has been counted: 100% would read as all work done.
  t.progress = !in.analysed ? QStringLiteral("対応進捗: 解析後に表示")
                            : QStringLiteral("対応進捗: %1% / 未対応 %2 / 修正済み %3 / 保留 %4 / 検出 %5")
                                  .arg(percent)
                                  .arg(in.open)
                                  .arg(in.done)
                                  .arg(in.hold)
                                  .arg(in.total);
  // Lists where every row is fixed or on hold leave "次の未対応" disabled, since NextTodo would find
  // nothing.
  t.nextTodoEnabled = in.open > 0;
  t.baseline = in.baseline ? QStringLiteral("固定基準: 設定済み（基準差分で新規/継続/解消を確認できます）")
                           : QStringLiteral("固定基準: 未設定（安定状態になってから設定してください）");

  const QString a = in.analysed ? QStringLiteral("①解析:完了") : QStringLiteral("①解析:待ち");
  const QString b = !in.analysed    ? QStringLiteral("②問題:―")
                    : in.total == 0 ? QStringLiteral("②問題:0件")
                                    : QStringLiteral("②問題:%1件").arg(in.total);
  const QString c = in.baseline ? QStringLiteral("③基準:設定済み") : QStringLiteral("③基準:未設定");
  const QString d = in.shipped ? QStringLiteral("④実機:完了") : QStringLiteral("④実機:未完了");
  // READY needs all four gates. BLOCKED depends only on the row count, and CHECK covers every
  // other case with an empty list, such as a missing baseline or unfinished device checks.
  const bool ready = in.analysed && in.total == 0 && in.baseline && in.shipped;
  const QString e = ready          ? QStringLiteral("【READY】")
                    : in.total > 0 ? QStringLiteral("【BLOCKED】")
                                   : QStringLiteral("【CHECK】");
  const QString arrow = QStringLiteral("  →  ");
  t.cockpit = QStringLiteral("出荷コックピット  ") + a + arrow + b + arrow + c + arrow + d + QStringLiteral("   ") + e;

  // The cascade follows the gate order (analysis, problems, baseline, device) and brackets the
  // first unfinished step; once all are done, READY is bracketed instead.
  if (!in.analysed) {
    t.workflow = QStringLiteral("進行: [解析待ち] → 問題確認 → 基準差分 → 最終監査 → 実機確認 → READY");
  } else if (in.total > 0) {
    t.workflow =
        QStringLiteral("進行: 解析済み → [問題確認 %1件] → 基準差分 → 最終監査 → 実機確認 → READY").arg(in.total);
  } else if (!in.baseline) {
    t.workflow = QStringLiteral("進行: 解析済み → 問題0件 → [基準未設定] → 最終監査 → 実機確認 → READY");
  } else if (in.shipped) {
    t.workflow = QStringLiteral("進行: 解析済み → 問題0件 → 基準あり → 最終監査 → 実機確認 → [READY]");
  } else {
    t.workflow = QStringLiteral("進行: 解析済み → 問題0件 → 基準あり → 最終監査 → [実機確認] → READY");
  }

  // When rows remain but none are open, the advice is to rescan, because only a new scan removes
  // rows from the list.
  if (!in.analysed) {
    t.state = QStringLiteral("● 解析前 / 最新結果がありません");
    t.next = QStringLiteral("次にすること: プロジェクトを指定して「▶ 解析開始」");
  } else if (in.total == 0) {
    t.state = QStringLiteral("● 要対応 0件");
    if (!in.baseline) {
      t.next = QStringLiteral("次にすること: 動作確認後、安定状態なら「基準差分」で現在を基準化");
    } else if (in.shipped) {
      t.next = QStringLiteral("次にすること: READYです。必要ならリリース証跡JSONを保存");
    } else {
      t.next = QStringLiteral("次にすること: 「次へ進む」で最終監査・実機確認へ");
    }
  } else {
    t.state = QStringLiteral("● 要対応 %1件").arg(in.total);
    t.next = in.open > 0 ? QStringLiteral("次にすること: 「次の未対応」で1件ずつ確認・修正")
                         : QStringLiteral("次にすること: 保留/修正済みを確認して再解析");
  }

  // The same cascade as the workflow line, so the verdict and the bracketed step always name the
  // same gate.
  if (!in.analysed) {
    t.shipVerdict = QStringLiteral("出荷判定: 未解析");
  } else if (in.total > 0) {
    t.shipVerdict = QStringLiteral("出荷判定: BLOCKED %1件").arg(in.total);
  } else if (!in.baseline) {
    t.shipVerdict = QStringLiteral("出荷判定: CHECK（基準未設定）");
  } else if (in.shipped) {
    t.shipVerdict = QStringLiteral("出荷判定: READY");
  } else {
    t.shipVerdict = QStringLiteral("出荷判定: CHECK（実機確認へ）");
  }
  return t;
}

// Both views are recomputed from the workspace; the home lines do not read the centre texts.
void UpdateHome(GuidedWorkspace* ws) {
  UpdateReleaseCenter(ws);
  ws->guided.home = ComputeHome(GatherHomeInputs(*ws));
}

// Lines follow the HomeTexts field order, and each ends with CR LF, including the last one.
QByteArray HomeExportBytes(const HomeTexts& h) {
  QString text;
  for (const QString& line : {h.state, h.next, h.workflow, h.baseline, h.shipVerdict, h.progress, h.cockpit}) {
    text += line + QStringLiteral("\r\n");
  }
  return common::EncodeUtf8(text, common::Bom::With);
}

// Follows the same gate order as the workflow line. When no report exists, only startScan is set;
// the page and status are left unchanged.
GuidedResult HomeNext(GuidedWorkspace* ws) {
  const HomeInputs in = GatherHomeInputs(*ws);
  GuidedResult result;
  if (!in.analysed) {
    result.startScan = true;
  } else if (in.total > 0) {
    ws->selectedPage = problems::kProblemsPage;
    ws->status = QStringLiteral("まず問題一覧の要対応項目を確認してください。");
  } else if (!in.baseline) {
    ws->selectedPage = tracking::kBaselinePage;
    ws->status = QStringLiteral("要対応0件です。動作確認後、安定状態なら固定基準を設定してください。");
  } else {
    // Release checks are rebuilt and device checks reloaded before DeviceChecksComplete is read,
    // so the status reflects the reloaded checks rather than the earlier `in.shipped`.
    release::RebuildReleaseChecks(ws);
    release::ReloadDeviceChecks(ws);
    ws->selectedPage = release::kShipPage;
    ws->status = release::DeviceChecksComplete(*ws)
                     ? QStringLiteral("実機確認済みです。READYならリリース証跡JSONを保存できます。")
                     : QStringLiteral("静的監査と固定基準は完了です。最後に実機出荷チェックを完了してください。");
  }
  return result;
}

void HomeProblems(GuidedWorkspace* ws) { ws->selectedPage = problems::kProblemsPage; }

void HomeBaseline(GuidedWorkspace* ws) {
  ws->selectedPage = tracking::kBaselinePage;
  tracking::LoadBaselineReview(ws);
}

void HomeRelease(GuidedWorkspace* ws) {
  ws->selectedPage = release::kReleaseGatePage;
  release::ReloadReleaseGate(ws);
}

// The message depends on the gates, but afterwards the checks are always reloaded and the ship
// page is selected, whatever the message said.
void FinalCheck(GuidedWorkspace* ws, common::UserInteraction& ui) {
  const HomeInputs in = GatherHomeInputs(*ws);
  QString message;
  if (!in.analysed) {
    message = QStringLiteral("【未解析】\n最新状態で解析を実行してください。");
  } else if (in.total > 0) {
    message = QStringLiteral("【要確認】\n要対応が %1 件あります。\n問題一覧を確認し、修正後に再解析してください。")
                  .arg(in.total);
  } else if (!in.baseline) {
    message = QStringLiteral(
        "【基準未設定】\n要対応は0件ですが固定基準がありません。\n"
        "ゲーム本体の動作確認後、安定状態なら基準を設定してください。");
  } else {
    message = QStringLiteral(
        "【静的監査 CLEAR】\n要対応0件・固定基準ありです。\n\n"
        "ゲーム本体で主要シナリオ、画像、BGM/SE、遷移を最終確認してください。");
  }
  // The warning icon is used only while problem rows remain; a missing report or baseline still
  // shows as information.
  ui.ShowMessage(message, QStringLiteral("V53 リリース前最終チェック"),
                 in.total > 0 ? common::MessageIcon::Warning : common::MessageIcon::Information);
  release::ReloadDeviceChecks(ws);
  release::RebuildReleaseChecks(ws);
  ws->selectedPage = release::kShipPage;
}

GuidedResult NextTodo(GuidedWorkspace* ws, int currentRow) {
  GuidedResult result;
  problems::Table& table = ws->problems.table;
  const int count = table.rowCount();
  const QString none = QStringLiteral("未対応項目はありません。");
  if (count == 0) {
    ws->status = none;
    return result;
  }
  // The search starts after the current row, and an out-of-range currentRow such as -1 starts it
  // at row 0. With 5 rows and currentRow 3, rows 4, 0, 1, 2, 3 are checked, so the current row
  // comes last.
  const int start = currentRow >= 0 && currentRow < count ? currentRow + 1 : 0;
  int found = -1;
  for (int step = 0; step < count && found < 0; ++step) {
    const int row = (start + step) % count;
    // Every row is tested, visible or not, so rows hidden by the current filter or search can
    // still be found.
    if (IsOpenState(table.row(row).cells[problems::kWorkStateColumn])) found = row;
  }
  // The filter is switched to open rows even when the search finds nothing.
  ws->problems.filterIndex = kOpenOnlyFilter;
  problems::ProblemFilterChanged(ws);
  if (found < 0) {
    ws->status = none;
    return result;
  }
  // Visibility is read after the new filter is applied; if the search text still hides the row,
  // the search is cleared and the filter is applied again.
  if (!table.row(found).visible) {
    ws->problems.search.clear();
    problems::ProblemFilterChanged(ws);
  }
  result.showProblemRow = found;
  ws->selectedPage = problems::kProblemsPage;
  ws->status = QStringLiteral("次の未対応項目を選択しました。ダブルクリックで参照元を開けます。");
  return result;
}

QString FindManual(const QString& programFolder) {
  const QString name = QStringLiteral("Orvane_操作マニュアル_2.00.pdf");
  QDir folder(programFolder);
  // Checks the given folder and up to three parents, stopping early when cdUp fails, for example
  // at the filesystem root.
  for (int level = 0; level < 4; ++level) {
    const QString candidate = folder.filePath(name);
    if (QFileInfo(candidate).isFile()) return candidate;
    if (!folder.cdUp()) break;
  }
  return {};
}

void HomeManual(GuidedWorkspace*, common::UserInteraction& ui, const QString& programFolder) {
  const QString manual = FindManual(programFolder);
  if (manual.isEmpty()) {
    ui.ShowMessage(
        QStringLiteral(
            "操作マニュアルPDFを見つけられませんでした。\r\n"
            "V74ではビルド時にPDFを実行フォルダーへ自動コピーします。ZIPを展開したままリビルドしてください。"),
        QStringLiteral("マニュアル"), common::MessageIcon::None);
    return;
  }
  QString error;
  // Failure to open the manual is reported with the error text the shell call returned.
  if (!ui.OpenWithShell(manual, &error)) {
    ui.ShowMessage(error, QStringLiteral("マニュアルを開けません"), common::MessageIcon::Error);
  }
}

}  // namespace orvane::guided
