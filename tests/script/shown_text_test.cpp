// What a player sees of a text and how many characters it counts.
#include <gtest/gtest.h>

#include <string>

#include "script/shown_text.h"

namespace orvane::script {
namespace {

struct CountCase {
  const char* what;
  std::string text;
  int characters;
};

TEST(ShownText, CountsEachCharacterAPlayerSeesOnce) {
  // Characters that join to the one before count as one: combining marks, ZWJ sequences, a
  // regional-indicator pair, variation selectors, a keycap, a tone mark and a trailing jamo. CR LF
  // also counts as one.
  const CountCase cases[] = {
      {"half-width letters and signs", "Hello, world!", 13},
      {"full-width letters and signs", "ＡＢＣ！？", 5},
      {"kana and kanji", "今日は晴れ", 5},
      {"half-width katakana", "ｶﾀｶﾅ", 4},
      {"half-width katakana with its sound mark", "ｶﾞ", 1},
      {"kana with a combining sound mark", "か\u3099", 1},
      {"a letter with a combining accent", "e\u0301", 1},
      {"an emoji family joined by ZWJ", "\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},
      {"a flag of two regional indicators", "\U0001F1EF\U0001F1F5", 1},
      {"a kanji with a variation selector", "葛\U000E0100", 1},
      {"blanks inside the line", "あ　い い", 5},
      {"ellipses and dashes", "……――", 4},
      {"a digit with the combining keycap", "1\u20E3", 1},
      {"two pictographs joined by ZWJ", "\u203C\u200D\u203C", 1},
      {"a full-width letter with a variation selector", "Ａ\uFE0F", 1},
      {"an ideographic tone mark", "漢\u302A字", 2},
      {"Hangul syllables and a trailing jamo", "한글\u11A8", 2},
      {"empty", "", 0},
      {"CR LF counts as the one break it is", "a\r\nb", 3},
  };
  for (const CountCase& c : cases) EXPECT_EQ(CountShownCharacters(c.text), c.characters) << c.what;
}

TEST(ShownText, TrimsAsTheEngineTrimsALine) {
  // Trimming removes ASCII blanks, tabs and CR, the ideographic space, no-break space and U+FEFF
  // from both ends.
  EXPECT_EQ(TrimAsEngine("  \t「あ」 \r"), "「あ」");
  EXPECT_EQ(TrimAsEngine("\u3000\u3000字下げ\u3000"), "字下げ");
  EXPECT_EQ(TrimAsEngine("\u00A0a\uFEFF"), "a");
  EXPECT_EQ(TrimAsEngine("\u3000"), "");
  // A multi-byte character that only ends like a blank is kept.
  EXPECT_EQ(TrimAsEngine("あ"), "あ");
}

TEST(ShownText, ABackslashShowsTheNextCharacterAsItIs) {
  std::string out;
  // A backslash is dropped and the next character is kept as it is, so a doubled backslash leaves
  // one.
  AppendShownText(out, "\\[注\\]と\\\\");
  EXPECT_EQ(out, "[注]と\\");
  out.clear();
  AppendShownText(out, "末尾\\");
  // A trailing backslash with nothing after it shows nothing.
  EXPECT_EQ(out, "末尾");
}

}  // namespace
}  // namespace orvane::script
