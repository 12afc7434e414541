/*
 * Tests the scan lifecycle in the order the app runs it. PrepareScan validates the root, asks
 * before deleting unused files and returns an optional request. BeginScan clears the previous
 * results and shows running texts. CompleteScan reads the report and diagnostic log found in the
 * project root and sets cards, status and page according to the outcome. RunPostScanRefresh is
 * checked on an unreadable path, and ElapsedText formats elapsed milliseconds.
 */
#include "workspace/scan_workflow.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qt_print.h"

#include "common/text_file.h"
#include "problems/problem_rows.h"
#include "scripted_interaction.h"
#include "workspace/post_scan_refresh.h"

namespace orvane::workspace {
namespace {

using testing::ScriptedInteraction;

// saves counts calls to the callback passed to PrepareScan. The cases expect one call for any
// valid root, even when deletion is declined, and none for a rejected root.
struct PrepareCase {
  const char* name;
  QString root;  // %TMP% is a project with scenario, %BARE% a folder without
  bool deleteUnused;
  bool yes;
  bool starts;
  QString message;
  int saves;
};

// project gets a "scenario" subfolder and bare does not, which is what separates the "no scenario"
// case from the valid ones.
TEST(PrepareScan, ValidatesRootAndConfirmsDeletion) {
  QTemporaryDir tmp;
  const QString project = QDir(tmp.path()).filePath("p");
  const QString bare = QDir(tmp.path()).filePath("bare");
  QDir().mkpath(project + "/scenario");
  QDir().mkpath(bare);
  const QString invalid = "有効なプロジェクトルートを選択してください。";
  const QString noScenario =
      "scenario フォルダが見つかりません。\nscenario / sound / bgm の親フォルダを指定してください。";
  const PrepareCase cases[] = {
      {"empty", "  ", false, true, false, invalid, 0},
      {"missing", "/nonexistent/orvane", false, true, false, invalid, 0},
      {"no scenario", "%BARE%", false, true, false, noScenario, 0},
      {"ok, trimmed", "  %TMP%  ", false, true, true, "", 1},
      {"delete confirmed", "%TMP%", true, true, true, "", 1},
      {"delete declined", "%TMP%", true, false, false, "", 1},
  };
  for (const auto& c : cases) {
    Workspace ws;
    // The placeholders are replaced with real temporary paths. "  %TMP%  " keeps its blanks so the
    // request root can be checked as trimmed.
    ws.projectRoot = QString(c.root).replace("%TMP%", project).replace("%BARE%", bare);
    ws.deleteUnused = c.deleteUnused;
    ws.scanAll = false;
    ScriptedInteraction ui;
    ui.yesAnswer = c.yes;
    int saves = 0;
    const auto request = PrepareScan(&ws, ui, [&] { ++saves; });
    EXPECT_EQ(request.has_value(), c.starts) << c.name;
    EXPECT_EQ(saves, c.saves) << c.name;
    // Only rejected roots raise a message. It is always a Warning with caption "フォルダ確認".
    if (!c.message.isEmpty()) {
      ASSERT_EQ(ui.messages.size(), 1) << c.name;
      EXPECT_EQ(ui.messages[0].text, c.message) << c.name;
      EXPECT_EQ(ui.messages[0].caption, QStringLiteral("フォルダ確認")) << c.name;
      EXPECT_EQ(ui.messages[0].icon, common::MessageIcon::Warning) << c.name;
    }
    // A question is asked exactly when deletion is requested. A "no" answer yields no request but
    // still counts as one save.
    EXPECT_EQ(ui.questions.size(), c.deleteUnused ? 1 : 0) << c.name;
    if (request) {
      EXPECT_EQ(request->root, project) << c.name;
      EXPECT_EQ(request->deleteUnused, c.deleteUnused) << c.name;
      EXPECT_FALSE(request->scanAll) << c.name;
    }
  }
}

// Every field filled with "old" data must be emptied. The clock given to BeginScan becomes
// scanStarted, and elapsed restarts at "00:00".
TEST(BeginScan, ClearsPreviousResultsAndShowsRunningTexts) {
  Workspace ws;
  ws.problems.table.appendRow({problems::kKindInvalid});
  ws.reportUtf8 = "old";
  ws.errorText = "old";
  ws.lastReport = "old";
  ws.openReportEnabled = true;
  const QDateTime now = QDateTime::currentDateTime();
  BeginScan(&ws, now);
  EXPECT_EQ(ws.scanStarted, now);
  EXPECT_EQ(ws.problems.table.rowCount(), 0);
  EXPECT_TRUE(ws.reportUtf8.isEmpty());
  EXPECT_TRUE(ws.errorText.isEmpty());
  EXPECT_TRUE(ws.lastReport.isEmpty());
  EXPECT_FALSE(ws.openReportEnabled);
  EXPECT_EQ(ws.summary.cardInvalid, QStringLiteral("■ 不正タグ候補\r\n解析中"));
  EXPECT_EQ(ws.summary.cardReview, QStringLiteral("◆ 静的素材/遷移\r\n解析中"));
  EXPECT_EQ(ws.status, QStringLiteral("解析中… .ks と参照ファイルを確認しています。"));
  EXPECT_EQ(ws.selectedPage, problems::kSummaryPage);
  EXPECT_EQ(ws.elapsed, QStringLiteral("経過時間 00:00"));
}

// ScanOutcome is brace-initialised: the cases pair a nonzero first member with engine failure and
// a true second member with an exception, whose text is the third.
struct OutcomeCase {
  const char* name;
  bool writeReport;
  bool writeLog;
  ScanOutcome outcome;
  int rows;
  QString cardInvalid;
  QString status;
  QString page;
  bool hasReport;
  int messages;
};

// The report holds one invalid-tag line, so a parsed report gives 1 row. An exception discards the
// report even when one was written and raises one message. An engine failure keeps a written
// report openable, but its cards still say failure. errorText is the log file's contents, or a
// fixed text when no log exists.
TEST(CompleteScan, FourOutcomes) {
  const QString report = QString::fromUtf8(
      "\xEF\xBB\xBFOrvane PRACTICAL V44 RELEASE WORKFLOW\n=== 要対応項目（重複集約済み） ===\n\n[不正タグ (■)]\n■a.ks "
      "(行 1): [x]\n\ntags_scanned=10\n");
  const OutcomeCase cases[] = {
      {"parsed",
       true,
       true,
       {0, false, {}},
       1,
       "■ 不正タグ候補\r\n1 件",
       "解析完了。結果を確認してください。",
       problems::kProblemsPage,
       true,
       0},
      {"no report",
       false,
       true,
       {0, false, {}},
       0,
       "■ 不正タグ候補\r\n－",
       "解析完了。結果を確認してください。",
       problems::kErrorPage,
       false,
       0},
      {"engine failure with report",
       true,
       true,
       {1, false, {}},
       1,
       "■ 解析失敗\r\n結果なし",
       "解析失敗。診断ログの [STAGE] / [ERROR] を確認してください。",
       problems::kErrorPage,
       true,
       0},
      {"engine failure without report",
       false,
       false,
       {1, false, {}},
       0,
       "■ 解析失敗\r\n結果なし",
       "解析失敗。診断ログの [STAGE] / [ERROR] を確認してください。",
       problems::kErrorPage,
       false,
       0},
      {"exception",
       true,
       true,
       {0, true, "boom"},
       0,
       "■ 解析失敗\r\n結果なし",
       "解析処理で例外が発生しました。",
       problems::kErrorPage,
       false,
       1},
  };
  for (const auto& c : cases) {
    QTemporaryDir tmp;
    QDir dir(tmp.path());
    Workspace ws;
    // The blanks around the root mean CompleteScan must trim it before looking for the report and
    // log files there.
    ws.projectRoot = " " + tmp.path() + " ";
    BeginScan(&ws, QDateTime::currentDateTime());
    if (c.writeReport) {
      ASSERT_TRUE(common::WriteFileAtomically(dir.filePath("tag_report_20240101_000000.txt"), report.toUtf8()));
    }
    if (c.writeLog) {
      ASSERT_TRUE(common::WriteFileAtomically(dir.filePath("Orvane_error_log.txt"), "[STAGE] done\n"));
    }
    ScriptedInteraction ui;
    CompleteScan(&ws, c.outcome, ui);
    EXPECT_EQ(ws.problems.table.rowCount(), c.rows) << c.name;
    EXPECT_EQ(ws.summary.cardInvalid, c.cardInvalid) << c.name;
    EXPECT_EQ(ws.status, c.status) << c.name;
    EXPECT_EQ(ws.selectedPage, c.page) << c.name;
    EXPECT_EQ(!ws.lastReport.isEmpty(), c.hasReport) << c.name;
    EXPECT_EQ(ws.openReportEnabled, c.hasReport) << c.name;
    EXPECT_EQ(ui.messages.size(), c.messages) << c.name;
    EXPECT_EQ(ws.errorText,
              c.writeLog ? QStringLiteral("[STAGE] done\n") : QStringLiteral("診断ログは作成されていません。"))
        << c.name;
  }
}

// One workspace is reused for all three outcomes. No report is ever written, so outcome 0 reports
// that this scan's report could not be identified.
TEST(CompleteScan, SummaryTextsOfEachOutcome) {
  QTemporaryDir tmp;
  Workspace ws;
  ws.projectRoot = tmp.path();
  BeginScan(&ws, QDateTime::currentDateTime());
  ScriptedInteraction ui;
  CompleteScan(&ws, {0, false, {}}, ui);
  EXPECT_EQ(ws.summary.summary,
            QStringLiteral("解析は完了しましたが、今回のレポートを特定できませんでした。診断ログを確認してください。"));
  CompleteScan(&ws, {1, false, {}}, ui);
  EXPECT_EQ(
      ws.summary.summary,
      QStringLiteral("解析本体がエラー終了しました。0件という意味ではありません。今回の診断ログを表示しています。"));
  CompleteScan(&ws, {0, true, "engine said no"}, ui);
  EXPECT_EQ(ws.summary.summary, QStringLiteral("engine said no"));
  EXPECT_EQ(ui.messages.last().caption, QStringLiteral("解析エラー"));
  EXPECT_EQ(ui.messages.last().icon, common::MessageIcon::Error);
}

// A refresh that cannot read its report returns false with an error message. It keeps the existing
// row and leaves report opening disabled.
TEST(RunPostScanRefresh, UnreadableReportLeavesViewsUntouched) {
  Workspace ws;
  ws.problems.table.appendRow({problems::kKindInvalid});
  QString error;
  EXPECT_FALSE(RunPostScanRefresh(&ws, "/nonexistent/orvane/tag_report_1.txt", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ws.problems.table.rowCount(), 1);
  EXPECT_FALSE(ws.openReportEnabled);
}

// Milliseconds are cut down to whole seconds, so 999 ms shows 00:00. 125000 ms is 2 min 5 s.
// Minutes do not wrap at 60, so 7507 s shows 125:07, and negative input shows 00:00.
TEST(ElapsedText, MinutesGrowWithoutLimit) {
  struct Case {
    qint64 ms;
    QString text;
  } cases[] = {
      {0, "経過時間 00:00"},       {999, "経過時間 00:00"},
      {125'000, "経過時間 02:05"}, {(125 * 60 + 7) * 1000, "経過時間 125:07"},
      {-5, "経過時間 00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace orvane::workspace
