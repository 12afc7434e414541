// Image, movie, script and preload references, and the reference ledger.
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// One scan case: the text written as scenario/first.ks and the problem lines the scan must report
// for it.
struct AssetCase {
  std::string scenario;  // first.ks
  Lines problems;
};

TEST(AssetScan, ResolvesEachTagInItsFolder) {
  // A factory, so that each case starts from a fresh project with only these files and the empty
  // sound and bgm folders.
  auto project = [] {
    auto p = std::make_unique<TempProject>();
    p->file("bgimage/room.jpg").file("bgimage/day/hall.jpg").file("fgimage/chara/a.png").file("image/ui/ok.png");
    p->file("image/btn.png").file("video/op.webm").file("others/plugin.js").file("fgimage/x.png");
    p->folder("sound").folder("bgm");
    return p;
  };
  // Every missing-asset problem line ends with this suffix.
  const std::string missing = " / 同一素材の使用箇所は集約]";
  // A bare name is looked up only at bgimage/name, even though day/hall.jpg exists. An image with
  // no layer, or with layer=base, resolves under bgimage, and a numbered layer under fgimage. A
  // folder attribute replaces both and keeps its own separators in the message. Button and mask
  // graphics resolve under image, and save_img storage=default in any case is not a file. A
  // missing background is reported once even when a later reference differs only in case. A
  // preload counts only under data/, in any case or behind ./.
  const std::vector<AssetCase> cases = {
      // The engine asks for one path: a bare name is not looked for in sub-folders.
      {"[bg storage=room.jpg]\n[bg storage=hall.jpg]\n[bg storage=\"day/hall.jpg\"]\n",
       {"◆first.ks (行 2): [bg storage=hall.jpg]  [不足画像: bgimage/hall.jpg" + missing}},
      {"[bg storage=night/hall.jpg]\n",
       {"◆first.ks (行 1): [bg storage=night/hall.jpg]  [不足画像: bgimage/night/hall.jpg" + missing}},
      // Without a layer an image goes to the base layer, which loads backgrounds.
      {"[image storage=room.jpg]\n[image storage=room.jpg layer=base]\n[image storage=chara/a.png layer=1]\n"
       "[image storage=ok.png folder=image/ui]\n[image storage=ok.png folder=image\\ui]\n",
       {}},
      {"[image storage=a.png]\n[image storage=room.jpg layer=0]\n[image storage=a.png folder=image/ui]\n",
       {"◆first.ks (行 1): [image storage=a.png]  [不足画像: bgimage/a.png" + missing,
        "◆first.ks (行 2): [image storage=room.jpg layer=0]  [不足画像: fgimage/room.jpg" + missing,
        "◆first.ks (行 3): [image storage=a.png folder=image/ui]  [不足画像: image\\ui/a.png" + missing}},
      {"[button graphic=btn.png storage=first.ks]\n[button storage=first.ks]\n[mask graphic=none.png]\n",
       {"◆first.ks (行 3): [mask graphic=none.png]  [不足画像: image/none.png" + missing}},
      {"[save_img storage=default]\n[save_img storage=Default]\n", {}},
      {"[bg storage=a.jpg]\n[image storage=a.jpg layer=base]\n[bg storage=A.JPG]\n",
       {"◆first.ks (行 1): [bg storage=a.jpg]  [不足画像: bgimage/a.jpg" + missing}},
      {"[bg storage=scenario/room.jpg]\n",
       {"◆first.ks (行 1): [bg storage=scenario/room.jpg]  [不足画像: bgimage/scenario/room.jpg" + missing}},
      // A preload path starts at the game's folder: outside data/ it is not a project file.
      {"[movie storage=op.webm]\n[loadjs storage=plugin.js]\n[preload storage=data/bgimage/room.jpg]\n"
       "[preload storage=DATA/bgimage/room.jpg]\n[preload storage=bgimage/room.jpg]\n"
       "[preload storage=./data/bgimage/room.jpg]\n[preload storage=data/bgimage/none.jpg]\n",
       {"◆first.ks (行 7): [preload storage=data/bgimage/none.jpg]  [不足プリロード素材: data/bgimage/none.jpg" +
        missing}},
      {"[movie storage=ed.webm]\n[movie storage=ed.webm]\n[bgmovie storage=ed.webm]\n[loadjs storage=x.js]\n"
       "[preload storage=room.jpg]\n",
       {"◆first.ks (行 1): [movie storage=ed.webm]  [不足動画: ed.webm" + missing,
        "◆first.ks (行 3): [bgmovie storage=ed.webm]  [不足動画: ed.webm" + missing,
        "◆first.ks (行 4): [loadjs storage=x.js]  [不足JS: x.js" + missing}},
  };
  for (const AssetCase& c : cases) {
    auto p = project();
    p->file("scenario/first.ks", c.scenario);
    const ScanResult r = p->scan();
    // The scan returns 0 even when it reports problems.
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.problems(), c.problems) << c.scenario;
  }
}

