/*
 * Drives a scan from the window's side. PrepareScan checks the root and confirms a deleting scan.
 * BeginScan clears every result and shows the running texts. After the worker returns,
 * CompleteScan runs FinishScan and then ReportScanOutcome. FinishScan loads the error log, finds
 * this run's report, prunes older reports, runs the post-scan refresh and sets the outcome texts,
 * and it asks the user nothing. ElapsedText formats the running timer.
 */
#include "workspace/scan_workflow.h"

#include <QDir>
#include <QFileInfo>

#include "common/text_file.h"
#include "guided/home_view.h"
#include "guided/repair_session.h"
#include "problems/report_finder.h"
#include "problems/result_cards.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/report_retention.h"
#include "workspace/script_views.h"

namespace orvane::workspace {

using common::MessageIcon;

// The checks run in a fixed order: a root that is an existing directory, then its scenario
// subfolder, then the settings are saved, then the deletion question is asked. A nullopt at any
// step keeps the scan from starting.
std::optional<ScanRequest> PrepareScan(Workspace* ws, common::UserInteraction& ui,
                                       const std::function<void()>& saveSettings) {
  // The request carries the trimmed root, so a path typed with a trailing space still passes the
  // directory checks.
  const QString root = ws->projectRoot.trimmed();
  const QString caption = QStringLiteral("フォルダ確認");
  if (root.isEmpty() || !QFileInfo(root).isDir()) {
    ui.ShowMessage(QStringLiteral("有効なプロジェクトルートを選択してください。"), caption, MessageIcon::Warning);
    return std::nullopt;
  }
  if (!QFileInfo(QDir(root).filePath(QStringLiteral("scenario"))).isDir()) {
    ui.ShowMessage(QStringLiteral("scenario フォルダが見つかりません。\n"
                                  "scenario / sound / bgm の親フォルダを指定してください。"),
                   caption, MessageIcon::Warning);
    return std::nullopt;
  }
  // Settings are saved only after both folder checks pass, but before the deletion question, so a
  // user who declines that question still has them saved.
  if (saveSettings) saveSettings();
  if (ws->deleteUnused) {
    const bool yes = ui.AskYesNo(QStringLiteral("「未使用SE/BGMを削除する」が有効です。\n"
                                                "未使用と判定されたファイルが削除されます。\n\n続行しますか？"),
                                 QStringLiteral("削除設定の確認"), MessageIcon::Warning);
    if (!yes) return std::nullopt;
  }
  // The worker gets copies of these three values, not ws.
  return ScanRequest{root, ws->deleteUnused, ws->scanAll};
}

// scanStarted is the time FinishScan later uses to find the report this run wrote. Clearing
// lastReport and every view here means a failed run shows nothing from the previous scan.
void BeginScan(Workspace* ws, const QDateTime& now) {
  ws->scanStarted = now;
  // ElapsedText(0) gives the zeroed "00:00" text.
  ws->elapsed = ElapsedText(0);
  ws->lastReport.clear();
  ws->guided.scanEndedEarly = false;
  ws->guided.reportComplete = false;
  // This is called before the clears below, while ws still holds the previous scan's results.
  guided::CapturePreScan(ws);
  ws->problems.table.clearRows();
  ws->problems.fixHints.clear();
  ws->problems.advisory.clearRows();
  ws->story = {};
  ws->script = problems::ScriptView();
  ws->reportUtf8.clear();
  ws->errorText.clear();
  ws->openReportEnabled = false;
  SetCardsRunning(&ws->summary);
  ws->summary.summary = QStringLiteral("バックグラウンドで解析しています。画面はフリーズしていません。");
  ws->status = QStringLiteral("解析中… .ks と参照ファイルを確認しています。");
  ws->selectedPage = problems::kSummaryPage;
}

// The root.isEmpty() test matters because QDir("") would turn the name into a path relative to the
// current directory. A missing log gives a fixed note, while a log that exists but cannot be read
// gives the read error.
void LoadErrorLog(Workspace* ws, const QString& root) {
  const QString path = QDir(root).filePath(QStringLiteral("Orvane_error_log.txt"));
  if (root.isEmpty() || !QFileInfo(path).isFile()) {
    ws->errorText = QStringLiteral("診断ログは作成されていません。");
    return;
  }
  QString error;
  if (!common::ReadTextFile(path, &ws->errorText, &error)) {
    ws->errorText = QStringLiteral("診断ログを読み込めませんでした: ") + error;
  }
}

void CompleteScan(Workspace* ws, const ScanOutcome& outcome, common::UserInteraction& ui) {
  FinishScan(ws, outcome);
  ReportScanOutcome(outcome, ui);
}

void ReportScanOutcome(const ScanOutcome& outcome, common::UserInteraction& ui) {
  if (outcome.threw) ui.ShowMessage(outcome.exceptionMessage, QStringLiteral("解析エラー"), MessageIcon::Error);
}

// The thrown path returns early. Nothing is looked up, pruned or refreshed, so the views stay as
// BeginScan cleared them.
void FinishScan(Workspace* ws, const ScanOutcome& outcome) {
  const QString root = ws->projectRoot.trimmed();
  LoadErrorLog(ws, root);
  // Known before the refresh, so that no view counts a run that stopped part-way as an analysis.
  ws->guided.scanEndedEarly = outcome.threw || outcome.result != 0;

  if (outcome.threw) {
    SetCardsFailed(&ws->summary);
    ws->status = QStringLiteral("解析処理で例外が発生しました。");
    ws->summary.summary = outcome.exceptionMessage;
    ws->selectedPage = problems::kErrorPage;
    guided::UpdateHome(ws);
    return;
  }

  ws->problems.advisory = problems::BuildAdvisoryTable(outcome.advisory, root);
  // Finds the report created after scanStarted. The result is empty when none is found.
  ws->lastReport = problems::FindReportCreatedAfter(root, ws->scanStarted);
  // Only once this run's report is known, so that it is never among the oldest removed.
  if (!ws->lastReport.isEmpty()) PruneReports(root, ws->keepReports);
  QString readError;
  bool refreshed = false;
  if (!ws->lastReport.isEmpty() && QFileInfo(ws->lastReport).isFile()) {
    refreshed = RunPostScanRefresh(ws, ws->lastReport, &readError);
    // The script view loads only after a successful refresh. When outcome.script is null,
    // LoadScriptView reads the script from the project's files instead.
    if (refreshed) LoadScriptView(ws, outcome.script);
    // A report that cannot be read is no result at all; keeping its path would let later
    // views treat the project as scanned.
    if (!refreshed) ws->lastReport.clear();
  }
  if (!refreshed) SetCardsNoReport(&ws->summary);
  // Without a refresh the home view would keep the previous scan's verdict.
  if (!refreshed) guided::UpdateHome(ws);

  // Take a run with result 0 and a report that cannot be read. lastReport was cleared above, so
  // the summary says the report could not be identified, and the error page is selected.
  if (outcome.result == 0) {
    ws->status = QStringLiteral("解析完了。結果を確認してください。");
    if (ws->lastReport.isEmpty()) {
      ws->summary.summary =
          QStringLiteral("解析は完了しましたが、今回のレポートを特定できませんでした。診断ログを確認してください。");
      ws->selectedPage = problems::kErrorPage;
    }
  } else {
    SetCardsFailed(&ws->summary);
    ws->status = QStringLiteral("解析失敗。診断ログの [STAGE] / [ERROR] を確認してください。");
    ws->summary.summary =
        QStringLiteral("解析本体がエラー終了しました。0件という意味ではありません。今回の診断ログを表示しています。");
    ws->selectedPage = problems::kErrorPage;
  }
  // The read error replaces whichever status text the branches above set.
  if (!readError.isEmpty()) ws->status = QStringLiteral("レポートを読み込めませんでした: ") + readError;
  // The workflow notice is appended only after a refresh that succeeded.
  if (refreshed && !ws->workflowNotice.isEmpty()) ws->status += QStringLiteral(" ") + ws->workflowNotice;
}

// Negative times clamp to zero. For example, 125000 ms is 125 s, which gives "02:05", and 6000000
// ms is 6000 s, which gives "100:00".
QString ElapsedText(qint64 elapsedMilliseconds) {
  const qint64 seconds = qMax<qint64>(0, elapsedMilliseconds / 1000);
  return QStringLiteral("経過時間 %1:%2")
      .arg(seconds / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace orvane::workspace
