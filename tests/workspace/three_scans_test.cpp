// Three scans of a small project whose scenario changes between them, through the same
// completion the window runs, then every tracking file and view checked.
#include <QDir>
#include <QFile>
#include <QSet>

#include "engine/run_scanner.h"
#include "scripted_interaction.h"
#include "tracking/issue_history.h"
#include "tracking/issue_keys.h"
#include "tracking/issue_lifecycle.h"
#include "tracking/issue_workflow.h"
#include "tracking/qa_ledger.h"
#include "tracking/scan_history.h"
#include "tracking_fixture.h"
#include "workspace/scan_workflow.h"
#include "workspace/workspace.h"

namespace orvane::tracking {
namespace {

// Each Scan() runs the same BeginScan, RunScanner and CompleteScan sequence as the window, over a
// project that has scenario, sound and bgm folders. It then checks what the tracking files and
// views hold after each run.
class ThreeScansTest : public TrackingTestOn<workspace::Workspace> {
 protected:
  void SetUp() override {
    TrackingTestOn::SetUp();
    ASSERT_TRUE(project_.isValid());
    for (const char* folder : {"scenario", "sound", "bgm"}) QDir(project_.path()).mkpath(QString::fromUtf8(folder));
    ws_.projectRoot = project_.path();
  }
  void WriteScenario(const QString& text) {
    QFile file(QDir(project_.path()).filePath(QStringLiteral("scenario/first.ks")));
    // Truncating the file makes each call replace the whole scenario, so a line dropped from the
    // text disappears from the next scan.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }
  void Scan() {
    // The scan is stamped with now_, which the test moves on 60 s between scans so that each run
    // gets its own time.
    workspace::BeginScan(&ws_, now_);
    workspace::ScanOutcome outcome;
    outcome.result = engine::RunScanner(project_.path().toStdString(), false, true, nullptr, nullptr);
    testing::ScriptedInteraction ui;
    workspace::CompleteScan(&ws_, outcome, ui);
    // A non-empty report shows that the completion step took in the scanner's result.
    ASSERT_FALSE(ws_.lastReport.isEmpty());
  }
  QStringList column(int c) const {
    QStringList out;
    for (int r = 0; r < ws_.problems.table.rowCount(); ++r) out.append(cell(r, c));
    return out;
  }
  // Matches on the detail column first and then on the location, and returns the first such row,
  // or -1 when nothing contains the text.
  int rowOf(const QString& detailPart) const {
    for (int r = 0; r < ws_.problems.table.rowCount(); ++r) {
      if (cell(r, problems::kDetailColumn).contains(detailPart) ||
          cell(r, problems::kLocationColumn).contains(detailPart))
        return r;
    }
    return -1;
  }
  // The files that mirror the list after each parse.
  void ExpectFilesMirrorTheList() {
    const problems::Table& table = ws_.problems.table;
    EXPECT_EQ(bytes(WorkflowPath(ws_.projectRoot)), WorkflowFileBytes(table));
    QStringList keys;
    for (int r = 0; r < table.rowCount(); ++r) {
      // Rows sharing a key are listed only once, in the order they first appear, because the
      // snapshot file is checked against that list.
      if (!keys.contains(WorkflowIssueKey(table, r))) keys.append(WorkflowIssueKey(table, r));
    }
    EXPECT_EQ(bytes(SnapshotPath(ws_.projectRoot)), SnapshotFileBytes(keys));
    for (int r = 0; r < table.rowCount(); ++r) {
      EXPECT_EQ(cell(r, problems::kIssueIdColumn), StableIssueId(WorkflowIssueKey(table, r)));
    }
    // The issue history must hold one CRLF-ended line per row of the current list.
    EXPECT_EQ(QString::fromUtf8(bytes(IssueHistoryPath())).count(QStringLiteral("\r\n")), table.rowCount());
  }

  QTemporaryDir project_;
};

TEST_F(ThreeScansTest, StatesLifecycleHistoriesAndViewsFollowTheProject) {
  // The first scenario has the misspelt "jmup" tag and a sound file that is not in the project, so
  // it yields at least two rows.
  WriteScenario(QStringLiteral("*start\n[jmup target=*start]\n[playse storage=\"click.ogg\"]\n[s]\n"));
  Scan();
  const int firstCount = ws_.problems.table.rowCount();
  ASSERT_GE(firstCount, 2);
  const int typo = rowOf(QStringLiteral("jmup"));
  ASSERT_GE(typo, 0);
  // On a first scan every row is new.
  EXPECT_EQ(column(problems::kLifeColumn), QStringList(firstCount, problems::kLifeNew));
  ExpectFilesMirrorTheList();
  // The author notes the missing sound and marks the typo fixed.
  const int sound = rowOf(QStringLiteral("click.ogg"));
  ASSERT_GE(sound, 0);
  // The note contains " | ", and after the rescan it must come back unchanged.
  ws_.problems.table.setCell(sound, problems::kWorkNoteColumn, QStringLiteral("素材待ち | 来週"));
  SetSelectedIssueState(&ws_, sound, problems::kStateHold);
  SetSelectedIssueState(&ws_, typo, problems::kStateFixed);

  now_ = now_.addSecs(60);
  // The second scenario corrects the typo, keeps the missing sound and adds an unknown tag.
  WriteScenario(QStringLiteral("*start\n[jump target=*start]\n[playse storage=\"click.ogg\"]\n[unknownx]\n[s]\n"));
  Scan();
  const int secondCount = ws_.problems.table.rowCount();
  EXPECT_EQ(rowOf(QStringLiteral("jmup")), -1);
  const int sound2 = rowOf(QStringLiteral("click.ogg"));
  const int added = rowOf(QStringLiteral("unknownx"));
  ASSERT_GE(sound2, 0);
  ASSERT_GE(added, 0);
  // The sound row is matched to the earlier one, so it keeps its hold state and note and is marked
  // as continuing.
  EXPECT_EQ(cell(sound2, problems::kLifeColumn), problems::kLifeContinue);
  EXPECT_EQ(cell(sound2, problems::kWorkStateColumn), problems::kStateHold);
  EXPECT_EQ(cell(sound2, problems::kWorkNoteColumn), QStringLiteral("素材待ち | 来週"));
  EXPECT_EQ(cell(added, problems::kLifeColumn), problems::kLifeNew);
  // The corrected typo is the one resolved issue, and it is written to the resolved-issues file.
  EXPECT_EQ(ws_.lifeResolved, 1);
  EXPECT_TRUE(QString::fromUtf8(bytes(ResolvedIssuesPath(ws_.projectRoot))).contains(QStringLiteral("jmup")));
  ExpectFilesMirrorTheList();

  now_ = now_.addSecs(60);
  Scan();  // unchanged project
  // An unchanged project turns every row into a continuing one and resolves nothing.
  EXPECT_EQ(column(problems::kLifeColumn), QStringList(secondCount, problems::kLifeContinue));
  EXPECT_EQ(ws_.lifeResolved, 0);
  ExpectFilesMirrorTheList();

  // Three runs in the ledger, the history and the trend.
  QStringList ledger;
  ASSERT_TRUE(ReadQaLedgerLines(&ledger));
  ASSERT_EQ(ledger.size(), 3);
  // The ledger file lists the oldest run first; its line starts with the first scan's row count,
  // twice, and then three zeros.
  EXPECT_TRUE(ledger[0].startsWith(QStringLiteral("2024-05-06 07:08:09,%1,%1,0,0,0,").arg(firstCount)));
  EXPECT_EQ(ws_.tracking.qaLedger.table.rowCount(), 3);
  // The ledger table lists the newest run first, stamped 120 s after the first run because of the
  // two 60 s steps.
  EXPECT_EQ(ws_.tracking.qaLedger.table.cell(0, 0), QStringLiteral("2024-05-06 07:10:09"));
  EXPECT_EQ(ws_.tracking.trend.table.rowCount(), 3);
  EXPECT_EQ(ws_.tracking.trend.table.cell(0, QStringLiteral("DeltaV42")), QStringLiteral("0"));
  EXPECT_EQ(ws_.tracking.history.table.rowCount(), 3);
  const QByteArray history = bytes(HistoryPath(ws_.projectRoot));
  EXPECT_TRUE(history.startsWith("\xEF\xBB\xBFtimestamp,total,invalid,audio,static,elapsed\r\n"));
  // The history file holds the header line plus one line for each of the three runs, so it has 4
  // CRLFs.
  EXPECT_EQ(history.count("\r\n"), 4);
  EXPECT_EQ(ws_.tracking.history.table.cell(2, QStringLiteral("hsElapsed")), QStringLiteral("00:00"));
  // Neither baseline was saved, so both views say so.
  EXPECT_EQ(ws_.tracking.regression.state, QStringLiteral("差分監査: 基準未保存 — 「現在を基準保存」で開始"));
  EXPECT_EQ(ws_.tracking.baseline.label, QStringLiteral("固定基準: 未設定"));
}

}  // namespace
}  // namespace orvane::tracking
