// The speaker rules of one file, as a table: each way a speaker is named or ends, and what of a
// line is shown and counted.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario_parse.h"
#include "engine/tag_catalogue.h"
#include "script/script_collector.h"
#include "script/script_tags.h"

namespace orvane::script {
namespace {

using Rows = std::vector<std::string>;

// Reads text as a file at scenario/a.ks. The path is used only as the file's name.
FileScript Collect(std::string_view text) { return ReadTextScript(text, "scenario/a.ks"); }

// "line speaker|text|characters" per spoken line.
Rows RowsOf(const FileScript& script) {
  Rows rows;
  // Each row joins the line number, the speaker's name taken by index from script.speakers, the
  // shown text and its character count.
  for (const ScriptLine& l : script.lines) {
    rows.push_back(std::to_string(l.line) + " " + script.speakers[l.speaker] + "|" + std::string(script.textOf(l)) +
                   "|" + std::to_string(l.characters));
  }
  return rows;
}

// One row of the speaker-rule table. rule is printed when its rows differ.
struct SpeakerCase {
  const char* rule;
  const char* text;
  Rows rows;
};

TEST(ScriptCollector, FollowsTheSpeakerRules) {
  const SpeakerCase cases[] = {
      {"a # line names the speaker until [p]",
       "#mio\n「こんにちは」[l][r]\n「元気？」[p]\n地の文です。[p]",
       {"2 mio|「こんにちは」|7", "3 mio|「元気？」|5"}},
      {"#name:face names the speaker without the face", "#mio:smile\n「やあ」[p]", {"2 mio|「やあ」|4"}},
      {"# alone ends the speaker", "#mio\n「一」[l]\n#\nナレーション[p]", {"2 mio|「一」|3"}},
      {"[chara_ptext] names the speaker", "[chara_ptext name=\"akane\"]「はい」[p]", {"1 akane|「はい」|4"}},
      {"[chara_ptext] with an empty name ends the speaker",
       "#mio\n「一」[l][chara_ptext name=\"\"]\n二[p]",
       {"2 mio|「一」|3"}},
      {"[p] ends the speaker on the same line", "#mio\n「一」[p]二[p]", {"2 mio|「一」|3"}},
      {"a speaker change on a line splits it",
       "#mio\n「あ」[chara_ptext name=ren]「い」[p]",
       {"2 mio|「あ」|3", "2 ren|「い」|3"}},
      {"a later # line replaces the speaker", "#mio\n「一」\n#ren\n「二」", {"2 mio|「一」|3", "4 ren|「二」|3"}},
      {"the speaker carries over labels, @ lines and tag lines",
       "#mio\n「一」[l]\n*scene|場面\n@bg storage=a.png\n[cm]\n「二」[p]",
       {"2 mio|「一」|3", "6 mio|「二」|3"}},
      {"a ruby reading is left out", "#mio\n[ruby text=\"きょう\"]今日は[r]晴れ[p]", {"2 mio|今日は晴れ|5"}},
      {"tags in a line show nothing", "#mio\n「[font color=red]赤[resetfont]い」[l][r]", {"2 mio|「赤い」|4"}},
      {"[emb] shows a value only the game knows", "#mio\n「[emb exp=\"f.name\"]さん」[p]", {"2 mio|「さん」|4"}},
      {"full- and half-width characters count one each", "#mio\nABCａｂｃ！!", {"2 mio|ABCａｂｃ！!|8"}},
      {"a backslash shows the next character", "#mio\n\\[注\\]です[p]", {"2 mio|[注]です|5"}},
      {"the engine trims each line", "#mio\n\u3000\u3000「字下げ」\u3000", {"2 mio|「字下げ」|5"}},
      {"_ keeps the blanks after it", "#mio\n_\u3000「字下げ」", {"2 mio|\u3000「字下げ」|6"}},
      {"blanks between tags start no line", "#mio\n[cm] [bg storage=a.png]\n「一」 [p]", {"3 mio|「一」|3"}},
      {"comments show nothing", "#mio\n;「コメント」\n/*\n「隠れ」\n*/\n「見える」[p]", {"6 mio|「見える」|5"}},
      {"[iscript] bodies show nothing",
       "#mio\n[iscript]\ntf.a = \"「台詞」\";\n[endscript]\n「後」[p]",
       {"5 mio|「後」|3"}},
      {"[html] bodies show nothing", "#mio\n[html]\n<p>見出し</p>\n[endhtml]\n「本文」[p]", {"5 mio|「本文」|4"}},
      {"macro bodies are shown where they are called",
       "[macro name=say]\n#mio\n「マクロ」[p]\n[endmacro]\n#ren\n「外」[p]",
       {"6 ren|「外」|3"}},
      {"a line without a speaker is narration", "地の文。[p]\n[chara_ptext name=mio]", {}},
  };
  // Whole vectors are compared, so both the number of rows and their order are checked.
  for (const SpeakerCase& c : cases) EXPECT_EQ(RowsOf(Collect(c.text)), c.rows) << c.rule;
}

// "line: storage/buffer" of each sound kept with a spoken line.
Rows SoundsOf(const FileScript& script) {
  Rows rows;
  for (const ScriptLine& l : script.lines) {
    for (std::uint32_t i = l.firstSound; i < l.firstSound + l.soundCount; ++i) {
      const PlayedSound& s = script.sounds[i];
      rows.push_back(std::to_string(l.line) + ": " + s.storage + "/" + s.buffer + (s.voiceTag ? " voice" : ""));
    }
  }
  return rows;
}

TEST(ScriptCollector, KeepsTheSoundsPlayedBeforeALineWithIt) {
  // A pending sound goes to the next spoken line. A sound after the text on the same line also
  // goes to that line. Narration takes pending sounds, so the later #mio line gets none, and a
  // sound after the last text is dropped.
  const struct {
    const char* rule;
    const char* text;
    Rows sounds;
  } cases[] = {
      {"before the name line", "[playse storage=\"voice/mio/1.ogg\" buf=1]\n#mio\n「あ」[p]", {"3: voice/mio/1.ogg/1"}},
      {"on the line, after the text", "#mio\n「あ」[playse storage=v.ogg][p]", {"2: v.ogg/"}},
      {"a [voice] tag", "#mio\n[voice storage=a.ogg]\n「あ」", {"3: a.ogg/ voice"}},
      {"narration takes what played before it", "[playse storage=voice/a.ogg]\n地の文\n#mio\n「あ」", {}},
      {"an @ line", "@playse storage=voice/b.ogg buf=1\n#mio\n「あ」", {"3: voice/b.ogg/1"}},
      {"nothing after the last text", "#mio\n「あ」[p]\n[playse storage=voice/c.ogg]", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SoundsOf(Collect(c.text)), c.sounds) << c.rule;
}

TEST(ScriptCollector, RecordsCharactersVoiceSettingsAndTurns) {
  // Of the three [chara_new] tags, two name the character through & or %, so only akane is kept.
  // [voconfig] values are kept as the raw strings written. The three #akane lines make three
  // turns: before [vostart], after it, and after [vostop].
  const FileScript script = Collect(
      "[chara_new name=akane storage=a.png jname=あかね]\n"
      "[chara_new name=&tf.id storage=a.png jname=&tf.jname]\n[chara_new name=b storage=b.png jname=%jname]\n"
      "[voconfig sebuf=2 name=akane vostorage=\"akane_{number}.ogg\" number=3]\n"
      "#akane\n[vostart]\n#akane\n「一」[p]\n[vostop]\n#akane\n「二」");
  ASSERT_EQ(script.characters.size(), 1u);  // the computed names are left out
  EXPECT_EQ(script.characters[0].name, "akane");
  EXPECT_EQ(script.characters[0].jname, "あかね");
  ASSERT_EQ(script.voiceConfigs.size(), 1u);
  EXPECT_EQ(script.voiceConfigs[0].buffer, "2");
  EXPECT_EQ(script.voiceConfigs[0].storage, "akane_{number}.ogg");
  EXPECT_EQ(script.voiceConfigs[0].number, "3");
  // True because the file contains a [vostart] tag.
  EXPECT_TRUE(script.startsVoices);
  ASSERT_EQ(script.turns.size(), 3u);
  // The first turn comes before any [vostart] or [vostop] in this file, so its setting is
  // Inherited from what came before.
  EXPECT_EQ(script.turns[0].autoVoice, AutoVoice::Inherited);
  EXPECT_EQ(script.turns[0].firstLine, -1);  // a turn that shows nothing
  EXPECT_EQ(script.turns[1].autoVoice, AutoVoice::On);
  // firstLine is an index into script.lines, not a line number of the file.
  EXPECT_EQ(script.turns[1].firstLine, 0);
  EXPECT_EQ(script.turns[2].autoVoice, AutoVoice::Off);
  EXPECT_EQ(script.turns[2].firstLine, 1);
}

TEST(ScriptCollector, APassReadsEachFileWithNothingCarriedOver) {
  // One pass is handed files one after another through ObserveScenarioText.
  ScriptPass pass;
  engine::ObserveScenarioText("#mio\n[macro name=x]\n", "scenario/a.ks", pass);
  engine::ObserveScenarioText("「誰のでもない」\n#ren\n「二」", "scenario/b.ks", pass);
  const std::vector<FileScript> files = pass.takeFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].file, "scenario/a.ks");
  EXPECT_TRUE(files[0].lines.empty());
  EXPECT_EQ(files[1].file, "scenario/b.ks");
  EXPECT_EQ(RowsOf(files[1]), Rows{"3 ren|「二」|3"});
  // takeFiles hands over what the pass holds, so a second call returns nothing.
  EXPECT_TRUE(pass.takeFiles().empty());
}

TEST(ScriptCollector, AFileOfVeryManySpeakersKeepsEachOnce) {
  std::string text;
  // 50 speakers named twice each make 100 lines but only 50 entries in the speaker table.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 50; ++i) text += "#s" + std::to_string(i) + "\n「" + std::to_string(i) + "」\n";
  }
  const FileScript script = Collect(text);
  ASSERT_EQ(script.speakers.size(), 50u);
  ASSERT_EQ(script.lines.size(), 100u);
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    // The second round must reuse the first round's entries, so line i maps to speaker s(i % 50).
    EXPECT_EQ(script.speakers[script.lines[i].speaker], "s" + std::to_string(i % 50)) << i;
  }
}

