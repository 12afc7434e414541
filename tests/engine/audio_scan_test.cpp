// Sound-effect and BGM references, the file lists and the unreferenced files.
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// The game requests exactly one path and the file system decides about letter case; the list
// of unreferenced files still counts a file as used when a value names it loosely.
TEST(AudioScan, ChecksTheExactPathButListsUsedFilesLoosely) {
  // Each TempProject is a new project folder, so the files declared here are the only ones the
  // scan sees.
  TempProject project;
  // The sound folder holds one audio file and one text file, and the bgm folder exists but is
  // empty. Both facts matter to the list sections checked at the end.
  project.file("sound/se/click.ogg").file("sound/readme.txt").folder("bgm");
  project.file("scenario/first.ks",
               "[playse storage=\"se/click.ogg\"]\n[playse storage=\"SE/Click.OGG\"]\n"
               "[playse storage=\"se\\click.ogg\"]\n[se storage=\"click.ogg\"]\n"
               "[playse storage=\"other/click.ogg\"]\n[playse storage=\"click\"]\n");
  const ScanResult r = project.scan();
  // A scan that finds missing files still returns 0. Problems go into the report, not into the
  // result.
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(
      r.problems(),
      (Lines{"□first.ks (行 2): [playse storage=\"SE/Click.OGG\"]  [不足SE: SE/Click.OGG / 同一素材の使用箇所は集約]",
             "□first.ks (行 4): [se storage=\"click.ogg\"]  [不足SE: click.ogg / 同一素材の使用箇所は集約]",
             "□first.ks (行 5): [playse storage=\"other/click.ogg\"]  [不足SE: other/click.ogg / "
             "同一素材の使用箇所は集約]",
             "□first.ks (行 6): [playse storage=\"click\"]  [不足SE: click / 同一素材の使用箇所は集約]"}));
  // The text file in the sound folder is not listed, so the audio list holds only the .ogg, named
  // relative to the sound folder.
  EXPECT_EQ(r.block("=== 音声ファイル一覧 ==="), Lines{"se/click.ogg"});
  // An empty BGM folder's line follows directly, without a blank line or title.
  EXPECT_EQ(r.block("=== 未使用の効果音ファイル一覧 ==="),
            (Lines{"未使用の効果音ファイルはありません。", "BGMファイルが見つかりませんでした。"}));
}

TEST(AudioScan, OneIssuePerMissingFileButAWarningPerUse) {
  TempProject project;
  // Both folders exist but are empty, so every reference below is missing.
  project.folder("sound").folder("bgm");
  std::string scenario;
  for (int i = 0; i < 10; ++i)
    scenario += i % 2 ? "[playse storage=\"BEEP.ogg\"]\n" : "[playse storage=\"beep.ogg\"]\n";
  scenario += "[playbgm storage=\"beep.ogg\"]\n";
  project.file("scenario/first.ks", scenario);
  const ScanResult r = project.scan();
  EXPECT_EQ(
      r.problems(),
      (Lines{"□first.ks (行 1): [playse storage=\"beep.ogg\"]  [不足SE: beep.ogg / 同一素材の使用箇所は集約]",
             "□first.ks (行 11): [playbgm storage=\"beep.ogg\"]  [不足BGM: beep.ogg / 同一素材の使用箇所は集約]"}));
  const Lines body = r.body();
  EXPECT_EQ(std::count_if(body.begin(), body.end(),
                          [](const std::string& l) {
                            // The prefix is that of the SE warning, so the BGM line is not among
                            // the ten counted. Unlike the problem list, the body keeps one warning
                            // per use.
                            return l.starts_with("[WARNING] 効果音ファイルが見つかりません: first.ks 行 ");
                          }),
            10);
  EXPECT_EQ(body[0], "[WARNING] 効果音ファイルが見つかりません: first.ks 行 1 (beep.ogg)");
  EXPECT_EQ(body[1], "first.ks (行 1): [playse storage=\"beep.ogg\"]");
  // The log names the upper-case spelling as merged into the earlier lower-case one.
  EXPECT_TRUE(r.logHas("[V6][DUP] 同一不足SEの重複を集約: BEEP.ogg"));
  // There are two entries: the SE name with its spellings merged, and the BGM name.
  EXPECT_EQ(r.assetIndex().size(), 2u);
}

