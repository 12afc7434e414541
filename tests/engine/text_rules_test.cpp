// The small text rules: tag names, dynamic values, script brackets, array access, case mapping
// and scenario-name and label normalisation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

TEST(TextRules, TagNameIsTheFirstWordInAsciiLowerCase) {
  // Only ASCII letters are lowered, so Ä stays while B becomes b. A tab or space ends the word,
  // and a leading space leaves an empty name.
  EXPECT_EQ(getTagName("Jump target=*a"), "jump");
  EXPECT_EQ(getTagName("JUMP"), "jump");
  EXPECT_EQ(getTagName(" jump"), "");
  EXPECT_EQ(getTagName("注意"), "注意");
  EXPECT_EQ(getTagName("ÄB\tx"), "Äb");
}

TEST(TextRules, DynamicValues) {
  // Leading "&" or "%", an operator such as "+", and the scope prefixes f., tf., sf., mp. and tg.
  // count as dynamic in either case, even after leading spaces. An "&" inside a file name counts
  // too. A bare f, a plain file name and blank text do not.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"&f.bg", true}, {"  f.name", true}, {"%storage", true}, {"a+b", true},           {"F.X", true},
      {"tg.x", true},  {"mp.a", true},     {"sf.a", true},     {"tf.a", true},          {"bgfile.png", false},
      {"f", false},    {"", false},        {"   ", false},     {"rock&roll.ogg", true},
  };
  for (const auto& [value, dynamic] : cases) EXPECT_EQ(looksDynamicValue(value), dynamic) << "[" << value << "]";
}

TEST(TextRules, ScriptBracketTexts) {
  // Numbers, comma lists, tag-like words such as l, p, r, s, jump and 3d_init, and "x y" are not
  // script. Quotes, the single letter i, and empty or blank text are.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"0", false},    {"7", false},    {"1, 2", false}, {"3d_init", false}, {" 'a' ", true}, {"\"a\"", true},
      {"a','b", true}, {"a\",b", true}, {"i", true},     {"l", false},       {"p", false},    {"r", false},
      {"s", false},    {"jump", false}, {"", true},      {" \t", true},      {"x y", false},
  };
  for (const auto& [inner, js] : cases) EXPECT_EQ(looksLikeJsBracketExpression(inner), js) << "[" << inner << "]";
}

TEST(TextRules, LowerCaseMapsEveryScriptNotOnlyAscii) {
  // Non-ASCII letters, Greek and fullwidth Latin are lowered too. KELVIN SIGN lowers to ASCII k,
  // while digits and CJK are left as they are.
  EXPECT_EQ(lowerWide("ABC.OGG"), "abc.ogg");
  EXPECT_EQ(lowerWide("ÄÖÜ"), "äöü");
  EXPECT_EQ(lowerWide("ΣΑΣ"), "σασ");
  EXPECT_EQ(lowerWide("ＡＢＣ"), "ａｂｃ");
  EXPECT_EQ(lowerWide("教室03.JPG"), "教室03.jpg");
  EXPECT_EQ(lowerWide("\xE2\x84\xAA"), "k");  // KELVIN SIGN
}

