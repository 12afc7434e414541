/*
 * Runs workspace::ParseReport over the small fixture report, checks what it puts into the five
 * asset views (index, catalog, usage, intel, cleanup), then drives the view actions. The actions
 * go through ScriptedInteraction, which records opened paths, messages, clipboard writes and
 * proposed file names. Each test parses first, because every action reads rows that ParseReport
 * built. SetUp points the state-folder environment variable at a per-test QTemporaryDir, and
 * TearDown restores the previous value. ViewsSnapshot flattens all five views into strings, so a
 * test can prove that an action changed none of them.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "assets/asset_view_actions.h"
#include "assets/cleanup_candidates.h"
#include "common/state_folder.h"
#include "common/text_file.h"
#include "qt_print.h"
#include "scripted_interaction.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/view_exports.h"

namespace orvane::assets {
namespace {

using orvane::testing::ScriptedInteraction;
using problems::Table;
using workspace::Workspace;

// ORVANE_ASSET_FIXTURES is a compile-time definition; the report and the "project" tree below are
// read from under it.
const QString kFixtures = QStringLiteral(ORVANE_ASSET_FIXTURES);

class AssetRefresh : public ::testing::Test {
 protected:
  // The environment variable is switched before the report is read, so nothing in a test can write
  // state outside state_. If the fixture read fails, the ASSERT ends SetUp and gtest skips the
  // test body.
  void SetUp() override {
    // Later refresh steps keep state files; they go to a scratch folder, never the user's.
    // The program-wide scratch folder comes back afterwards for the tests that follow.
    previousState_ = qgetenv(common::kStateFolderEnv);
    // state_ belongs to the fixture, so the folder lives exactly as long as one test.
    qputenv(common::kStateFolderEnv, state_.path().toUtf8());
    ASSERT_TRUE(common::ReadUtf8TextFile(kFixtures + "/report_small.txt", &report_));
    // ActionsOpenCopyAndExport expects opened paths ending in "/project/scenario/first.ks". That
    // only holds if the code under test trims this trailing blank.
    ws_.projectRoot = kFixtures + "/project ";  // as typed, with a trailing blank
  }
  void TearDown() override {
    // An empty saved value is treated as "was not set", so the variable is removed rather than
    // left set to an empty string.
    if (previousState_.isEmpty()) {
      qunsetenv(common::kStateFolderEnv);
    } else {
      qputenv(common::kStateFolderEnv, previousState_);
    }
  }

  // The row of a table whose column holds value, or -1.
  static int RowOf(const Table& t, const QString& column, const QString& value) {
    for (int i = 0; i < t.rowCount(); ++i) {
      if (t.cell(i, column) == value) return i;
    }
    return -1;
  }

  // QTemporaryDir removes the folder and its contents when the fixture is destroyed after each
  // test.
  QTemporaryDir state_;
  QByteArray previousState_;
  // Raw report bytes, read once in SetUp and passed unchanged to ParseReport (or to a modified
  // copy of them).
  QByteArray report_;
  // A fresh Workspace per test, so filters and statuses never carry over between tests.
  Workspace ws_;
};

// The fixture yields 2 reference rows and 6 catalogued files. Each of the 6 paths must appear in
// the usage, intel and cleanup tables, each looked up by that table's own path column. Only the 2
// files judged "要確認" are shown under the default cleanup filter, which is why the stats read "表示
// 2/6件（要確認 2件）".
TEST_F(AssetRefresh, ParseReportFillsTheFiveViewsInOrder) {
  workspace::ParseReport(&ws_, report_);
  const AssetViews& v = ws_.assets;
  EXPECT_EQ(v.index.table.rowCount(), 2);
  EXPECT_EQ(v.index.countLabel, QStringLiteral("2件"));
  EXPECT_EQ(v.index.statsLabel, QStringLiteral("参照DB: 表示 2 / 音声 1 / その他 1"));
  EXPECT_EQ(v.catalog.table.rowCount(), 6);
  EXPECT_EQ(v.catalog.statsLabel, QStringLiteral("素材台帳: 表示 6/6ファイル"));

  // One row per file: the expected usage state, intel state, intel risk grade and cleanup state.
  const struct {
    const char* path;
    const char* usage;
    const char* intel;
    const char* grade;
    const char* cleanup;
  } expected[] = {
      {"bgm/title.ogg", "使用中", "使用中", "対象外", "使用中"},
      {"sound/click.ogg", "使用中", "多重参照", "対象外", "使用中"},
      {"image/face.png", "判定保留", "判定保留", "低", "保留"},
      {"fgimage/face.png", "判定保留", "判定保留", "低", "保留"},
      {"image/spare.png", "未参照候補", "未参照候補", "低", "要確認"},
      {"scenario/first.ks", "未参照候補", "未参照候補", "低", "要確認"},
  };
  // The ASSERT_GE checks stop the test at the first missing path, so cell is never asked for row
  // -1 inside this loop.
  for (const auto& e : expected) {
    const QString path = QString::fromUtf8(e.path);
    const int u = RowOf(v.usage.table, "usPath", path);
    const int a = RowOf(v.intel.table, "aiPath", path);
    const int c = RowOf(v.cleanup.table, "clPath", path);
    ASSERT_GE(u, 0) << e.path;
    ASSERT_GE(a, 0) << e.path;
    ASSERT_GE(c, 0) << e.path;
    EXPECT_EQ(v.usage.table.cell(u, "usState"), QString::fromUtf8(e.usage)) << e.path;
    EXPECT_EQ(v.intel.table.cell(a, "aiState"), QString::fromUtf8(e.intel)) << e.path;
    EXPECT_EQ(v.intel.table.cell(a, "aiRisk"), QString::fromUtf8(e.grade)) << e.path;
    EXPECT_EQ(v.cleanup.table.cell(c, "clState"), QString::fromUtf8(e.cleanup)) << e.path;
  }
  EXPECT_EQ(v.usage.table.cell(RowOf(v.usage.table, "usPath", "sound/click.ogg"), "usFirst"),
            QStringLiteral("first.ks (行 2)"));
  EXPECT_EQ(v.cleanup.statsLabel, QStringLiteral("整理候補: 表示 2/6件（要確認 2件） ※この画面から削除は行いません"));
}

// Replacing every "\n" with "\r\n" turns the report into CRLF, and the parsed index and intel rows
// must match the LF parse cell for cell. lf is a copy taken before the second parse. The second
// workspace gets the same root, so both catalogue scans see the same files.
TEST_F(AssetRefresh, CrLfReportGivesTheSameRows) {
  workspace::ParseReport(&ws_, report_);
  const AssetViews lf = ws_.assets;
  QByteArray crlf = report_;
  crlf.replace("\n", "\r\n");
  Workspace other;
  other.projectRoot = ws_.projectRoot;
  workspace::ParseReport(&other, crlf);
  // Row counts are compared first; the loops then index both tables by the LF table's row count.
  EXPECT_EQ(other.assets.index.table.rows().size(), lf.index.table.rows().size());
  for (int i = 0; i < lf.index.table.rowCount(); ++i)
    EXPECT_EQ(other.assets.index.table.row(i).cells, lf.index.table.row(i).cells);
  for (int i = 0; i < lf.intel.table.rowCount(); ++i)
    EXPECT_EQ(other.assets.intel.table.row(i).cells, lf.intel.table.row(i).cells);
}

// A root of only blanks counts as no root. The catalogue reports "ルート未選択", and the usage table
// gets no rows.
TEST_F(AssetRefresh, MissingRootLeavesTheCatalogueUnselected) {
  ws_.projectRoot = QStringLiteral("  ");
  // The filter is set before parsing to show that ParseReport rebuilds rows but keeps the user's
  // filter choice.
  ws_.assets.cleanup.displayFilter = QStringLiteral("すべて");  // filters survive reloads
  workspace::ParseReport(&ws_, report_);
  EXPECT_EQ(ws_.assets.catalog.statsLabel, QStringLiteral("素材台帳: ルート未選択"));
  EXPECT_EQ(ws_.assets.usage.table.rowCount(), 0);
  EXPECT_EQ(ws_.assets.usage.statsLabel,
            QStringLiteral("使用状況: 表示 0/0ファイル ※未参照候補は削除判定ではありません"));
  EXPECT_EQ(ws_.assets.cleanup.displayFilter, QStringLiteral("すべて"));
}

// ViewCsvExports builds the exports in memory, with no save dialog. The test checks that all five
// expected file names are present and compares the index export byte for byte. The index file name
// starts with lowercase "orvane", unlike the other four.
TEST_F(AssetRefresh, HeadlessExportCarriesTheFiveCsvs) {
  workspace::ParseReport(&ws_, report_);
  QStringList names;
  QByteArray index;
  for (const problems::ViewExport& e : workspace::ViewCsvExports(ws_)) {
    names.append(e.fileName);
    if (e.fileName == QStringLiteral("orvane_asset_index.csv")) index = e.bytes();
  }
  for (const char* name : {"orvane_asset_index.csv", "Orvane_asset_catalog.csv", "Orvane_usage_ledger.csv",
                           "Orvane_asset_intelligence.csv", "Orvane_cleanup_candidates.csv"}) {
    EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
  }
  // Expected bytes: the UTF-8 byte order mark (EF BB BF), then every field in double quotes, CRLF
  // line ends, a header, and the two reference rows.
  EXPECT_EQ(index, QByteArray("\xEF\xBB\xBF") +
                       QStringLiteral("\"種類\",\"ファイル\",\"行\",\"参照内容\"\r\n"
                                      "\"不足SE/BGM\",\"first.ks\",\"6\",\"[playse storage=missing.ogg]  [不足SE: "
                                      "missing.ogg / 同一素材の使用箇所は集約]\"\r\n"
                                      "\"静的素材/遷移\",\"first.ks\",\"7\",\"[bg storage=room.jpg]  [不足画像: "
                                      "bgimage/room.jpg / 同一素材の使用箇所は集約]\"\r\n")
                           .toUtf8());
}

// Opening index row 0 opens first.ks under the trimmed project root. Renaming row 1's file cell to
// gone.ks makes its open fail with only a status text. Making the shell fail raises exactly one
// message box, whose expected text appends the failure reason after a CRLF.
TEST_F(AssetRefresh, ActionsOpenCopyAndExport) {
  workspace::ParseReport(&ws_, report_);
  ScriptedInteraction ui;
  AssetIndexOpen(&ws_, 0, ui);
  ASSERT_EQ(ui.opened.size(), 1);
  EXPECT_TRUE(ui.opened[0].endsWith(QStringLiteral("/project/scenario/first.ks")));

  // Column 1 of the index table is the file column, the same "ファイル" column as in the CSV header
  // checked above.
  ws_.assets.index.table.setCell(1, 1, QStringLiteral("gone.ks"));
  AssetIndexOpen(&ws_, 1, ui);
  EXPECT_EQ(ws_.status, QStringLiteral("参照元シナリオが見つかりません: gone.ks"));

  ui.shellSucceeds = false;
  AssetIndexOpen(&ws_, 0, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("素材参照"));
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("シナリオファイルを開けませんでした。\r\nno program"));

  // CleanupFolder opens the folder that holds the selected file, so spare.png opens
  // ".../project/image". A row of -1 means no selection and opens nothing, which leaves a single
  // opened path.
  const int spare = RowOf(ws_.assets.cleanup.table, "clPath", "image/spare.png");
  ui.shellSucceeds = true;
  ui.opened.clear();
  CleanupFolder(&ws_, spare, ui);
  CleanupFolder(&ws_, -1, ui);  // no selection: nothing
  ASSERT_EQ(ui.opened.size(), 1);
  EXPECT_TRUE(ui.opened[0].endsWith(QStringLiteral("/project/image")));

  UsageCopy(&ws_, 0, ui);
  EXPECT_EQ(ws_.status, QStringLiteral("使用状況の選択素材をコピーしました。"));

  // CleanupCsv records the proposed file name and writes to ui.saveFileName. The file starts with
  // a BOM and an unquoted, comma-separated header, unlike the quoted index export.
  QTemporaryDir out;
  ui.saveFileName = out.filePath("u.csv");
  CleanupCsv(&ws_, ui);
  EXPECT_EQ(ui.proposedNames.last(), QStringLiteral("Orvane_cleanup_candidates.csv"));
  EXPECT_EQ(ws_.status, QStringLiteral("整理候補CSVを出力しました。"));
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
  EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF") +
                               QStringLiteral("判定,種類,素材,相対パス,サイズ,更新日時,根拠・注意\r\n").toUtf8()));

  // mkpath makes a directory named taken.csv, so writing a file to that path must fail. The
  // failure is expected to produce a "CSV出力" message and a failure status.
  ASSERT_TRUE(QDir(out.path()).mkpath("taken.csv"));
  ui.saveFileName = out.filePath("taken.csv");
  AssetIndexCsv(&ws_, ui);
  EXPECT_EQ(ui.messages.last().caption, QStringLiteral("CSV出力"));
  EXPECT_EQ(ws_.status, QStringLiteral("素材参照CSVの出力に失敗しました。"));
}

// Everything the five views show: rows with their visibility, filters and labels.
QStringList ViewsSnapshot(const AssetViews& v) {
  QStringList out;
  for (const Table* t : {&v.index.table, &v.catalog.table, &v.usage.table, &v.intel.table, &v.cleanup.table}) {
    for (const problems::TableRow& row : t->rows()) out.append(row.cells.join('\t') + (row.visible ? "|v" : "|h"));
    out.append("--");
  }
  out << v.index.kindFilter << v.index.search << (v.index.onlyProblems ? "1" : "0") << v.index.countLabel
      << v.index.statsLabel << v.catalog.typeFilter << v.catalog.search << v.catalog.statsLabel << v.usage.stateFilter
      << v.usage.search << v.usage.statsLabel << v.intel.stateFilter << v.intel.kindFilter << v.intel.search
      << v.intel.statsLabel << v.cleanup.displayFilter << v.cleanup.search << v.cleanup.statsLabel;
  return out;
}

// Each of the seven copy actions, given a refusing clipboard, may only set the status. Views,
// clipboard contents, messages and opened paths must all stay as they were. The same action with a
// working clipboard must then make exactly one write and report that it copied.
TEST_F(AssetRefresh, RefusedClipboardOnlyTellsWhyInTheStatus) {
  workspace::ParseReport(&ws_, report_);
  ws_.assets.cleanup.displayFilter = QStringLiteral("すべて");
  // Setting displayFilter alone does not refilter; the explicit apply makes the cleanup rows'
  // visibility match the filter before the snapshots are taken.
  ApplyCleanupFilter(&ws_.assets.cleanup);
  // Captureless lambdas convert to the plain function pointer in copy, so one table can hold
  // actions that take different arguments.
  const struct {
    const char* name;
    void (*copy)(Workspace*, common::UserInteraction&);
  } actions[] = {
      {"素材参照 選択をコピー", [](Workspace* ws, common::UserInteraction& ui) { AssetIndexCopy(ws, 0, ui); }},
      {"素材参照 場所をコピー", [](Workspace* ws, common::UserInteraction& ui) { CopyAssetLocation(ws, 0, ui); }},
      {"素材参照 表示中をコピー", [](Workspace* ws, common::UserInteraction& ui) { CopyAllAssetRefs(ws, ui); }},
      {"素材台帳", [](Workspace* ws, common::UserInteraction& ui) { AssetCatalogCopy(ws, 0, ui); }},
      {"使用状況", [](Workspace* ws, common::UserInteraction& ui) { UsageCopy(ws, 0, ui); }},
      {"素材分析", [](Workspace* ws, common::UserInteraction& ui) { AssetIntelCopy(ws, 0, ui); }},
      {"整理候補", [](Workspace* ws, common::UserInteraction& ui) { CleanupCopy(ws, 0, ui); }},
  };
  for (const auto& a : actions) {
    // The status is reset before each action, so the expected failure text must come from this
    // action and not from the one before.
    ws_.status = QStringLiteral("前の状態");
    const QStringList before = ViewsSnapshot(ws_.assets);
    // A fresh ScriptedInteraction per action keeps clipboardWrites per action. The expected count
    // of 1 after two calls means the refused attempt must not count as a write.
    ScriptedInteraction ui;
    ui.clipboard = QStringLiteral("前のクリップボード");
    ui.clipboardSucceeds = false;
    a.copy(&ws_, ui);
    EXPECT_EQ(ws_.status, QStringLiteral("コピー失敗: clipboard busy")) << a.name;
    EXPECT_EQ(ViewsSnapshot(ws_.assets), before) << a.name;
    EXPECT_EQ(ui.clipboard, QStringLiteral("前のクリップボード")) << a.name;
    EXPECT_TRUE(ui.messages.isEmpty() && ui.opened.isEmpty()) << a.name;

    ui.clipboardSucceeds = true;  // the same action with a willing clipboard says it copied
    a.copy(&ws_, ui);
    EXPECT_EQ(ui.clipboardWrites, 1) << a.name;
    EXPECT_TRUE(ws_.status.endsWith(QStringLiteral("コピーしました。"))) << a.name;
  }
}

}  // namespace
}  // namespace orvane::assets
