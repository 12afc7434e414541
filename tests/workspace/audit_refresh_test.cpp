// The refresh steps of the reference matrix, trace, storage, deep and optimisation audits and
// the action plan, run headless over the small fixture project, and their buttons.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "assets/audit_view_actions.h"
#include "common/state_folder.h"
#include "common/text_file.h"
#include "qt_print.h"
#include "scripted_interaction.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/view_exports.h"

namespace orvane::assets {
namespace {

using orvane::testing::ScriptedInteraction;
using workspace::Workspace;

// Same fixture root as the asset tests. Here the project root below has no trailing blank.
const QString kFixtures = QStringLiteral(ORVANE_ASSET_FIXTURES);

class AuditRefresh : public ::testing::Test {
 protected:
  // The state folder is redirected before anything else runs, and it is restored in TearDown
  // exactly as in AssetRefresh.
  void SetUp() override {
    previousState_ = qgetenv(common::kStateFolderEnv);
    qputenv(common::kStateFolderEnv, state_.path().toUtf8());
    ASSERT_TRUE(common::ReadUtf8TextFile(kFixtures + "/report_small.txt", &report_));
    ws_.projectRoot = kFixtures + "/project";
  }
  void TearDown() override {
    if (previousState_.isEmpty()) {
      qunsetenv(common::kStateFolderEnv);
    } else {
      qputenv(common::kStateFolderEnv, previousState_);
    }
  }
  QTemporaryDir state_;
  QByteArray previousState_;
  QByteArray report_;
  Workspace ws_;
};

// The matrix's first three cells are state, kind and asset name, and the first row is the missing
// missing.ogg. The one name collision is face.png, which is catalogued under both image/ and
// fgimage/.
TEST_F(AuditRefresh, ParseReportFillsTheSixViews) {
  workspace::ParseReport(&ws_, report_);
  const AssetViews& v = ws_.assets;
  ASSERT_EQ(v.matrix.table.rowCount(), 2);
  EXPECT_EQ(v.matrix.table.row(0).cells.mid(0, 3), (QStringList{"不足", "不足SE/BGM", "missing.ogg"}));
  EXPECT_EQ(v.matrix.statsLabel, QStringLiteral("参照照合: 表示 2/2件"));
  EXPECT_EQ(v.trace.table.rowCount(), 6);
  EXPECT_EQ(v.trace.statsLabel, QStringLiteral("参照履歴: 表示 6/6件"));
  EXPECT_EQ(v.storage.collisions.rowCount(), 1);
  EXPECT_EQ(v.storage.collisions.cell(0, "ncName"), QStringLiteral("face.png"));
  // Six catalogued files of identical bytes: one group, fifteen pairs.
  EXPECT_EQ(v.deep.duplicates.rowCount(), 15);
  ASSERT_EQ(v.optimize.dupGroups.rowCount(), 1);
  EXPECT_EQ(v.optimize.dupGroups.cell(0, "dgCount"), QStringLiteral("6"));
  // No fixture file reaches the 5 MB threshold, so both the count and the total are zero.
  EXPECT_EQ(v.deep.largeLabel, QStringLiteral("5 MB以上: 0ファイル / 合計 0 B"));
  const int problems = ws_.problems.table.rowCount();
  ASSERT_GT(problems, 0);
  // The action plan holds one row per problem plus one extra row at the end, and the test expects
  // that final row to have priority "C".
  EXPECT_EQ(v.actionPlan.table.rowCount(), problems + 1);
  EXPECT_EQ(v.actionPlan.table.cell(problems, "apPriority"), QStringLiteral("C"));
}

// Every CSV button must offer exactly one file name, and the bytes it writes must equal the
// headless export of that name. Passing &ws_ where AssetWorkspace* is expected compiles only
// because Workspace derives from AssetWorkspace.
TEST_F(AuditRefresh, HeadlessExportWritesWhatEachButtonWrites) {
  workspace::ParseReport(&ws_, report_);
  QHash<QString, QByteArray> exported;
  for (const problems::ViewExport& e : workspace::ViewCsvExports(ws_)) exported.insert(e.fileName, e.bytes());
  using Button = void (*)(AssetWorkspace*, common::UserInteraction&);
  const struct {
    Button press;
    const char* name;
  } buttons[] = {
      {RefMatrixCsv, "Orvane_reference_matrix.csv"},
      {RefTraceCsv, "Orvane_reference_trace.csv"},
      {StorageCsv, "Orvane_folder_storage.csv"},
      {CollisionCsv, "Orvane_name_collisions.csv"},
      {LargeCsv, "Orvane_large_files.csv"},
      {DuplicateCsv, "Orvane_exact_duplicates.csv"},
      {PriorityCsv, "Orvane_priority_candidates.csv"},
      {DupGroupsCsv, "Orvane_duplicate_groups.csv"},
      {ActionCsv, "Orvane_action_plan.csv"},
  };
  // All nine button outputs go into one temporary folder, each under its export's own name.
  QTemporaryDir out;
  for (const auto& b : buttons) {
    ScriptedInteraction ui;
    ui.saveFileName = QDir(out.path()).filePath(QString::fromLatin1(b.name));
    b.press(&ws_, ui);
    ASSERT_EQ(ui.proposedNames, QStringList{QString::fromLatin1(b.name)});
    QByteArray bytes;
    ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes)) << b.name;
    EXPECT_EQ(exported.value(QString::fromLatin1(b.name)), bytes) << b.name;
  }
  EXPECT_TRUE(exported.value("Orvane_reference_trace.csv")
                  .startsWith("\xEF\xBB\xBF参照,種類,タグ,素材,解決パス,参照元,行\r\n"));
}