TEST(ScriptCollector, ALineOfVeryManyTagsIsReadToItsEnd) {
  std::string line = "#mio\n";
  // More tags than one engine batch holds. Each "あ" counts one and each [r] counts nothing, so the
  // count must equal the loop's length.
  for (std::size_t i = 0; i < engine::kTagBatch + 10; ++i) line += "[r]あ";
  line += "[p]";
  const FileScript script = Collect(line);
  ASSERT_EQ(script.lines.size(), 1u);
  EXPECT_EQ(script.lines[0].characters, static_cast<int>(engine::kTagBatch + 10));
}

TEST(ScriptCollector, ItsTagsAreTheEnginesExceptTheProjectsOwnVoiceTag) {
  // Every tag the collector reads must be an engine tag in the catalogue, except voice, which must
  // be absent or marked as not the engine's.
  for (std::string_view name : kScriptTagNames) {
    const engine::TagInfo* info = engine::FindTagInfo(name);
    if (name == "voice") {
      EXPECT_TRUE(info == nullptr || !info->engine) << name;
    } else {
      ASSERT_NE(info, nullptr) << name;
      EXPECT_TRUE(info->engine) << name;
    }
    EXPECT_NE(ScriptTagOf(name), ScriptTag::Other) << name;
  }
  // Names of the same length or first letter are other tags (names are case-sensitive).
  for (std::string_view other : {"P", "pp", "r", "htm", "vocal", "mask_", "playbg", "vostep", "iscripx", "endhtmx",
                                 "vostarT", "voconfix", "endmacrO", "chara_neW", "chara_ptexT", "chara_show"}) {
    EXPECT_EQ(ScriptTagOf(other), ScriptTag::Other) << other;
  }
  // The voice tags of the table that act on voice files are read; speak_on/off read text aloud.
  for (const engine::TagInfo& info : engine::AllTagInfos()) {
    // Catalogue voice tags whose names start with "vo" must each be recognised. This keeps the
    // collector's list in step with the catalogue.
    if (info.category == "ボイス" && info.name.starts_with("vo")) {
      EXPECT_NE(ScriptTagOf(info.name), ScriptTag::Other) << info.name;
    }
  }
}

}  // namespace
}  // namespace orvane::script
