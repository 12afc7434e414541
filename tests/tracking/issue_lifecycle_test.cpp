/*
 * Drives the problem list through several parses and checks the lifecycle labels, counters, status
 * text, resolved log, snapshot file and issue ids. Each parse restores saved work states, labels
 * rows against the previous snapshot of issue keys, and then saves. Resolved keys are appended to
 * a log stamped with the fixture's time, and the snapshot holds each key once as a B64 line. Ids
 * come from the key alone, and ExportResolved either opens the log or reports that there is none.
 */
#include "tracking/issue_lifecycle.h"

#include <QFile>
#include <QFileInfo>

#include "scripted_interaction.h"
#include "tracking/issue_keys.h"
#include "tracking/issue_workflow.h"
#include "tracking_fixture.h"

namespace orvane::tracking {
namespace {

using problems::kIssueIdColumn;
using problems::kLifeColumn;
using problems::kWorkStateColumn;

class LifecycleTest : public TrackingTest {
 protected:
  // The parse's own order: restore states, label, save.
  void Parse(const QList<Problem>& rows) {
    // States are restored before labeling because labeling reads them: a fixed problem that is
    // missing from the snapshot gets reopened.
    SetProblems(rows);
    ApplyIssueWorkflow(&ws_);
    UpdateLifecycle(&ws_);
    SaveIssueWorkflow(&ws_);
  }
  QStringList labels() const {
    QStringList out;
    for (int row = 0; row < ws_.problems.table.rowCount(); ++row) out.append(cell(row, kLifeColumn));
    return out;
  }
  // Returns the counters in the order the status text uses them: new, continuing, recurring,
  // resolved this time.
  QList<int> counters() const { return {ws_.lifeNew, ws_.lifeContinue, ws_.lifeRecur, ws_.lifeResolved}; }
  QString resolvedLog() const { return QString::fromUtf8(bytes(ResolvedIssuesPath(ws_.projectRoot))); }

