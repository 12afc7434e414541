/*
 * Checks the release gate, which merges three inputs into one table. Every problem row becomes a
 * BLOCKER, every priority asset row a CHECK, and every exact-duplicate group an INFO, in that
 * order. BuildReleaseGate takes the problem table, whether a fixed baseline exists, its ids, and
 * the two optimisation tables, and returns the rows, a state line and a counts line.
 * LoadReleaseGate does the same from the workspace, reading the baseline under the project root.
 * ApplyReleaseFilter, ReleaseCopy, ReleaseCsv and ReleaseGateOpen then act on the built view's
 * filter index, search text and row tags.
 */
#include "release/release_gate.h"

#include <QDir>

#include "problems/view_csv.h"
#include "release/gate_sources.h"
#include "scripted_interaction.h"
#include "tracking/fixed_baseline.h"
#include "tracking_fixture.h"

namespace orvane::release {
namespace {

using tracking::Static;
using tracking::Tag;

class ReleaseGateTest : public tracking::TrackingTestOn<ReleaseWorkspace> {
 protected:
  // Problems with the given ids (empty for none).
  void SetProblemIds(const QStringList& ids) {
    // Each row gets location "sN.ks (行 N)" and detail "dN", so later expectations can name rows by
    // index.
    QList<tracking::Problem> rows;
    for (int i = 0; i < ids.size(); ++i)
      rows.append(Tag(QStringLiteral("s%1.ks (行 %1)").arg(i), QStringLiteral("d%1").arg(i)));
    SetProblems(rows);
    // The id column is overwritten after SetProblems, so a test controls which rows match the
    // baseline. The list's length decides how many problem rows exist.
    for (int i = 0; i < ids.size(); ++i) ws_.problems.table.setCell(i, problems::kIssueIdColumn, ids[i]);
  }
  void WriteBaseline(const QStringList& idLines) {
    // Two '#' lines come first. The "two of five known" case shows that such lines and blank lines
    // are skipped, and that only the text before a line's first comma counts as an id.
    QString text = QStringLiteral("# Orvane V43 baseline\r\n# 2024-05-06 07:08:09\r\n");
    for (const QString& line : idLines) text += line + QStringLiteral("\r\n");
    ASSERT_TRUE(common::WriteFileAtomically(tracking::FixedBaselinePath(ws_.projectRoot), text.toUtf8()));
  }
  // Builds a grid with the optimisation centre's priority columns. Every row is a 4.00 MB BGM with
  // zero static references, so each one yields a CHECK row.
  static problems::Table Priority(int rows) {
    problems::Table t({{"opType", "種類"},
                       {"opName", "ファイル名"},
                       {"opPath", "相対パス"},
                       {"opSize", "サイズ"},
                       {"opRefs", "静的参照"},
                       {"opReason", "確認理由"}});
    for (int i = 0; i < rows; ++i) {
      t.appendRow(
          {"BGM", QStringLiteral("big%1.ogg").arg(i), QStringLiteral("bgm\\big%1.ogg").arg(i), "4.00 MB", "0", "r"});
    }
    return t;
  }
  // Each list becomes one group of two files. The gate turns the list into an INFO row whose tag
  // comes from it.
  static problems::Table Groups(const QStringList& lists) {
    problems::Table t({{"dgCount", "個数"},
                       {"dgEach", "1ファイル"},
                       {"dgSave", "削減可能"},
                       {"dgFiles", "完全一致ファイル"},
                       {"dgNote", "扱い"}});
    for (const QString& list : lists) t.appendRow({"2", "1.0 KB", "1.0 KB", list, "n"});
    return t;
  }
};

TEST_F(ReleaseGateTest, VerdictAndCountsFollowProblemsBaselineAndChecks) {
  struct Case {
    const char* name;
    QStringList problemIds;
    bool baselineFile;
    QStringList baselineLines;
    int priorityRows;
    int groups;
    QString state;
    QString baselineWord;
  };
  // The state is chosen in order: any problem means BLOCKED, CHECK rows without problems mean
  // REVIEW, and otherwise CLEAR. INFO rows never block, as "nothing" with one group shows. With a
  // baseline, the BLOCKED text splits problems into new and known. In the last case, an empty id
  // counts as new, and a present but empty baseline still reads 設定済み.
  const Case cases[] = {
      {"nothing",
       {},
       false,
       {},
       0,
       1,
       QStringLiteral("リリース判定: CLEAR — Orvane上の確定問題なし"),
       QStringLiteral("未設定")},
      {"two checks",
       {},
       false,
       {},
       2,
       0,
       QStringLiteral("リリース判定: REVIEW — 確定問題0件 / 要確認 2件"),
       QStringLiteral("未設定")},
      {"problems without baseline",
       {"ISS-1", "ISS-2"},
       false,
       {},
       1,
       0,
       QStringLiteral("リリース判定: BLOCKED — 確定問題 2件（固定基準未設定）"),
       QStringLiteral("未設定")},
      {"two of five known",
       {"ISS-1", "ISS-2", "ISS-3", "ISS-4", "ISS-5"},
       true,
       {"ISS-2,k,l,d", "ISS-4", "", "# note"},
       0,
       0,
       QStringLiteral("リリース判定: BLOCKED — 確定問題 5件（新規 3 / 既知 2）"),
       QStringLiteral("設定済み")},
      // A baseline fixed on a clean project holds no ids, and is set all the same.
      {"empty baseline file",
       {"ISS-1", ""},
       true,
       {},
       0,
       0,
       QStringLiteral("リリース判定: BLOCKED — 確定問題 2件（新規 2 / 既知 0）"),
       QStringLiteral("設定済み")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The baseline is removed before each case, so a file from an earlier case cannot leak into a
    // case without one.
    QFile::remove(tracking::FixedBaselinePath(ws_.projectRoot));
    if (c.baselineFile) WriteBaseline(c.baselineLines);
    SetProblemIds(c.problemIds);
    const problems::Table priority = Priority(c.priorityRows);
    QStringList lists;
    for (int i = 0; i < c.groups; ++i) lists << QStringLiteral("a%1.png | b%1.png").arg(i);
    const problems::Table groups = Groups(lists);
    // The ids are read the way the workspace reads them, so BuildReleaseGate sees the parsed file
    // rather than the raw lines.
    const tracking::FixedBaselineIds ids = tracking::ReadFixedBaselineIds(ws_.projectRoot);
    const GateResult r = BuildReleaseGate({&ws_.problems.table, ids.present, ids.ids, &priority, &groups});
    EXPECT_EQ(r.state, c.state);
    // BLOCKER, CHECK and INFO are simply the counts of problems, priority rows and groups. For
    // example, the "two checks" case gives "BLOCKER 0 / CHECK 2 / INFO 0".
    EXPECT_EQ(r.counts,
              QStringLiteral("BLOCKER %1 / CHECK %2 / INFO %3　固定基準: %4　※CHECK/INFOはリリース阻害と断定しません")
                  .arg(c.problemIds.size())
                  .arg(c.priorityRows)
                  .arg(c.groups)
                  .arg(c.baselineWord));
    // Every input row yields exactly one gate row, with nothing merged or dropped.
    EXPECT_EQ(r.table.rowCount(), c.problemIds.size() + c.priorityRows + c.groups);
  }
}

TEST_F(ReleaseGateTest, RowsCarryEvidenceNextStepAndOpenPath) {
  WriteBaseline({"ISS-2,k,l,d"});
  SetProblemIds({"ISS-1", "ISS-2"});
  // Marking a problem fixed does not take it off the gate. It stays BLOCKER until a re-scan
  // removes it.
  ws_.problems.table.setCell(0, problems::kWorkStateColumn, problems::kStateFixed);  // still blocks
  const problems::Table priority = Priority(1);
  const problems::Table groups = Groups({"img\\a.png | img\\b.png", " | x.png"});
  const tracking::FixedBaselineIds ids = tracking::ReadFixedBaselineIds(ws_.projectRoot);
  const GateResult r = BuildReleaseGate({&ws_.problems.table, ids.present, ids.ids, &priority, &groups});
  ASSERT_EQ(r.table.rowCount(), 5);
  // A BLOCKER row holds the problem kind, its location, evidence as "baseline status / detail",
  // and a next step. ISS-1 is not in the baseline, so it is new.
  EXPECT_EQ(r.table.row(0).cells, QStringList({"BLOCKER", problems::kKindInvalid, "s0.ks (行 0)",
                                               "固定基準以後の新規 / d0", "新規問題。リリース前に優先確認・修正"}));
  // The tag is the whole location, line part included. ReleaseGateOpen strips the line part later.
  EXPECT_EQ(r.table.row(0).tag, QStringLiteral("s0.ks (行 0)"));
  // ISS-2 is in the baseline, so its evidence and next step take the known-issue wording.
  EXPECT_EQ(r.table.row(1).cells.value(3), QStringLiteral("固定基準から継続 / d1"));
  EXPECT_EQ(r.table.row(1).cells.value(4), QStringLiteral("既知問題。修正後に再解析"));
  // A CHECK row takes its target from the file name and its evidence from "path / size". Its tag
  // is the relative path.
  EXPECT_EQ(r.table.row(2).cells, QStringList({"CHECK", "大容量・静的参照0", "big0.ogg", "bgm\\big0.ogg / 4.00 MB",
                                               "動的参照・プラグイン参照の有無を確認。削除は自動判定しない"}));
  EXPECT_EQ(r.table.row(2).tag, QStringLiteral("bgm\\big0.ogg"));
  // An INFO row gives the group's count plus "ファイル" as target, and the saving followed by the file
  // list as evidence.
  EXPECT_EQ(r.table.row(3).cells,
            QStringList({"INFO", "完全一致重複", "2ファイル", "理論削減 1.0 KB / img\\a.png | img\\b.png",
                         "必要なら参照を統一後、手動で整理"}));
  // The tag is the part of the list before the first " | ".
  EXPECT_EQ(r.table.row(3).tag, QStringLiteral("img\\a.png"));
  // When the separator comes first, that part would be empty, so the whole list is kept as the tag
  // instead.
  EXPECT_EQ(r.table.row(4).tag, QStringLiteral(" | x.png"));  // separator at the start: the whole list
}

// The workspace's optimisation grids are empty here, so LoadReleaseGate adds no CHECK or INFO
// rows. With no baseline file, every blocker's evidence begins "固定基準なし".
TEST_F(ReleaseGateTest, WithoutBaselineEveryBlockerSaysSoAndMissingGridsGiveNoRows) {
  SetProblemIds({"ISS-1"});
  LoadReleaseGate(&ws_);
  const ReleaseGateView& view = ws_.releaseViews.gate;
  ASSERT_EQ(view.table.rowCount(), 1);
  EXPECT_EQ(view.table.row(0).cells.value(3), QStringLiteral("固定基準なし / d0"));
  EXPECT_EQ(view.state, QStringLiteral("リリース判定: BLOCKED — 確定問題 1件（固定基準未設定）"));
}

// The refresh step reads the optimisation centre's grids of the workspace.
TEST_F(ReleaseGateTest, RefreshReadsTheOptimisationGridsOfTheWorkspace) {
  // An empty baseline and no problems leave only the workspace's two priority rows and one group.
  // The CHECK rows come before the INFO row.
  WriteBaseline({});
  SetProblemIds({});
  ws_.assets.optimize.priority = Priority(2);
  ws_.assets.optimize.dupGroups = Groups({"a.png | b.png"});
  LoadReleaseGate(&ws_);
  const ReleaseGateView& view = ws_.releaseViews.gate;
  ASSERT_EQ(view.table.rowCount(), 3);
  EXPECT_EQ(view.table.row(0).cells.value(0), QStringLiteral("CHECK"));
  EXPECT_EQ(view.table.row(2).cells.value(0), QStringLiteral("INFO"));
}

TEST_F(ReleaseGateTest, FilterSearchCopyCsvAndOpen) {
  SetProblemIds({"ISS-1", "ISS-2"});
  ws_.problems.table.setCell(1, problems::kDetailColumn, QStringLiteral("Needle"));
  LoadReleaseGate(&ws_);
  ReleaseGateView& view = ws_.releaseViews.gate;
  // Filter index 2 shows CHECK rows only, and there are none, so nothing is visible.
  view.filterIndex = 2;  // CHECK
  ApplyReleaseFilter(&ws_);
  EXPECT_EQ(view.table.visibleRowCount(), 0);
  view.filterIndex = 1;
  // The search is trimmed and ignores case, so "  nEEdle " matches the detail "Needle". Together
  // with filter index 1, only that blocker stays visible.
  view.search = QStringLiteral("  nEEdle ");
  ApplyReleaseFilter(&ws_);
  EXPECT_EQ(view.table.visibleRowCount(), 1);
  // Rebuilding reapplies the stored filter index and search, so the visible count survives a
  // reload.
  LoadReleaseGate(&ws_);  // a rebuild keeps the filter
  EXPECT_EQ(view.table.visibleRowCount(), 1);

  testing::ScriptedInteraction ui;
  // Copy takes the header and only the visible rows, tab-separated, each line ending in CRLF.
  ReleaseCopy(&ws_, ui);
  EXPECT_EQ(ui.clipboard,
            QStringLiteral("判定\tチェック\t対象\t根拠\t次の作業\r\nBLOCKER\t") + problems::kKindInvalid +
                QStringLiteral("\ts1.ks (行 1)\t固定基準なし / Needle\t新規問題。リリース前に優先確認・修正\r\n"));

  ui.saveFileName = stateFile(QStringLiteral("gate.csv"));
  // Unlike the audit CSV, the header cells are quoted here too, and again only the visible row is
  // written.
  ReleaseCsv(&ws_, ui);
  EXPECT_EQ(ui.proposedNames, QStringList({"Orvane_release_gate.csv"}));
  EXPECT_EQ(
      bytes(ui.saveFileName),
      QByteArray("\xEF\xBB\xBF") +
          Utf8(QStringLiteral("\"判定\",\"チェック\",\"対象\",\"根拠\",\"次の作業\"\r\n\"BLOCKER\",\"") +
               problems::kKindInvalid +
               QStringLiteral(
                   "\",\"s1.ks (行 1)\",\"固定基準なし / Needle\",\"新規問題。リリース前に優先確認・修正\"\r\n")));
  EXPECT_EQ(ws_.status, QStringLiteral("CSVを出力しました。"));

  // The location's line part is cut off before the file is looked up under the root.
  QTemporaryDir root;
  ws_.projectRoot = root.path();
  // The reload uses the new root. The file is written afterwards, which shows that existence is
  // checked when opening, not when building.
  LoadReleaseGate(&ws_);
  ASSERT_TRUE(common::WriteFileAtomically(QDir(root.path()).filePath("s1.ks"), "x"));
  // Row 1's tag "s1.ks (行 1)" loses its line part and is joined to the root. Row 0 points at a
  // missing file, and index 7 is past the end, so neither opens anything.
  ReleaseGateOpen(&ws_, 1, ui);
  ReleaseGateOpen(&ws_, 0, ui);  // s0.ks does not exist
  ReleaseGateOpen(&ws_, 7, ui);
  EXPECT_EQ(ui.opened, QStringList({QDir(root.path()).filePath("s1.ks")}));
}

}  // namespace
}  // namespace orvane::release