TEST(TextRules, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8("abc あ 😀"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\x82\xA0"));          // Shift-JIS
  // These are two ASCII bytes and then the first two of a three-byte sequence. The valid length
  // stops at 2, and truncated is set because a further byte could complete the character.
  const Utf8Prefix cut = ValidUtf8Prefix("ab\xE3\x81");
  EXPECT_EQ(cut.validLength, 2u);
  EXPECT_TRUE(cut.truncated);
}

// The validator's fast paths against a decoder written from the definition: code points by
// lead byte, shortest form, no surrogates, nothing above U+10FFFF.
Utf8Prefix ReferencePrefix(const std::string& bytes) {
  // This returns the length of the well-formed character at i, or 0. The lead byte gives 1 below
  // 0x80, 2 for 110xxxxx, 3 for 1110xxxx and 4 for 11110xxx. Continuation bytes and 0xF8 to 0xFF
  // give 0.
  auto wellFormedAt = [](const std::string& b, std::size_t i) -> int {
    const auto lead = static_cast<unsigned char>(b[i]);
    const int len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > b.size()) return 0;
    // 0x7F >> len keeps 5, 4 or 3 payload bits. For the overlong C0 AF: C0 & 0x1F = 0, then (0 <<
    // 6) | 0x2F = 0x2F, which is below the 2-byte minimum 0x80 and so rejected.
    std::uint32_t cp = len == 1 ? lead : lead & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(b[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The table is indexed by length and holds the smallest code point that needs that many bytes.
    const std::uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return len;
  };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const int len = wellFormedAt(bytes, i);
    if (len > 0) {
      i += static_cast<std::size_t>(len);
      continue;
    }
    // Cut off: some continuation of the remaining bytes would make them well-formed.
    for (const char fill : {'\x80', '\x90', '\xA0', '\xBF'}) {
      // Each fill is tried because the E0, ED, F0 and F4 leads accept only part of the
      // continuation range. The rest counts as cut off only when fewer than 4 bytes remain and
      // some padding makes a character longer than those bytes. For "ab\xE3\x81", at i = 2 padding
      // with 0x80 gives length 3 > 2, so the result is {2, true}.
      std::string completed = bytes.substr(i);
      while (completed.size() < 4 && wellFormedAt(completed, 0) == 0) completed.push_back(fill);
      if (bytes.size() - i < 4 && wellFormedAt(completed, 0) > static_cast<int>(bytes.size() - i)) return {i, true};
    }
    // No padding completes the bytes at i, so they are simply invalid and not truncated.
    return {i, false};
  }
  return {i, false};
}

TEST(TextRules, Utf8ValidationAgreesWithADecoderOnRandomText) {
  // Pieces that make every path likely: ASCII runs, kana and kanji, the narrow second bytes of
  // E0/ED/F0/F4, two- and four-byte characters, stray continuation and invalid lead bytes.
  const std::vector<std::string> pieces = {
      "a",
      "[p]\n",
      "abcdefgh",
      "\xE3\x81\x82",
      "\xE6\xBC\xA2",
      "\xE0\xA0\x80",
      "\xE0\x9F\xBF",
      "\xED\x9F\xBF",
      "\xED\xA0\x80",
      "\xC3\xA9",
      "\xC1\xBF",
      "\xF0\x9F\x98\x80",
      "\xF0\x8F\xBF\xBF",
      "\xF4\x8F\xBF\xBF",
      "\xF4\x90\x80\x80",
      "\x80",
      "\xBF",
      "\xFF",
      "\xE3",
      "\xE3\x81",
      "\xF0\x9F",
      "\xEF\xBB\xBF",
  };
  std::uint32_t seed = 12345;
  // A fixed linear congruential step gives the same piece sequence wherever the test runs, and the
  // shift keeps the upper 24 bits.
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // A text has 0 to 11 pieces, so empty text and pieces split across neighbours both occur.
    const int count = static_cast<int>(next() % 12);
    for (int k = 0; k < count; ++k) text += pieces[next() % pieces.size()];
    const Utf8Prefix expected = ReferencePrefix(text);
    const Utf8Prefix actual = ValidUtf8Prefix(text);
    // Both the valid length and the truncated flag must match the reference for every round.
    ASSERT_EQ(actual.validLength, expected.validLength) << ::testing::PrintToString(text);
    ASSERT_EQ(actual.truncated, expected.truncated) << ::testing::PrintToString(text);
  }
}

TEST(TextRules, ScenarioNamesAndLabels) {
  // A leading scenario folder is removed in any case and with either slash, and the rest keeps its
  // case. A bare "scenario", or one deeper in the path, stays as written.
  EXPECT_EQ(normalizeScenarioName("scenario/b.ks"), "b.ks");
  EXPECT_EQ(normalizeScenarioName("Scenario\\b.ks"), "b.ks");
  EXPECT_EQ(normalizeScenarioName("SCENARIO/Sub/B.ks"), "Sub/B.ks");
  EXPECT_EQ(normalizeScenarioName("scenario"), "scenario");
  EXPECT_EQ(normalizeScenarioName("data/scenario/b.ks"), "data/scenario/b.ks");
  // Labels lose leading stars and surrounding spaces, are lowered and are cut at "|". A lone star
  // gives empty text.
  EXPECT_EQ(normalizeLabel("**Sub "), "sub");
  EXPECT_EQ(normalizeLabel(" *a"), "a");
  EXPECT_EQ(normalizeLabel("*Start|開始"), "start");
  EXPECT_EQ(normalizeLabel("*"), "");
}

}  // namespace
}  // namespace orvane::engine
