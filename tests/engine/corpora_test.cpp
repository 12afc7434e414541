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

TEST(Corpora, OfficialSampleGameIsCleanButForAPathIntoTheEngineFolder) {
  if (!fs::exists(Corpus("tyrano-sample"))) GTEST_SKIP() << "corpora not present";
  TempProject project;
  const ScanResult r = ScanCopyOf(Corpus("tyrano-sample"), project);
  ASSERT_EQ(r.result, 0);
  // The background lives in the game engine's own folder beside data/, which a data folder
  // alone cannot show.
  EXPECT_EQ(r.problems(),
            Lines{"◆cg.ks (行 11): [bg storage=\"../../tyrano/images/system/bg_base.png\" time=100]  "
                  "[不足画像: bgimage/../../tyrano/images/system/bg_base.png / 同一素材の使用箇所は集約]"});
  EXPECT_EQ(r.metric("scenario_files"), "8");
  EXPECT_EQ(r.metric("scenario_index"), "8");
  EXPECT_EQ(r.metric("tags_scanned"), "571");
  EXPECT_EQ(r.metric("dynamic_skipped"), "8");
  EXPECT_EQ(r.block("=== 音声ファイル一覧 ==="), Lines{"sound フォルダが見つかりませんでした。"});
}

TEST(Corpora, RichScriptProjectWithUnpublishedAssets) {
  if (!fs::exists(Corpus("jinro"))) GTEST_SKIP() << "corpora not present";
  TempProject project;
  const ScanResult r = ScanCopyOf(Corpus("jinro"), project);
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.metric("scenario_files"), "18");
  EXPECT_EQ(r.metric("scenario_index"), "73");
  EXPECT_EQ(r.metric("tags_scanned"), "2145");
  EXPECT_EQ(r.metric("actionable_raw"), "259");
  const Lines problems = r.problems();
  EXPECT_EQ(CountStartingWith(problems, "■"), 12);
  EXPECT_EQ(CountStartingWith(problems, "□"), 228);
  EXPECT_EQ(CountStartingWith(problems, "◆"), 19);
  // Macros defined in sub-folders and plugins are known: only these remain unknown.
  Lines unknown;  // location and tag name
  for (const std::string& l : problems) {
    if (!l.starts_with("■")) continue;
    const std::size_t open = l.find(": [") + 3;
    unknown.push_back(l.substr(0, open) + l.substr(open, l.find_first_of(" ]", open) - open));
  }
  EXPECT_EQ(Sorted(unknown),
            Sorted({"■action.ks (行 72): [ACTION_ASK", "■askCORole.ks (行 37): [ROLE_ID_VILLAGER",
                    "■configJinro.ks (行 118): [slider", "■configJinro.ks (行 138): [slider",
                    "■configJinro.ks (行 158): [slider", "■configJinro.ks (行 170): [slider",
                    "■configJinro.ks (行 98): [slider", "■jinroMacros.ks (行 1428): [ROLE_ID_WEREWOLF",
                    "■jinroMacros.ks (行 958): [f.selectedButtonId", "■jinroSubroutines.ks (行 67): [f.selectedSide,",
                    "■jinroSubroutines.ks (行 67): [tf.buttonObj.side,", "■playJinro.ks (行 178): [ROLE_ID_VILLAGER"}));
}

}  // namespace
}  // namespace orvane::engine::testing