  const Problem a_ = Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x"));
  const Problem b_ = Sound(QStringLiteral("b.ks (行 2)"), QStringLiteral("y"));
  const Problem c_ = Static(QStringLiteral("c.ks (行 3)"), QStringLiteral("z"));
};

// Counts are per row: b_ appears twice, so the first parse has three new. In the third, a is gone
// (one resolved, one log line) and b appears once; in the fourth, b and c go, adding two lines. In
// the last, a returns after a parse without it and is new, not recurring, and the log stays at
// three lines.
TEST_F(LifecycleTest, LabelsAndCountsOverSeveralParses) {
  const QString newL = problems::kLifeNew, cont = problems::kLifeContinue;
  const struct {
    const char* name;
    QList<Problem> rows;
    QStringList labels;
    QList<int> counts;  // new, continuing, recurring, resolved
    int logLines;
  } parses[] = {
      {"first parse", {a_, b_, b_}, {newL, newL, newL}, {3, 0, 0, 0}, 0},
      {"same again", {a_, b_, b_}, {cont, cont, cont}, {0, 3, 0, 0}, 0},
      {"a gone, c new", {b_, c_}, {cont, newL}, {1, 1, 0, 1}, 1},
      {"everything gone", {}, {}, {0, 0, 0, 2}, 3},
      {"a back after a gap", {a_}, {newL}, {1, 0, 0, 0}, 3},
  };
  for (const auto& p : parses) {
    SCOPED_TRACE(p.name);
    Parse(p.rows);
    EXPECT_EQ(labels(), p.labels);
    EXPECT_EQ(counters(), p.counts);
    EXPECT_EQ(ws_.status, QStringLiteral("差分監査: 新規 %1 / 継続 %2 / 再発 %3 / 今回解消 %4")
                              .arg(p.counts[0])
                              .arg(p.counts[1])
                              .arg(p.counts[2])
                              .arg(p.counts[3]));
    EXPECT_EQ(resolvedLog().count(QStringLiteral("\r\n")), p.logLines);
    // The log file exists only once something has been resolved.
    EXPECT_EQ(QFileInfo::exists(ResolvedIssuesPath(ws_.projectRoot)), p.logLines > 0);
  }
  EXPECT_EQ(resolvedLog(), QStringLiteral("2024-05-06 07:08:09,\"■ 不正タグ / a.ks (行 1) / x\"\r\n"
                                          "2024-05-06 07:08:09,\"□ 不足SE/BGM（素材数） / b.ks (行 2) / y\"\r\n"
                                          "2024-05-06 07:08:09,\"◆ 静的素材/遷移 / c.ks (行 3) / z\"\r\n"));
}

TEST_F(LifecycleTest, SnapshotHoldsEachKeyOnceInGridOrder) {
  // b appears twice and comes first, so the snapshot holds b and then a.
  Parse({b_, a_, b_});
  const QString expected = B64(WorkflowIssueKey(b_.kind, b_.location, b_.detail)) + QStringLiteral("\r\n") +
                           B64(WorkflowIssueKey(a_.kind, a_.location, a_.detail)) + QStringLiteral("\r\n");
  EXPECT_EQ(bytes(SnapshotPath(ws_.projectRoot)), expected.toUtf8());
  EXPECT_EQ(LoadSnapshot(ws_.projectRoot).size(), 2);
}

TEST_F(LifecycleTest, AFixedProblemMissingFromTheSnapshotRecursAsOpen) {
  // Both rows are saved as fixed, but the snapshot written next holds only b. So a recurs and is
  // reopened, while b continues.
  SetProblems({a_, b_});
  ws_.problems.table.setCell(0, kWorkStateColumn, problems::kStateFixed);
  ws_.problems.table.setCell(1, kWorkStateColumn, problems::kStateFixed);
  SaveIssueWorkflow(&ws_);
  ASSERT_TRUE(common::WriteFileAtomically(SnapshotPath(ws_.projectRoot),
                                          SnapshotFileBytes({WorkflowIssueKey(b_.kind, b_.location, b_.detail)})));
  Parse({a_, b_});
  EXPECT_EQ(labels(), (QStringList{problems::kLifeRecur, problems::kLifeContinue}));
  EXPECT_EQ(cell(0, kWorkStateColumn), problems::kStateOpen);
  // A fixed problem that is still reported stays fixed.
  EXPECT_EQ(cell(1, kWorkStateColumn), problems::kStateFixed);
  EXPECT_EQ(counters(), (QList<int>{0, 1, 1, 0}));
}

TEST_F(LifecycleTest, IdsDependOnTheKeyAlone) {
  Parse({a_, {a_.kind, a_.location, a_.detail, problems::kStateHold, QStringLiteral("note")}});
  EXPECT_EQ(cell(0, kIssueIdColumn), StableIssueId(WorkflowIssueKey(a_.kind, a_.location, a_.detail)));
  EXPECT_EQ(cell(1, kIssueIdColumn), cell(0, kIssueIdColumn));
  const QString id = cell(0, kIssueIdColumn);
  // Another project root leaves a's id unchanged.
  ws_.projectRoot = QStringLiteral("/other/project");
  Parse({c_, a_});
  EXPECT_EQ(cell(1, kIssueIdColumn), id);
  EXPECT_NE(cell(0, kIssueIdColumn), id);
  // Sixteen characters: "ISS-" and twelve more.
  EXPECT_EQ(id.size(), 16);
}

TEST_F(LifecycleTest, ResolvedLogLineQuotesAndFlattensTheKey) {
  // Quotes are doubled, a line feed becomes " / " and a carriage return a blank, so "l\r\nd" turns
  // into "l  / d".
  EXPECT_EQ(ResolvedLogLine(now_, QStringLiteral("k\"q\nl\r\nd")),
            QStringLiteral("2024-05-06 07:08:09,\"k\"\"q / l  / d\"\r\n"));
}

TEST_F(LifecycleTest, UndecodableSnapshotLinesMatchNothingAndBlankLinesAreSkipped) {
  // The last line has no line break and still matches a.
  ASSERT_TRUE(common::WriteFileAtomically(
      SnapshotPath(ws_.projectRoot),
      QByteArray("!!!\r\n\r\n") + B64(WorkflowIssueKey(a_.kind, a_.location, a_.detail)).toUtf8()));
  Parse({a_});
  EXPECT_EQ(labels(), QStringList{problems::kLifeContinue});
  // The damaged line counts as a resolved problem with an empty key.
  EXPECT_EQ(counters(), (QList<int>{0, 1, 0, 1}));
}

TEST_F(LifecycleTest, AFailedLogAppendKeepsTheOldSnapshot) {
  Parse({a_});
  const QByteArray snapshot = bytes(SnapshotPath(ws_.projectRoot));
  // A folder at the log's path makes the append fail. The counters still come out, but the
  // snapshot is not replaced.
  ASSERT_TRUE(QDir().mkpath(ResolvedIssuesPath(ws_.projectRoot)));  // a folder where the log goes
  Parse({b_});
  EXPECT_EQ(counters(), (QList<int>{1, 0, 0, 1}));
  EXPECT_EQ(bytes(SnapshotPath(ws_.projectRoot)), snapshot);
}

TEST_F(LifecycleTest, ResolvedButtonOpensTheLogOrSaysThereIsNone) {
  testing::ScriptedInteraction ui;
  ExportResolved(&ws_, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("解消履歴はまだありません。"));
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("V40"));
  Parse({a_});
  Parse({});
  ExportResolved(&ws_, ui);
  // Once a has been resolved the log exists, and the button opens it instead of showing a message.
  EXPECT_EQ(ui.opened, QStringList{ResolvedIssuesPath(ws_.projectRoot)});
}

}  // namespace
}  // namespace orvane::tracking
