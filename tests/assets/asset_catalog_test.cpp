/*
 * Tests the asset catalogue functions: the type given to a relative path, the set of catalogued
 * extensions, and relative paths taken from the root as typed. It also covers building a Table
 * with the catalogPath, catalogType, catalogName, catalogSize and catalogModified columns from a
 * real folder, and filtering with a stats label. Copy, CSV and file-path helpers over that table
 * are tested too. The CatalogFolder fixture writes eleven 1280-byte files to a temporary folder,
 * mixing catalogued and skipped kinds, so that each build test has a known expected set of rows.
 */
#include "assets/asset_catalog.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "common/text_file.h"
#include "problems/view_csv.h"
#include "qt_print.h"
#include "test_tables.h"

namespace orvane::assets {
namespace {

using namespace orvane::assets::testing;

// The cases show that folder names match regardless of case and with either separator. A file in
// others/plugin counts as a script while one directly in others does not. A blank path, and the
// soundtrack folder that only starts with "sound", both fall to the fallback type.
TEST(AssetCatalog, TypeFromRelativePath) {
  const struct {
    QString path;
    const char* type;
  } cases[] = {
      {"BGM\\Title.OGG", "SE/BGM"},
      {"sound/se/a.ogg", "SE/BGM"},
      {"bgimage/room.jpg", "背景"},
      {"fgimage/chara/a.png", "前景/立ち絵"},
      {"image/a.png", "画像"},
      {"video/op.mp4", "動画"},
      {"scenario/first.ks", "スクリプト"},
      {"others/plugin/x.js", "スクリプト"},
      {"others/x.js", "その他"},
      {"data.json", "その他"},
      {"  ", "その他"},
      {"soundtrack/a.ogg", "その他"},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetType(c.path), QString::fromUtf8(c.type)) << c.path.toStdString();
}

TEST(AssetCatalog, CataloguedExtensions) {
  // Case is ignored and the leading dot is optional, as ".PNG" and "jpg" show.
  for (const char* ext : {".mp3", ".OGG", ".wav", ".m4a", ".PNG", "jpg", ".jpeg", ".gif", ".webp", ".mp4", ".webm",
                          ".ogv", ".js", ".css", ".json", ".ks"}) {
    EXPECT_TRUE(IsCatalogExtension(QString::fromLatin1(ext))) << ext;
  }
  // An empty extension and a bare dot are rejected. So are ".png.bak", which only contains a
  // catalogued extension, and ".jsx", which only starts with one.
  for (const char* ext : {".psd", ".txt", "", ".", ".png.bak", ".jsx"}) {
    EXPECT_FALSE(IsCatalogExtension(QString::fromLatin1(ext))) << ext;
  }
}

// The prefix comparison ignores case and accepts a root with or without a trailing separator. A
// trailing blank counts when it is in both paths. A path outside the root comes back whole. The
// sibling "project" is not treated as lying under "proj", so a match needs a separator right after
// the root.
TEST(AssetCatalog, RelativePathFromTheRootTextAsTyped) {
  const struct {
    const char* name;
    QString root;
    QString full;
    QString rel;
  } cases[] = {
      {"case of the prefix is ignored", "C:\\proj", "C:\\Proj\\BGM\\Title.OGG", "BGM\\Title.OGG"},
      {"root ending in a slash", "/home/a/proj/", "/home/a/proj/bgm/t.ogg", "bgm/t.ogg"},
      {"slash-joined listing", "/home/a/proj", "/home/a/proj/bgm/t.ogg", "bgm/t.ogg"},
      {"root with a trailing blank", "/home/a/proj ", "/home/a/proj /bgm/t.ogg", "bgm/t.ogg"},
      {"not under the root", "/home/a/proj", "/elsewhere/t.ogg", "/elsewhere/t.ogg"},
      {"sibling folder with the same start", "/home/a/proj", "/home/a/project/t.ogg", "/home/a/project/t.ogg"},
  };
  for (const auto& c : cases) EXPECT_EQ(CatalogRelativePath(c.root, c.full), c.rel) << c.name;
}

class CatalogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The paths include subfolders that are never created beforehand, so each write must create
    // its own folders. Four of the files, the .psd, both .txt files and the one without an
    // extension, are expected to be left out of the catalogue.
    for (const char* file : {"scenario/first.ks", "bgm/Title.OGG", "sound/se/click.ogg", "fgimage/chara/a.PNG",
                             "others/plugin/x.js", "others/x.js", "data.json", "image/art.psd", "notes.txt",
                             "tag_report_20240131_090502.txt", "bgimage/noext"}) {
      const QString path = dir_.filePath(QString::fromLatin1(file));
      ASSERT_TRUE(common::WriteFileAtomically(path, QByteArray(1280, 'x')));
    }
  }
  // Collecting into a set makes the checks independent of row order. The order is tested
  // separately.
  QSet<QString> Paths(const Table& t) {
    QSet<QString> paths;
    for (int i = 0; i < t.rowCount(); ++i) paths.insert(t.cell(i, "catalogPath"));
    return paths;
  }
  QTemporaryDir dir_;
};

