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
      {"empty", "", 0},
      {"CR LF counts as the one break it is", "a\r\nb", 3},
  };
  for (const CountCase& c : cases) EXPECT_EQ(CountShownCharacters(c.text), c.characters) << c.what;
}

TEST(ShownText, TrimsAsTheEngineTrimsALine) {
  EXPECT_EQ(TrimAsEngine("  \t「あ」 \r"), "「あ」");
  EXPECT_EQ(TrimAsEngine("\u3000\u3000字下げ\u3000"), "字下げ");
  EXPECT_EQ(TrimAsEngine("\u00A0a\uFEFF"), "a");
  EXPECT_EQ(TrimAsEngine("\u3000"), "");
  // A multi-byte character that only ends like a blank is kept.
  EXPECT_EQ(TrimAsEngine("あ"), "あ");
}

TEST(ShownText, ABackslashShowsTheNextCharacterAsItIs) {
  std::string out;
  AppendShownText(out, "\\[注\\]と\\\\");
  EXPECT_EQ(out, "[注]と\\");
  out.clear();
  AppendShownText(out, "末尾\\");
  EXPECT_EQ(out, "末尾");
}

}  // namespace
}  // namespace orvane::script