TEST(AssetScan, ComputedValuesAndFoldersAreCountedAndNeverHideAStaticFinding) {
  TempProject project;
  project.file("scenario/first.ks",
               "[bg storage=&f.bg]\n[image storage=a.png folder=&f.dir]\n[movie storage=&f.mv]\n"
               "[jump storage=&f.next]\n[playse storage=\"&f.se\"]\n[bg storage=f.bg]\n"
               "[image storage=`x` layer=1]\n[image storage=b{n}.png]\n[bg storage=gone.png time=&f.t]\n");
  const ScanResult r = project.scan();
  // Only "&", "%", a backtick, "[" or "{" make a value computed; "f.bg" is a file name.
  EXPECT_EQ(r.metric("dynamic_skipped"), "5");
  EXPECT_EQ(r.problems(),
            (Lines{"◆first.ks (行 6): [bg storage=f.bg]  [不足画像: bgimage/f.bg / 同一素材の使用箇所は集約]",
                   "◆first.ks (行 9): [bg storage=gone.png time=&f.t]  [不足画像: bgimage/gone.png / "
                   "同一素材の使用箇所は集約]"}));
  EXPECT_FALSE(r.logHas("[V18][SUPPRESS] 動的式を◆要対応から除外: first.ks 行 9"));
  EXPECT_EQ(r.ledger(),
            (Lines{"背景\t&f.bg\tfirst.ks\t1\tDYNAMIC\tbg\t", "画像\ta.png\tfirst.ks\t2\tDYNAMIC\timage\t",
                   "動画\t&f.mv\tfirst.ks\t3\tDYNAMIC\tmovie\t", "シナリオ\t&f.next\tfirst.ks\t4\tDYNAMIC\tjump\t",
                   "SE\t&f.se\tfirst.ks\t5\tDYNAMIC\tplayse\t", "背景\tf.bg\tfirst.ks\t6\tSTATIC\tbg\tbgimage\\f.bg",
                   "画像\t`x`\tfirst.ks\t7\tDYNAMIC\timage\t", "画像\tb{n}.png\tfirst.ks\t8\tDYNAMIC\timage\t",
                   "背景\tgone.png\tfirst.ks\t9\tSTATIC\tbg\tbgimage\\gone.png"}));
  // refs counts every ledger row, the computed ones included.
  EXPECT_TRUE(r.has("[V26][REFERENCE_LEDGER] refs=9"));
}