TEST_F(CatalogFolder, ListsCataloguedFilesWithTypeSizeAndTime) {
  // Exactly the seven files with catalogued extensions in catalogued places must appear.
  const CatalogBuild build = BuildAssetCatalog(dir_.path());
  EXPECT_FALSE(build.rootMissing);
  EXPECT_TRUE(build.error.isEmpty());
  EXPECT_EQ(Paths(build.table),
            (QSet<QString>{"scenario/first.ks", "bgm/Title.OGG", "sound/se/click.ogg", "fgimage/chara/a.PNG",
                           "others/plugin/x.js", "others/x.js", "data.json"}));
  for (int i = 0; i < build.table.rowCount(); ++i) {
    const QString rel = build.table.cell(i, "catalogPath");
    EXPECT_EQ(build.table.cell(i, "catalogType"), AssetType(rel));
    EXPECT_EQ(build.table.cell(i, "catalogName"), FileNamePart(rel));
    // Each file is 1280 bytes, which is 1.25 KB, shown with one decimal as "1.3 KB". The decimal
    // point follows the current locale, so the expected text swaps it in.
    EXPECT_EQ(build.table.cell(i, "catalogSize"), QStringLiteral("1.3 KB").replace('.', QLocale().decimalPoint()));
    EXPECT_EQ(build.table.cell(i, "catalogModified"),
              QFileInfo(dir_.filePath(rel)).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm")));
  }
  // Files of the root come before files of its folders.
  EXPECT_EQ(build.table.cell(0, "catalogPath"), QStringLiteral("data.json"));
}

TEST_F(CatalogFolder, TrailingBlankInTheRootStillListsRelativePaths) {
  // Two trailing blanks on an existing root still give the same seven rows with paths relative to
  // it.
  const CatalogBuild build = BuildAssetCatalog(dir_.path() + QStringLiteral("  "));
  EXPECT_TRUE(Paths(build.table).contains(QStringLiteral("bgm/Title.OGG")));
  EXPECT_EQ(build.table.rowCount(), 7);
}

TEST_F(CatalogFolder, RootMissingOrBlank) {
  // A null root, a blank one, a missing folder and a path to a plain file must all set rootMissing
  // and give no rows.
  for (const QString& root :
       {QString(), QStringLiteral("   "), dir_.filePath("nothing-here"), dir_.filePath("data.json")}) {
    const CatalogBuild build = BuildAssetCatalog(root);
    EXPECT_TRUE(build.rootMissing) << root.toStdString();
    EXPECT_EQ(build.table.rowCount(), 0);
  }
}

TEST_F(CatalogFolder, UnreadableFolderStopsTheWalkAndSaysSo) {
  // The superuser can read a folder with no permissions, so there the test cannot make the walk
  // fail.
  if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
  const QString locked = dir_.filePath("video");
  ASSERT_TRUE(common::WriteFileAtomically(locked + "/op.mp4", "x"));
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
  const CatalogBuild build = BuildAssetCatalog(dir_.path());
  // The permissions are restored right after the build so that the temporary folder can still be
  // deleted. Only then is the result checked.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(build.error.isEmpty());
  EXPECT_TRUE(build.error.contains(QStringLiteral("video")));
  EXPECT_FALSE(Paths(build.table).contains(QStringLiteral("video/op.mp4")));
  EXPECT_TRUE(Paths(build.table).contains(QStringLiteral("data.json")));  // rows so far stay
}

TEST(AssetCatalog, FilterAndSearch) {
  // The search cases show it is trimmed, ignores case, and matches name or path: " BGM " finds
  // bgm/Title.ogg and bgm_icon.png. The type and size cells are not searched. An empty type filter
  // behaves like すべて, and a type filter combines with a search.
  const Table catalog = Catalog({"bgm/Title.ogg", "bgimage/room.jpg", "others/x.js", "image/bgm_icon.png"});
  const struct {
    const char* name;
    QString type;
    QString search;
    QVector<int> visible;
  } cases[] = {
      {"all", "すべて", "", {0, 1, 2, 3}},
      {"nothing selected", "", "", {0, 1, 2, 3}},
      {"audio", "SE/BGM", "", {0}},
      {"other", "その他", "", {2}},
      {"name or path, any case", "すべて", " BGM ", {0, 3}},
      {"type is not searched", "すべて", "背景", {}},
      {"size is not searched", "すべて", "1 B", {}},
      {"type and search together", "画像", "bgm", {3}},
  };
  for (const auto& c : cases) {
    AssetCatalogView view;
    view.table = catalog;
    view.typeFilter = c.type;
    view.search = c.search;
    ApplyAssetCatalogFilter(&view);
    EXPECT_EQ(VisibleRows(view.table), c.visible) << c.name;
    // The label counts visible rows over all four catalogue rows, whatever the filter.
    EXPECT_EQ(view.statsLabel, QStringLiteral("素材台帳: 表示 %1/4ファイル").arg(c.visible.size())) << c.name;
  }
}

TEST(AssetCatalog, CopyCsvAndFilePath) {
  Table t = MakeAssetCatalogTable();
  t.appendRow({"その他", "a\"b.json", "a\"b.json", "1.0 KB", ""});
  t.appendRow({"画像", "c.png", "image/c.png", "12 B", "2024/01/31 09:05"});
  // Copying returns the path cell of the row. A row of -1 returns an empty copy.
  EXPECT_EQ(CopyCatalogPath(t, 1).text, QStringLiteral("image/c.png"));
  EXPECT_EQ(CopyCatalogPath(t, 1).status, QStringLiteral("素材の相対パスをコピーしました。"));
  EXPECT_TRUE(CopyCatalogPath(t, -1).empty());
  // The header is left unquoted while every data cell is quoted, with embedded quotes doubled and
  // CRLF line ends.
  EXPECT_EQ(AssetCatalogCsvBytes(t), problems::CsvFileBytes(QStringLiteral(
                                         "種類,ファイル名,相対パス,サイズ,更新日時\r\n"
                                         "\"その他\",\"a\"\"b.json\",\"a\"\"b.json\",\"1.0 KB\",\"\"\r\n"
                                         "\"画像\",\"c.png\",\"image/c.png\",\"12 B\",\"2024/01/31 09:05\"\r\n")));
  // The trailing blank of the root is dropped before the relative path is joined.
  EXPECT_EQ(CatalogFilePath(QStringLiteral("/p "), t, 1), QStringLiteral("/p/image/c.png"));
  // Cell index 2 is the path column. An absolute path there is returned unchanged, without the
  // root.
  t.setCell(1, 2, QStringLiteral("/abs/c.png"));
  EXPECT_EQ(CatalogFilePath(QStringLiteral("/p"), t, 1), QStringLiteral("/abs/c.png"));
}

}  // namespace
}  // namespace orvane::assets
