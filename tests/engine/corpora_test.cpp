// Two real projects written by other people, scanned as an author would. The expected figures
// were read from reports checked by hand. Skipped when the corpora are not beside the checkout.
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

fs::path Corpus(const std::string& name) { return fs::path(ORVANE_CORPORA_DIR) / name / "data"; }

ScanResult ScanCopyOf(const fs::path& corpus, TempProject& project) {
  fs::copy(corpus, project.root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return project.scan();
}

int CountStartingWith(const Lines& lines, const std::string& prefix) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

TEST(Corpora, OfficialSampleGameIsClean) {
  if (!fs::exists(Corpus("tyrano-sample"))) GTEST_SKIP() << "corpora not present";
  TempProject project;
  const ScanResult r = ScanCopyOf(Corpus("tyrano-sample"), project);
  ASSERT_EQ(r.result, 0);
  // The one background in the engine's own folder (../../tyrano/...) is outside the data
  // folder: recorded, not checked.
  EXPECT_TRUE(r.problems().empty());
  const Lines ledger = r.ledger();
  EXPECT_TRUE(std::count(ledger.begin(), ledger.end(),
                         "背景\t../../tyrano/images/system/bg_base.png\tcg.ks\t11\tSTATIC\tbg\t"
                         "..\\tyrano\\images\\system\\bg_base.png") == 1);
  EXPECT_EQ(r.metric("scenario_files"), "8");
  EXPECT_EQ(r.metric("scenario_index"), "8");
  EXPECT_EQ(r.metric("tags_scanned"), "571");
  // Tags whose computed values hold "[...]", quoted or not, are whole tags, with all their images.
  EXPECT_EQ(r.metric("dynamic_skipped"), "96");
  EXPECT_EQ(r.block("=== 音声ファイル一覧 ==="), Lines{"sound フォルダが見つかりませんでした。"});
}

TEST(Corpora, RichScriptProjectWithUnpublishedAssets) {
  if (!fs::exists(Corpus("jinro"))) GTEST_SKIP() << "corpora not present";
  TempProject project;
  const ScanResult r = ScanCopyOf(Corpus("jinro"), project);
  ASSERT_EQ(r.result, 0);
  // Top-level files, then 51 in scenario sub-folders and 2 plugin files.
  EXPECT_EQ(r.metric("scenario_files"), "71");
  EXPECT_EQ(r.metric("scenario_index"), "69");
  EXPECT_EQ(r.metric("tags_scanned"), "5451");
  EXPECT_EQ(r.metric("actionable_raw"), "569");
  const Lines problems = r.problems();
  // The project ships no sound, bgm, image or bgimage folder: every audio and image
  // reference is missing, which is what an author who copied this folder would need to know.
  EXPECT_EQ(CountStartingWith(problems, "□"), 526);
  EXPECT_EQ(CountStartingWith(problems, "◆"), 38);
  // The only unknown tag comes from a plugin that is called but not shipped.
  Lines unknown;  // location and tag name
  for (const std::string& l : problems) {
    if (!l.starts_with("■")) continue;
    const std::size_t open = l.find(": [") + 3;
    unknown.push_back(l.substr(0, open) + l.substr(open, l.find_first_of(" ]", open) - open));
  }
  EXPECT_EQ(Sorted(unknown), Sorted({"■configJinro.ks (行 98): [slider", "■configJinro.ks (行 118): [slider",
                                     "■configJinro.ks (行 138): [slider", "■configJinro.ks (行 158): [slider",
                                     "■configJinro.ks (行 170): [slider"}));
  EXPECT_TRUE(
      r.has("◆first.ks (行 23): [plugin name=\"uiparts_set\"]  [不足プラグイン: "
            "others/plugin/uiparts_set/init.ks / 同一素材の使用箇所は集約]"));
  for (const std::string& l : problems) EXPECT_EQ(l.find("遷移先ラベル不存在"), std::string::npos) << l;
}

}  // namespace
}  // namespace orvane::engine::testing