TEST(AssetScan, LedgerRowsResolveAgainstTheProjectRoot) {
  TempProject project;
  project.file("scenario/first.ks",
               "[playse storage=\"se\\click.ogg\"]\n[playbgm storage=bgm/../title.ogg]\n"
               "[bg2 storage=./a.png]\n[image storage=c.png layer=2]\n[button graphic=b.png target=*x]\n"
               "[mask graphic=m.png folder=image/ui]\n[save_img storage=default]\n[graph storage=g.png]\n*x\n");
  const ScanResult r = project.scan();
  EXPECT_EQ(r.ledger(), (Lines{"SE\tse/click.ogg\tfirst.ks\t1\tSTATIC\tplayse\tsound\\se\\click.ogg",
                               "BGM\tbgm/../title.ogg\tfirst.ks\t2\tSTATIC\tplaybgm\tbgm\\title.ogg",
                               "背景\t./a.png\tfirst.ks\t3\tSTATIC\tbg2\tbgimage\\a.png",
                               "画像\tc.png\tfirst.ks\t4\tSTATIC\timage\tfgimage\\c.png",
                               "画像\tb.png\tfirst.ks\t5\tSTATIC\tbutton\timage\\b.png",
                               "画像\tm.png\tfirst.ks\t6\tSTATIC\tmask\timage\\ui\\m.png",
                               "画像\tg.png\tfirst.ks\t8\tSTATIC\tgraph\timage\\g.png"}));
}

TEST(AssetScan, TransitionsFindFilesAndLabels) {
  // A storage may carry the scenario folder prefix, differ in case or use backslashes. A target
  // matches a label written with a doubled asterisk, a different case, a trailing blank, a
  // |-suffixed title or leading indentation, but not a label behind a semicolon. A missing file is
  // reported once across case variants, and computed storage or target values are skipped. A
  // role=menu button is not checked as a transition, while a plain button is checked for both its
  // graphic and its storage.
  const std::vector<AssetCase> cases = {
      {"[jump storage=b.ks target=*start]\n[jump storage=b.ks target=*Title]\n[jump storage=scenario/b.ks]\n"
       "[call storage=Scenario\\b.ks target=**Sub ]\n[jump storage=sub/c.ks target=*a]\n",
       {}},
      {"[jump storage=nothere.ks target=*x]\n[jump storage=nothere.ks target=*x]\n[call storage=NoThere.ks]\n",
       {"◆first.ks (行 1): [jump storage=nothere.ks target=*x]  [遷移先シナリオ不存在: nothere.ks]"}},
      {"[jump target=*nolabel]\n[link target=*NoLabel]\n[jump storage=b.ks target=*old]\n"
       "[jump storage=b.ks target=*commented]\n[jump target=*indented]\n",
       {"◆first.ks (行 1): [jump target=*nolabel]  [遷移先ラベル不存在: first.ks -> *nolabel]",
        "◆first.ks (行 4): [jump storage=b.ks target=*commented]  [遷移先ラベル不存在: b.ks -> *commented]"}},
      {"[jump storage=&f.next]\n[jump target=&f.lbl]\n[button role=menu storage=x.ks]\n"
       "[glink storage=nothere.ks]\n[button storage=x.ks graphic=b.png]\n",
       {"◆first.ks (行 4): [glink storage=nothere.ks]  [遷移先シナリオ不存在: nothere.ks]",
        "◆first.ks (行 5): [button storage=x.ks graphic=b.png]  [不足画像: image/b.png / 同一素材の使用箇所は集約]",
        "◆first.ks (行 5): [button storage=x.ks graphic=b.png]  [遷移先シナリオ不存在: x.ks]"}},
  };
  for (const AssetCase& c : cases) {
    TempProject p;
    // Every first.ks also gets an indented label and a label commented out with a semicolon, which
    // the cases jump to.
    p.file("scenario/first.ks", c.scenario + "  *indented\n;*commented\n");
    p.file("scenario/b.ks", "*start\n*Title|タイトル\n/*\n*old\n*/\n*sub \n");
    p.file("scenario/sub/c.ks", "*a\n");
    const ScanResult r = p.scan();
    ASSERT_EQ(r.result, 0);
    // Both lists are sorted, so only the set of findings is compared, not their order.
    EXPECT_EQ(Sorted(r.problems()), Sorted(c.problems)) << c.scenario;
    // first.ks, b.ks and sub/c.ks make three indexed scenario files.
    EXPECT_EQ(r.metric("scenario_index"), "3");
  }
}

}  // namespace
}  // namespace orvane::engine::testing
