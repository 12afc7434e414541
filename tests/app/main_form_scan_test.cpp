/*
 * Drives MainForm through its scan: a full scan of the mini-project fills cards, grids and labels;
 * advice is kept apart from problems; old reports are pruned; engine failures, exceptions and
 * refused starts are shown; and the progress bar goes quiet afterwards. Most tests pass Open a
 * function that takes the root and two options and returns an exit code. These functions write
 * files or sleep in place of the engine, so the window's reaction can be checked for each result.
 * ScanAndWait starts the scan and returns once it is over.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <stdexcept>
#include "app/text_pane.h"

#include "common/text_file.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

using ScanTest = WindowTest;

TEST_F(ScanTest, CompleteScanOfAFixtureProjectFillsEveryView) {
  const QString project = CopyProject(QStringLiteral(ORVANE_APP_FIXTURES "/mini-project"));
  Open();
  // The padding tests trimming: lastReport begins with the bare project path, and projectRoot is
  // only compared after trimming.
  Find<QLineEdit>("txtRoot")->setText("  " + project + "  ");
  ScanAndWait();

  EXPECT_EQ(Find<QLabel>("cardInvalid")->text(), QStringLiteral("■ 不正タグ候補\n1 件"));
  EXPECT_EQ(Find<QLabel>("cardMissing")->text(), QStringLiteral("□ 不足SE/BGM（素材数）\n1 件"));
  EXPECT_EQ(Find<QLabel>("cardReview")->text(), QStringLiteral("◆ 静的素材/遷移\n1 件"));
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), QStringLiteral("解析完了。結果を確認してください。"));
  EXPECT_EQ(CurrentTab(), QStringLiteral("問題一覧"));
  auto* grid = Find<QTableView>("gridProblems");
  ASSERT_EQ(grid->model()->rowCount(), 3);
  // Row 0, column 1 holds the location, which is the file name followed by the line number.
  EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("first.ks (行 4)"));
  EXPECT_EQ(grid->model()->index(2, 0).data().toString(), QStringLiteral("◆ 静的素材/遷移"));
  EXPECT_EQ(Find<QLabel>("lblScenarioFilesV20")->text(), QStringLiteral("解析ファイル: 2"));
  EXPECT_EQ(Find<QLabel>("lblTagsScannedV20")->text(), QStringLiteral("解析タグ: 10"));
  // The rate is problems divided by scanned tags: the 3 problems of lblAuditStateV19 over the 10
  // tags of lblTagsScannedV20 give 30.000%.
  EXPECT_EQ(Find<QLabel>("lblAuditDensityV21")->text(), QStringLiteral("要対応率: 30.000%"));
  EXPECT_EQ(Find<QLabel>("lblAuditStateV19")->text(), QStringLiteral("監査状態: 要対応 3件"));
  EXPECT_TRUE(Find<QPushButton>("btnOpenReport")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("btnScan")->isEnabled());
  EXPECT_EQ(Find<QProgressBar>("progress")->maximum(), 100);
  EXPECT_TRUE(Find<app::TextPane>("txtReport")->toPlainText().startsWith(QStringLiteral("Orvane PRACTICAL V44")));
  EXPECT_FALSE(Find<app::TextPane>("txtError")->toPlainText().isEmpty());
  EXPECT_EQ(window->workspace().projectRoot.trimmed(), project);
  EXPECT_TRUE(window->workspace().lastReport.startsWith(project));

  Find<QPushButton>("btnOpenReport")->click();
  Find<QPushButton>("btnOpenFolder")->click();
  // ui.opened records paths in click order, so the report comes first and the project folder
  // second.
  EXPECT_EQ(ui.opened, QStringList({window->workspace().lastReport, project}));
}

TEST_F(ScanTest, AdviceIsListedApartFromTheProblemsAndOpensItsFile) {
  QTemporaryDir root;
  const QDir dir(root.path());
  dir.mkpath("scenario");
  dir.mkpath("bgimage");
  common::WriteFileAtomically(dir.filePath("bgimage/room.jpg"), "x");
  // The second bg tag misspells time as tme; a valid room.jpg exists, so nothing else is reported.
  common::WriteFileAtomically(dir.filePath("scenario/first.ks"),
                              "[bg storage=room.jpg]\n[bg storage=room.jpg tme=500]\n[s]\n");
  Open();
  Find<QLineEdit>("txtRoot")->setText(root.path());
  ScanAndWait();

  // The advice does not count as a problem: the problems grid and the review card both stay at
  // zero.
  EXPECT_EQ(Find<QTableView>("gridProblems")->model()->rowCount(), 0);
  EXPECT_EQ(Find<QLabel>("cardReview")->text(), QStringLiteral("◆ 静的素材/遷移\n0 件"));
  auto* advice = Find<QTableView>("gridAdvisory");
  ASSERT_EQ(advice->model()->rowCount(), 1);
  EXPECT_FALSE(advice->isHidden());
  EXPECT_EQ(advice->model()->index(0, 0).data().toString(), QStringLiteral("助言"));
  EXPECT_EQ(advice->model()->index(0, 2).data().toString(), QStringLiteral("2"));
  EXPECT_EQ(advice->model()->index(0, 4).data().toString(),
            QStringLiteral("[bg] が受け取らない属性: tme（もしかして time）"));
  EXPECT_TRUE(Find<QLabel>("lblAdvisory")->text().startsWith(QStringLiteral("助言 1 件")));
  // Emitting doubleClicked directly runs the form's handler without a mouse; it opens the scenario
  // file the advice row points to.
  emit advice->doubleClicked(advice->model()->index(0, 1));
  EXPECT_EQ(ui.opened, QStringList({dir.filePath("scenario/first.ks")}));
}

// The setting "残す数" removes the oldest reports once the scan has written its own.
TEST_F(ScanTest, AScanKeepsTheNewestReportsTheSettingAsksFor) {
  const QString project = CopyProject(QStringLiteral(ORVANE_APP_FIXTURES "/mini-project"));
  // The dated names sort before the new report's name, so with two kept, the older 20000101 file
  // is removed and 20000102 remains beside the new one.
  for (const char* old : {"tag_report_20000101_000000.txt", "tag_report_20000102_000000.txt"}) {
    ASSERT_TRUE(common::WriteFileAtomically(QDir(project).filePath(old), "old"));
  }
  Open();
  Find<QLineEdit>("txtRoot")->setText(project);
  Find<QSpinBox>("spnKeepReports")->setValue(2);
  ScanAndWait();
  const QStringList left = QDir(project).entryList({QStringLiteral("tag_report_*")}, QDir::Files, QDir::Name);
  EXPECT_EQ(left, QStringList({QStringLiteral("tag_report_20000102_000000.txt"),
                               QFileInfo(window->workspace().lastReport).fileName()}));
}

// One failure scenario: the exit code, whether a report is written, whether the function throws,
// the expected card and status texts, and the number of message boxes.
struct OutcomeCase {
  const char* name;
  int result;
  bool writeReport;
  bool throws;
  QString card;
  QString status;
  int messages;
};

// Every case writes the same error log, so each must end on the diagnostics tab and show that log
// exactly.
TEST_F(ScanTest, EngineFailureNoReportAndExceptionShowTheDiagnosticLog) {
  const OutcomeCase cases[] = {
      {"no report", 0, false, false, "■ 不正タグ候補\n－", "解析完了。結果を確認してください。", 0},
      {"engine failure", 1, true, false, "■ 解析失敗\n結果なし",
       "解析失敗。診断ログの [STAGE] / [ERROR] を確認してください。", 0},
      {"exception", 0, false, true, "■ 解析失敗\n結果なし", "解析処理で例外が発生しました。", 1},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh root and a cleared message list, so message counts belong to that
    // case alone.
    QTemporaryDir root;
    QDir(root.path()).mkpath("scenario");
    ui.messages.clear();
    // c is captured by reference; this is valid only because the function runs inside ScanAndWait,
    // while c is still alive.
    Open([&c](const std::string& dir, bool, bool) {
      const QDir d(QString::fromStdString(dir));
      common::WriteFileAtomically(d.filePath("Orvane_error_log.txt"), "[ERROR] stage failed\n");
      if (c.writeReport) {
        common::WriteFileAtomically(d.filePath("tag_report_20240101_000000.txt"),
                                    "\xEF\xBB\xBF=== 要対応項目（重複集約済み） ===\n■a.ks (行 1): x\n");
      }
      // The exception case also returns no report, and it is the only case that shows a message
      // box.
      if (c.throws) throw std::runtime_error("engine exploded");
      return c.result;
    });
    Find<QLineEdit>("txtRoot")->setText(root.path());
    ScanAndWait();
    EXPECT_EQ(Find<QLabel>("cardInvalid")->text(), c.card) << c.name;
    EXPECT_EQ(Find<QLabel>("lblStatus")->text(), c.status) << c.name;
    EXPECT_EQ(CurrentTab(), QStringLiteral("診断ログ")) << c.name;
    EXPECT_EQ(Find<app::TextPane>("txtError")->toPlainText(), QStringLiteral("[ERROR] stage failed\n")) << c.name;
    EXPECT_EQ(ui.messages.size(), c.messages) << c.name;
    EXPECT_EQ(Find<QTableView>("gridProblems")->model()->rowCount(), c.writeReport ? 1 : 0) << c.name;
  }
}

// Two starts are refused before the scanner runs: a root that does not exist raises one
// folder-check message, and a declined deletion question stops the scan with runs still 0.
TEST_F(ScanTest, InvalidRootAndDeclinedDeletionDoNotStart) {
  int runs = 0;
  Open([&runs](const std::string&, bool, bool) { return ++runs, 0; });
  Find<QLineEdit>("txtRoot")->setText(QStringLiteral("/nonexistent/orvane"));
  ScanAndWait();
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("フォルダ確認"));

  QTemporaryDir root;
  QDir(root.path()).mkpath("scenario");
  Find<QLineEdit>("txtRoot")->setText(root.path());
  Find<QCheckBox>("chkDeleteUnused")->setChecked(true);
  // Answers No to the question that deletion of unused files raises.
  ui.yesAnswer = false;
  ScanAndWait();
  EXPECT_EQ(ui.questions.size(), 1);
  EXPECT_EQ(runs, 0);
  // The card keeps its startup text, showing that no scan state was entered.
  EXPECT_EQ(Find<QLabel>("cardInvalid")->text(), QStringLiteral("■ 不正タグ候補\n0"));
}

TEST_F(ScanTest, DisabledScanButtonRefusesASecondStart) {
  QTemporaryDir root;
  QDir(root.path()).mkpath("scenario");
  int runs = 0;
  Open([&runs](const std::string&, bool, bool) { return ++runs, 0; });
  Find<QLineEdit>("txtRoot")->setText(root.path());
  QSignalSpy finished(window.get(), &app::MainForm::scanFinished);
  // Scan_Click is called directly, not through the button, so the second call checks the form's
  // own guard and not only the disabled button.
  window->Scan_Click();
  EXPECT_FALSE(Find<QPushButton>("btnScan")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("txtRoot")->isEnabled());
  // A maximum of 0 puts QProgressBar into its busy indicator for the length of the scan.
  EXPECT_EQ(Find<QProgressBar>("progress")->maximum(), 0);  // marquee
  EXPECT_EQ(Find<QLabel>("cardInvalid")->text(), QStringLiteral("■ 不正タグ候補\n解析中"));
  window->Scan_Click();  // ignored while running
  ASSERT_TRUE(finished.wait(60000));
  // One run shows that the second Scan_Click was ignored.
  EXPECT_EQ(runs, 1);
}

// Counts the paints of one widget while it is installed.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets every event still reach the widget; the filter only counts.
    return false;
  }
};

TEST_F(ScanTest, AWindowAtRestAfterAScanPaintsNothing) {
  QTemporaryDir root;
  QDir(root.path()).mkpath("scenario");
  Open([](const std::string&, bool, bool) {
    // The scan is kept running long enough that the busy indicator really animates before it has
    // to stop.
    QThread::msleep(300);  // long enough for the marquee to animate
    return 0;
  });
  // The window is shown because a hidden widget receives no paint events, which would make a zero
  // count mean nothing.
  window->show();
  Find<QLineEdit>("txtRoot")->setText(root.path());
  ScanAndWait();
  auto* progress = Find<QProgressBar>("progress");
  // Paints left over from the end of the scan are flushed before the counter is installed, so only
  // idle paints are counted.
  QCoreApplication::processEvents();
  PaintCounter counter;
  progress->installEventFilter(&counter);
  QElapsedTimer idle;
  idle.start();
  // The event loop runs for about 500 ms so that any timer still animating the bar would deliver
  // paints.
  while (idle.elapsed() < 500) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  progress->removeEventFilter(&counter);
  EXPECT_EQ(progress->value(), 0);
  EXPECT_EQ(counter.paints, 0);  // an animation left running repaints it about 60 times a second
}

}  // namespace
}  // namespace orvane::testing
