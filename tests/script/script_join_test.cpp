// The project step: one speaker whichever name the scenario used, the voices of each line, and
// the per-speaker totals across files.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_join.h"

namespace orvane::script {
namespace {

using Rows = std::vector<std::string>;
using Files = std::map<std::string, std::string>;  // below the root -> text

// std::map iterates by path, so files reach JoinScript in lexicographic order of their paths.
Script Join(const Files& files) {
  std::vector<FileScript> scripts;
  for (const auto& [file, text] : files) scripts.push_back(ReadTextScript(text, file));
  return JoinScript(std::move(scripts));
}

// "file:line speaker voices..." per line.
Rows Lines(const Script& script) {
  Rows rows;
  for (const ScriptFile& file : script.files) {
    for (const ScriptLine& l : file.lines) {
      std::string row = file.name + ":" + std::to_string(l.line) + " " + script.speakers[l.speaker].name;
      // Voices are strings in file.voices, and the line owns the range starting at firstSound of
      // length soundCount.
      for (std::uint32_t i = l.firstSound; i < l.firstSound + l.soundCount; ++i) row += " " + file.voices[i];
      rows.push_back(row);
    }
  }
  return rows;
}

// "name(character) lines/characters/files/voices/without" per speaker, in the table's order.
Rows Speakers(const Script& script) {
  Rows rows;
  for (const Speaker& s : script.speakers) {
    // Row fields are lines/characters/files/voices/lines without a voice.
    rows.push_back(s.name + "(" + s.character + ") " + std::to_string(s.lines) + "/" + std::to_string(s.characters) +
                   "/" + std::to_string(s.files) + "/" + std::to_string(s.voices) + "/" +
                   std::to_string(s.linesWithoutVoice));
  }
  return rows;
}

TEST(ScriptJoin, ACharacterIsOneSpeakerByItsNameOrItsJname) {
  // #akane and #あかね both name the character akane, so they become one speaker shown by the jname.
  // yui has no jname and keeps its name. ？？？ names no character, so its character field is empty.
  const Script script = Join({
      {"scenario/first.ks", "[chara_new name=akane storage=a.png jname=あかね]\n[chara_new name=yui storage=y.png]"},
      {"scenario/ch1.ks", "#akane\n「一」[p]\n#あかね\n「二二」[p]\n#yui\n「三」[p]\n#？？？\n「四」[p]"},
      {"scenario/ch2.ks", "[chara_ptext name=あかね]「五」[p]"},
  });
  // あかね: 「一」3 + 「二二」4 + 「五」3 = 10 over 2 files. The total of 16 adds yui's 3 and ？？？'s 3.
  EXPECT_EQ(Speakers(script), (Rows{"あかね(akane) 3/10/2/0/3", "yui(yui) 1/3/1/0/1", "？？？() 1/3/1/0/1"}));
  EXPECT_EQ(script.characters, 16);
}

TEST(ScriptJoin, SpeakersWithMoreCharactersComeFirst) {
  const Script script = Join({{"scenario/a.ks", "#b\n「短い」\n#a\n「とても長い台詞」\n#c\n「短い」"}});
  // Speaker order follows the character counts, with a at 9 first, while Lines below keeps the
  // lines in file order.
  EXPECT_EQ(Speakers(script), (Rows{"a() 1/9/1/0/1", "b() 1/4/1/0/1", "c() 1/4/1/0/1"}));
  EXPECT_EQ(Lines(script), (Rows{"scenario/a.ks:2 b", "scenario/a.ks:4 a", "scenario/a.ks:6 c"}));
}

TEST(ScriptJoin, VoicesAreThoseOnAVoiceBufferOrFromAVoiceFolderOrAVoiceTag) {
  const struct {
    const char* rule;
    Files files;
    Rows lines;
  } cases[] = {
      {"a voice folder, on any buffer",
       {{"scenario/a.ks", "[playse storage=\"voice/mio/1.ogg\" buf=1]\n#mio\n「あ」[p]"}},
       {"scenario/a.ks:3 mio voice/mio/1.ogg"}},
      {"a sound effect on the same buffer without [voconfig]",
       {{"scenario/a.ks", "[playse storage=\"door.ogg\" buf=1]\n#mio\n「あ」[p]"}},
       {"scenario/a.ks:3 mio"}},
      {"a buffer [voconfig] marks, in another file",
       {{"scenario/first.ks", "[voconfig sebuf=1]"},
        {"scenario/a.ks", "[playse storage=\"m001.ogg\" buf=1]\n#mio\n「あ」"}},
       {"scenario/a.ks:3 mio m001.ogg"}},
      {"the default buffer of [playse] when [voconfig] marks it",
       {{"scenario/a.ks", "[voconfig sebuf=0]\n#mio\n[playse storage=m.ogg]「あ」"}},
       {"scenario/a.ks:3 mio m.ogg"}},
      {"a [voice] tag", {{"scenario/a.ks", "#mio\n[voice storage=m2.ogg]「あ」"}}, {"scenario/a.ks:2 mio m2.ogg"}},
      {"a folder that only starts with voice",
       {{"scenario/a.ks", "#mio\n[playse storage=voiceover.ogg]「あ」"}},
       {"scenario/a.ks:2 mio"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(Join(c.files)), c.lines) << c.rule;
}

TEST(ScriptJoin, AutomaticVoicesCountThroughTheFilesInTheScriptsOrder) {
  const Script script = Join({
      {"scenario/first.ks",
       "[chara_new name=akane storage=a.png jname=あかね]\n"
       "[voconfig sebuf=2 name=akane vostorage=\"akane/{number}_{number}.ogg\" number=1]\n[vostart]"},
      {"scenario/ch2.ks", "#akane\n「三」[p]"},
      {"scenario/ch1.ks", "#あかね\n「一」[p]\n#akane\n[p]\n#akane\n「二」[l]\n「二の続き」[p]\n#ren\n「他」"},
      {"scenario/ch3.ks", "[vostop]\n#akane\n「なし」"},
  });
  EXPECT_EQ(Lines(script), (Rows{"scenario/ch1.ks:2 あかね akane/1_1.ogg", "scenario/ch1.ks:6 あかね akane/3_3.ogg",
                                 "scenario/ch1.ks:7 あかね", "scenario/ch1.ks:9 ren",
                                 "scenario/ch2.ks:2 あかね akane/4_4.ogg", "scenario/ch3.ks:3 あかね"}));
  EXPECT_EQ(Speakers(script)[0], "あかね(akane) 5/19/3/3/2");
}

TEST(ScriptJoin, WithoutVostartNoAutomaticVoicePlays) {
  // [voconfig] alone does not start automatic voices.
  const Script script = Join({{"scenario/a.ks", "[voconfig name=mio vostorage=m{number}.ogg]\n#mio\n「あ」"}});
  EXPECT_EQ(Lines(script), Rows{"scenario/a.ks:3 mio"});
}

TEST(ScriptJoin, TheScriptsOrderPutsScenariosOwnFilesFirst) {
  // Files directly in scenario come before those in its subfolders, scenario files come before
  // others, and within a folder the order is by name.
  EXPECT_TRUE(ComesBefore("scenario/z.ks", "scenario/a/b.ks"));
  EXPECT_TRUE(ComesBefore("scenario/a.ks", "scenario/b.ks"));
  EXPECT_TRUE(ComesBefore("scenario/x/a.ks", "others/plugin/p/init.ks"));
  EXPECT_FALSE(ComesBefore("scenario/b.ks", "scenario/a.ks"));
}

}  // namespace
}  // namespace orvane::script
