/*
 * Tests BuildAssetIntelligence, which joins reference uses to the catalogue and gives one row per
 * catalogue entry, in catalogue order. Each row holds a state, kind, name, relative path, static
 * reference count, source count, first reference and cleanup grade. The Static and Dynamic helpers
 * from test_tables.h build the RefUse inputs. The later tests filter that table, copy and write it
 * as CSV, and list the files on disk a row can open.
 */
#include "assets/asset_intelligence.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "common/text_file.h"
#include "problems/view_csv.h"
#include "qt_print.h"
#include "test_tables.h"

namespace orvane::assets {
namespace {

using namespace orvane::assets::testing;

// Folder names are matched regardless of case and separator. The fgimage and image folders give
// the same kind, while video, an empty path and a null path all fall to the fallback kind.
TEST(AssetIntelligence, KindFromRelativePath) {
  const struct {
    QString path;
    const char* kind;
  } cases[] = {
      {"sound/se/a.ogg", "SE"},
      {"BGM\\a.ogg", "BGM"},
      {"bgimage/a.jpg", "背景"},
      {"fgimage/a.png", "画像"},
      {"image/a.png", "画像"},
      {"video/a.mp4", "その他"},
      {"", "その他"},
      {QString(), "その他"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssetKindFromRelative(c.path), QString::fromUtf8(c.kind)) << c.path.toStdString();
}

TEST(AssetIntelligence, StatesAndGrades) {
  const Table catalog = Catalog({"bgm/a.ogg", "bgm/b.ogg", "image/face.png", "image/none.png"});
  const struct {
    const char* name;
    QVector<RefUse> refs;
    QStringList states;
    QStringList grades;
    QStringList counts;
    QStringList sources;
  } cases[] = {
      {"no ledger",
       {},
       {"未参照候補", "未参照候補", "未参照候補", "未参照候補"},
       {"中", "中", "中", "中"},
       {"0", "0", "0", "0"},
       {"0", "0", "0", "0"}},
      {"two references from one scenario",
       {Static("a.ogg", "s.ks", "1", "bgm\\a.ogg"), Static("a.ogg", "S.KS", "9", "BGM/A.ogg")},
       {"多重参照", "未参照候補", "未参照候補", "未参照候補"},
       {"対象外", "中", "中", "中"},
       {"2", "0", "0", "0"},
       {"1", "0", "0", "0"}},
      {"one reference, and a dynamic name elsewhere",
       {Static("b.ogg", "s.ks", "1", "bgm\\b.ogg"), Dynamic("&f.x + 'face.png'", "t.ks", "4")},
       {"未参照候補", "使用中", "未参照候補", "未参照候補"},
       {"低", "対象外", "低", "低"},
       {"0", "1", "0", "0"},
       {"0", "1", "0", "0"}},
      {"dynamic file name matches",
       {Dynamic("&f.dir/face.png", "t.ks", "4")},
       {"未参照候補", "未参照候補", "判定保留", "未参照候補"},
       {"低", "低", "低", "低"},
       {"0", "0", "0", "0"},
       {"0", "0", "0", "0"}},
      {"references from two scenarios",
       {Static("a.ogg", "s.ks", "1", "bgm\\a.ogg"), Static("a.ogg", "t.ks", "2", "bgm\\a.ogg"),
        Static("a.ogg", "s.ks", "3", "bgm\\a.ogg")},
       {"多重参照", "未参照候補", "未参照候補", "未参照候補"},
       {"対象外", "中", "中", "中"},
       {"3", "0", "0", "0"},
       {"2", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    const Table t = BuildAssetIntelligence(c.refs, catalog);
    QStringList states, grades, counts, sources;
    for (int i = 0; i < t.rowCount(); ++i) {
      states << t.cell(i, "aiState");
      grades << t.cell(i, "aiRisk");
      counts << t.cell(i, "aiCount");
      sources << t.cell(i, "aiSources");
    }
    EXPECT_EQ(states, c.states) << c.name;
    EXPECT_EQ(grades, c.grades) << c.name;
    EXPECT_EQ(counts, c.counts) << c.name;
    EXPECT_EQ(sources, c.sources) << c.name;
  }
}

TEST(AssetIntelligence, RowCells) {
  const Table t =
      BuildAssetIntelligence({Static("a.ogg", "s.ks", "7", "bgm\\a.ogg")}, Catalog({"bgm/a.ogg", "fgimage/f.png"}));
  // The cell order is state, kind, name, path, count, sources, first reference and grade. The
  // first reference joins the scenario and its line. An unreferenced asset has an empty first
  // reference.
  EXPECT_EQ(t.row(0).cells, (QStringList{"使用中", "BGM", "a.ogg", "bgm/a.ogg", "1", "1", "s.ks (行 7)", "対象外"}));
  EXPECT_EQ(t.row(1).cells, (QStringList{"未参照候補", "画像", "f.png", "fgimage/f.png", "0", "0", "", "中"}));
}

TEST(AssetIntelligence, FilterAndSearch) {
  const Table catalog = Catalog({"bgm/a.ogg", "bgm/b.ogg", "image/c.png", "others/d.js"});
  // The names "a" and "b" differ from the file names, yet the rows still match, which shows that
  // static uses are matched by path.
  const QVector<RefUse> refs = {Static("a", "s.ks", "1", "bgm\\a.ogg"), Static("a", "s.ks", "2", "bgm\\a.ogg"),
                                Static("b", "t.ks", "3", "bgm\\b.ogg")};
  const struct {
    const char* name;
    QString state;
    QString kind;
    QString search;
    QVector<int> visible;
  } cases[] = {
      {"all", "すべて", "すべて", "", {0, 1, 2, 3}},
      {"used shows multiple too", "使用中", "すべて", "", {0, 1}},
      {"multiple only", "多重参照", "すべて", "", {0}},
      {"kind BGM", "すべて", "BGM", "", {0, 1}},
      {"other kinds only under all", "すべて", "画像", "", {2}},
      {"grade is searched", "すべて", "すべて", "対象外", {0, 1}},
      {"first reference is searched", "すべて", "すべて", "T.KS", {1}},
      {"state is not searched", "すべて", "すべて", "多重", {}},
  };
  for (const auto& c : cases) {
    AssetIntelView view;
    view.table = BuildAssetIntelligence(refs, catalog);
    view.stateFilter = c.state;
    view.kindFilter = c.kind;
    view.search = c.search;
    ApplyAssetIntelFilter(&view);
    EXPECT_EQ(VisibleRows(view.table), c.visible) << c.name;
    EXPECT_EQ(view.statsLabel,
              QStringLiteral("素材分析: 表示 %1/4件  ※未参照候補は自動削除しません").arg(c.visible.size()))
        << c.name;
  }
}

TEST(AssetIntelligence, CopyCsvAndOpenTargets) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("scenario"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("bgm"));
  ASSERT_TRUE(common::WriteFileAtomically(dir.filePath("scenario/s.ks"), "x"));
  ASSERT_TRUE(common::WriteFileAtomically(dir.filePath("bgm/a.ogg"), "x"));
  ASSERT_TRUE(common::WriteFileAtomically(dir.filePath("bgm/b.ogg"), "x"));
  // Only s.ks, a.ogg and b.ogg exist on disk. The scenario gone.ks and the asset c.ogg are never
  // written.
  const Table t =
      BuildAssetIntelligence({Static("a", "s.ks", "1", "bgm\\a.ogg"), Static("b", "gone.ks", "2", "bgm\\b.ogg")},
                             Catalog({"bgm/a.ogg", "bgm/b.ogg", "bgm/c.ogg"}));
  EXPECT_EQ(CopyAssetIntelRow(t, 0).text, QStringLiteral("使用中\tBGM\ta.ogg\tbgm/a.ogg\t1\t1\ts.ks (行 1)\t対象外"));
  EXPECT_EQ(CopyAssetIntelRow(t, 0).status, QStringLiteral("素材分析の選択行をコピーしました。"));
  EXPECT_TRUE(AssetIntelCsvBytes(t).startsWith(problems::CsvFileBytes(
      QStringLiteral("状態,種類,素材,相対パス,静的参照,参照元数,最初の参照,整理安全度\r\n\"使用中\","))));

  // The trailing blank on the root must be dropped before paths are joined.
  const QString root = dir.path() + QStringLiteral(" ");
  // The candidates are the scenario of the first reference followed by the asset itself, and only
  // files that exist are listed.
  EXPECT_EQ(AssetIntelOpenCandidates(root, t, 0),
            (QStringList{dir.filePath("scenario/s.ks"), dir.filePath("bgm/a.ogg")}));
  EXPECT_EQ(AssetIntelOpenCandidates(root, t, 1), QStringList{dir.filePath("bgm/b.ogg")});  // scenario gone
  EXPECT_TRUE(AssetIntelOpenCandidates(root, t, 2).isEmpty());                              // nothing exists
}

}  // namespace
}  // namespace orvane::assets