TEST(AudioScan, EveryQuotingIsExaminedAndAComputedValueEndsTheTag) {
  TempProject project;
  project.file("sound/click.ogg").folder("bgm");
  project.file("scenario/first.ks",
               "[playse storage=click.ogg]\n[playse storage=\"&f.se\"]\n[playse storage=&f.se]\n"
               "[playse storage='gone.ogg']\n[playse]\n");
  const ScanResult r = project.scan();
  EXPECT_EQ(r.body(), (Lines{"first.ks (行 1): [playse storage=click.ogg]",
                             "[WARNING] 効果音ファイルが見つかりません: first.ks 行 4 (gone.ogg)",
                             "first.ks (行 4): [playse storage='gone.ogg']", "first.ks (行 5): [playse]"}));
  EXPECT_TRUE(r.logHas("[DEBUG] storage 属性が見つかりませんでした: first.ks 行 5 ([playse])"));
  EXPECT_TRUE(r.logHas("[V12][SKIP] 動的SE参照のため静的存在確認を省略: first.ks 行 2"));
  EXPECT_TRUE(r.logHas("[V12][SKIP] 動的SE参照のため静的存在確認を省略: first.ks 行 3"));
  EXPECT_EQ(r.problems(),
            (Lines{"□first.ks (行 4): [playse storage='gone.ogg']  [不足SE: gone.ogg / 同一素材の使用箇所は集約]",
                   "◆first.ks (行 5): [playse]  [必須属性不足]"}));
  EXPECT_EQ(r.block("=== 未使用の効果音ファイル一覧 ==="),
            (Lines{"未使用の効果音ファイルはありません。", "BGMファイルが見つかりませんでした。"}));
  // Ledger rows are tab-separated: kind, value, file, line, STATIC or DYNAMIC, tag, then the
  // looked-up path with backslashes.
  EXPECT_TRUE(r.ledger().front().starts_with("SE\tclick.ogg\tfirst.ks\t1\tSTATIC\tplayse\tsound\\click.ogg"));
}

TEST(AudioScan, FolderStatesInTheFileLists) {
  {
    TempProject project;
    // Neither a sound nor a bgm folder exists.
    project.file("scenario/first.ks", "[p]\n");
    const ScanResult r = project.scan();
    EXPECT_EQ(r.result, 0);
    // The last two report lines are a blank and the empty fix-candidate heading (see the byte
    // check below), so end()-8 to end()-2 takes the six lines before them. With both folders
    // missing, the audio list is followed directly by the BGM list, with no unused-file section in
    // between.
    const Lines tail(r.report.end() - 8, r.report.end() - 2);
    EXPECT_EQ(tail, (Lines{"", "=== 音声ファイル一覧 ===", "sound フォルダが見つかりませんでした。", "",
                           "=== BGMファイル一覧 ===", "bgm フォルダが見つかりませんでした。"}));
  }
  {
    TempProject project;
    // Now the sound folder exists but holds only a text file, and bgm holds one unreferenced file.
    project.file("scenario/first.ks", "[p]\n").file("sound/readme.txt").file("bgm/a.ogg");
    const ScanResult r = project.scan();
    const Lines tail(r.report.end() - 14, r.report.end() - 2);
    // "Folder not found" and "no audio files found" are distinct messages. The second appears when
    // the folder exists but holds no audio. Without deletion, an info line says deletion is
    // skipped and the unused file is still listed.
    EXPECT_EQ(tail, (Lines{"問題のあるタグは見つかりませんでした。", "音声ファイルが見つかりませんでした。", "",
                           "=== 未使用の効果音ファイル一覧 ===", "未使用の効果音ファイルはありません。", "",
                           "=== BGMファイル一覧 ===", "a.ogg", "", "=== 未使用のBGMファイル一覧 ===",
                           "[INFO] #delete=true フラグが設定されていないため、BGMファイルの削除をスキップします。",
                           "a.ogg"}));
    // The report bytes end with the fix-candidate heading and a newline, with nothing under it.
    EXPECT_TRUE(r.reportBytes.ends_with("a.ogg\n\n=== 修正候補 ===\n"));
  }
}