// Action-plan row 0 and matrix row 0 both resolve first.ks under "scenario". Duplicate row 0 adds
// a third opened path. Column 5 of the trace table is its source column ("参照元" in the CSV header),
// so renaming it to gone.ks yields a "not found" message with the full path under root/scenario.
TEST_F(AuditRefresh, DoubleClicksOpenTheirFiles) {
  workspace::ParseReport(&ws_, report_);
  ScriptedInteraction ui;
  // A problem's location names a scenario file by its name; it opens from "scenario".
  ActionPlanOpen(&ws_, 0, ui);
  ASSERT_EQ(ui.opened.size(), 1);
  EXPECT_TRUE(ui.opened[0].endsWith("/project/scenario/first.ks")) << ui.opened[0].toStdString();
  RefMatrixOpen(&ws_, 0, ui);
  EXPECT_TRUE(ui.opened.last().endsWith("/project/scenario/first.ks"));
  DuplicateOpen(&ws_, 0, ui);
  EXPECT_EQ(ui.opened.size(), 3);

  ws_.assets.trace.table.setCell(0, 5, QStringLiteral("gone.ks"));
  RefTraceOpen(&ws_, 0, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, "参照元が見つかりません:\r\n" + QDir(ws_.projectRoot).filePath("scenario/gone.ks"));
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("Orvane"));

  // With the clipboard refused, ActionCopy only sets the failure status. The later trace copy
  // joins row 1's cells with tabs, and its resolved path uses a backslash separator.
  ui.clipboardSucceeds = false;
  ActionCopy(&ws_, ui);
  EXPECT_EQ(ws_.status, QStringLiteral("コピー失敗: clipboard busy"));
  ui.clipboardSucceeds = true;
  RefTraceCopy(&ws_, 1, ui);
  EXPECT_EQ(ui.clipboard, QStringLiteral("静的\tSE\tplayse\tclick.ogg\tsound\\click.ogg\tfirst.ks\t2"));
  EXPECT_EQ(ws_.status, QStringLiteral("参照履歴の選択行をコピーしました。"));
}

}  // namespace
}  // namespace orvane::assets
