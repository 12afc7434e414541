// The release checks inside the whole refresh after a scan, and their headless export.
#include <QFile>

#include "release/health_dashboard.h"
#include "release/release_audit.h"
#include "release/release_checks.h"
#include "release/release_gate.h"
#include "release/ship_check_state.h"
#include "release/ship_checklist.h"
#include "scripted_interaction.h"
#include "tracking_fixture.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/view_exports.h"

namespace orvane::workspace {
namespace {

const QString kReport = QStringLiteral(ORVANE_PROBLEM_FIXTURES "/report_with_issues.txt");

class ReleaseChecksRefreshTest : public tracking::TrackingTestOn<Workspace> {};

TEST_F(ReleaseChecksRefreshTest, AuditShowsTheTicksOfTheScannedProjectNotThePreviousOne) {
  // The previous project was fully checked and saved.
  ws_.releaseViews.ship.ticks.fill(true);
  ASSERT_TRUE(release::SaveShipState(&ws_));
  // The next scan is of a project that was never checked.
  ws_.projectRoot = QStringLiteral("/games/other");
  ws_.lastReport = kReport;
  QString error;
  ASSERT_TRUE(RunPostScanRefresh(&ws_, kReport, &error)) << error.toStdString();
  EXPECT_EQ(ws_.releaseViews.ship.ticks, release::ShipTicks{});
  const problems::Table& audit = ws_.releaseViews.audit.table;
  ASSERT_EQ(audit.rowCount(), 8);
  for (int row = 5; row < 8; ++row) EXPECT_EQ(audit.cell(row, 0), QStringLiteral("手動")) << row;
  EXPECT_EQ(ws_.releaseViews.audit.verdict, QStringLiteral("判定: 要対応 3件 - 修正後に再解析してください。"));
  EXPECT_EQ(ws_.releaseViews.ship.state, QStringLiteral("出荷判定: BLOCKED - 静的要対応 3件"));
  EXPECT_EQ(ws_.releaseViews.gate.state, QStringLiteral("リリース判定: BLOCKED — 確定問題 3件（固定基準未設定）"));
  EXPECT_EQ(ws_.releaseViews.gate.table.rowCount(), 3);
  // The health reads the history line this scan appended: the first run, nothing to compare.
  EXPECT_EQ(ws_.releaseViews.health.cards.value(1), QStringLiteral("前回比\n履歴不足"));
  EXPECT_EQ(ws_.releaseViews.health.table.row(7).cells.value(3),
            QStringLiteral("履歴を継続すると長期変化を追跡できます。"));

  // Back to the first project: its saved ticks come back with the next scan.
  ws_.projectRoot = QStringLiteral("/games/novel");
  ASSERT_TRUE(RunPostScanRefresh(&ws_, kReport, &error));
  for (int row = 5; row < 8; ++row) EXPECT_EQ(ws_.releaseViews.audit.table.cell(row, 0), QStringLiteral("OK"));
}

TEST_F(ReleaseChecksRefreshTest, HeadlessExportWritesWhatTheButtonsWrite) {
  ws_.lastReport = kReport;
  QString error;
  ASSERT_TRUE(RunPostScanRefresh(&ws_, kReport, &error));
  QHash<QString, QByteArray> files;
  for (const problems::ViewExport& e : ViewCsvExports(ws_)) files.insert(e.fileName, e.bytes());
  for (const char* name :
       {"Orvane_release_gate.csv", "Orvane_ReleaseAudit.csv", "Orvane_ShipCheck.csv", "Orvane_health.txt"}) {
    EXPECT_TRUE(files.contains(QString::fromUtf8(name))) << name;
  }

  testing::ScriptedInteraction ui;
  const auto written = [&](const std::function<void()>& click) {
    QFile::remove(ui.saveFileName);
    click();
    return bytes(ui.saveFileName);
  };
  ui.saveFileName = stateFile(QStringLiteral("button.out"));
  EXPECT_EQ(files.value("Orvane_release_gate.csv"), written([&] { release::ReleaseCsv(&ws_, ui); }));
  EXPECT_EQ(files.value("Orvane_ReleaseAudit.csv"), written([&] { release::ReleaseAuditCsv(&ws_, ui); }));
  EXPECT_EQ(files.value("Orvane_ShipCheck.csv"), written([&] { release::ShipCsv(&ws_, ui); }));
  release::HealthCopy(&ws_, ui);
  EXPECT_EQ(files.value("Orvane_health.txt"), QByteArray("\xEF\xBB\xBF") + ui.clipboard.toUtf8());
  EXPECT_TRUE(files.value("Orvane_health.txt").contains("\r\n[A] 確定問題: 3件"));
}

}  // namespace
}  // namespace orvane::workspace