TEST(AudioScan, DeletesOnlyFilesThatNothingReferences) {
  TempProject project;
  // notes.txt is not audio, so it is neither listed as unused nor deleted.
  project.file("sound/used.ogg").file("sound/unused.wav").file("sound/faded.mp3").file("sound/notes.txt");
  project.file("bgm/theme.ogg").file("bgm/old.m4a").file("bgm/xchg.ogg");
  project.file("sound/kept.ogg").file("bgm/held.ogg");
  // There are four references: playse, fadeinse, playbgm, and my_sound, a tag not treated as a
  // sound tag.
  project.file("scenario/first.ks",
               "[playse storage=\"used.ogg\"]\n[fadeinse storage=faded.mp3]\n[playbgm storage=\"theme.ogg\"]\n"
               "[my_sound storage=kept.ogg]\n");
  // This file lies in a scenario sub-folder and its xchgbgm sits inside a macro body, yet its
  // reference still counts.
  project.file("scenario/system/extra.ks", "[macro name=m][xchgbgm storage='xchg.ogg'][endmacro]\n");
  // A storage in a plugin's scenario file holds held.ogg back, although my_music is not a sound
  // tag.
  project.file("others/plugin/p/init.ks", "[my_music storage=\"held.ogg\"]\n");
  // With true the scan deletes. unused.wav and old.m4a are gone afterwards, while kept.ogg and
  // held.ogg, referenced only by other tags, are listed as held back instead.
  const ScanResult r = project.scan(true);
  ASSERT_EQ(r.result, 0);
  // Within a section the order is the folder's listing order.
  // fadeinse and xchgbgm (in a sub-folder file) are sound references of their own; storage
  // values of other tags, in any scenario file, still hold their files back.
  EXPECT_EQ(Sorted(r.block("=== 未使用の効果音ファイル一覧 ===")),
            Sorted({"[削除対象の効果音ファイル]", "[削除済] unused.wav", "[削除保留・参照あり] kept.ogg"}));
  EXPECT_EQ(Sorted(r.block("=== 未使用のBGMファイル一覧 ===")),
            Sorted({"[削除対象のBGMファイル]", "[削除済] old.m4a", "[削除保留・参照あり] held.ogg"}));
  EXPECT_FALSE(project.exists("sound/unused.wav"));
  EXPECT_FALSE(project.exists("bgm/old.m4a"));
  for (const char* kept : {"sound/used.ogg", "sound/faded.mp3", "sound/notes.txt", "sound/kept.ogg", "bgm/theme.ogg",
                           "bgm/xchg.ogg", "bgm/held.ogg"}) {
    EXPECT_TRUE(project.exists(kept)) << kept;
  }
}

TEST(AudioScan, AnotherFormatOfAPlayedSoundIsKept) {
  TempProject project;
  // music.m4a shares the stem of the played music.ogg, while other.m4a shares nothing with it.
  project.file("bgm/music.ogg").file("bgm/music.m4a").file("bgm/other.m4a");
  project.file("scenario/first.ks", "[playbgm storage=\"music.ogg\"]\n");
  const ScanResult r = project.scan(true);
  EXPECT_EQ(Sorted(r.block("=== 未使用のBGMファイル一覧 ===")),
            Sorted({"[削除対象のBGMファイル]", "[削除保留・参照あり] music.m4a", "[削除済] other.m4a"}));
  EXPECT_TRUE(project.exists("bgm/music.m4a"));
  EXPECT_FALSE(project.exists("bgm/other.m4a"));
}

TEST(AudioScan, AnyDynamicStorageHoldsBackEveryDeletion) {
  TempProject project;
  project.file("sound/unused.ogg").file("bgm/old.ogg");
  // The only computed value is a jump's target scenario, not an audio reference, yet it is enough.
  project.file("scenario/first.ks", "[jump storage=&f.next]\n");
  const ScanResult r = project.scan(true);
  // Deletion is held back for the whole run: an info line takes the place of deleted entries, and
  // the file is listed plainly.
  EXPECT_EQ(r.block("=== 未使用の効果音ファイル一覧 ==="),
            (Lines{"[削除対象の効果音ファイル]",
                   "[INFO] 動的な素材参照があるため、未使用ファイルの削除をすべて保留しました。", "unused.ogg"}));
  EXPECT_TRUE(project.exists("sound/unused.ogg"));
  // The BGM file is kept as well, though its section is not checked here.
  EXPECT_TRUE(project.exists("bgm/old.ogg"));
}

}  // namespace
}  // namespace orvane::engine::testing
