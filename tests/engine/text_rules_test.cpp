// The small text rules: tag names, dynamic values, script brackets, array access, case mapping
// and scenario-name and label normalisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

TEST(TextRules, TagNameIsTheFirstWordInAsciiLowerCase) {
    EXPECT_EQ(getTagNameV4("Jump target=*a"), "jump");
    EXPECT_EQ(getTagNameV4("JUMP"), "jump");
    EXPECT_EQ(getTagNameV4(" jump"), "");
    EXPECT_EQ(getTagNameV4("注意"), "注意");
    EXPECT_EQ(getTagNameV4("ÄB\tx"), "Äb");
}

TEST(TextRules, DynamicValues) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"&f.bg", true},  {"  f.name", true}, {"%storage", true}, {"a+b", true},     {"F.X", true},
        {"tg.x", true},   {"mp.a", true},     {"sf.a", true},     {"tf.a", true},    {"bgfile.png", false},
        {"f", false},     {"", false},        {"   ", false},     {"rock&roll.ogg", true},
    };
    for (const auto& [value, dynamic] : cases) EXPECT_EQ(looksDynamicValue(value), dynamic) << "[" << value << "]";
}

TEST(TextRules, ScriptBracketTexts) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"0", true},     {" 'a' ", true}, {"\"a\"", true}, {"a','b", true}, {"a\",b", true}, {"i", true},
        {"l", false},    {"p", false},    {"r", false},    {"s", false},    {"jump", false}, {"", true},
        {" \t", true},   {"x y", false},
    };
    for (const auto& [inner, js] : cases) EXPECT_EQ(looksLikeJsBracketExpressionV6(inner), js) << "[" << inner << "]";
}

TEST(TextRules, ArrayAccess) {
    struct Case {
        std::string line;
        std::string tag;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"f.list[idx]=1", "[idx]", true},
        {"[idx]=1", "[idx]", false},       // starts the line
        {"x=f.list[idx]", "[idx]", false},  // ends the line
        {"a[jump]b", "[jump]", false},     // a built-in tag is never an index
        {"a [idx] b", "[idx]", false},
        {"a][idx] b", "[idx]", true},
        {"a [idx][b", "[idx]", true},
        {"a_[idx] ", "[idx]", true},
    };
    for (const Case& c : cases) {
        const std::size_t start = c.line.find(c.tag);
        const std::string name = getTagNameV4(c.tag.substr(1, c.tag.size() - 2));
        EXPECT_EQ(isArrayAccess(c.line, start, start + c.tag.size() - 1, name), c.expected) << c.line;
    }
}

TEST(TextRules, LowerCaseMapsEveryScriptNotOnlyAscii) {
    EXPECT_EQ(lowerWideV5("ABC.OGG"), "abc.ogg");
    EXPECT_EQ(lowerWideV5("ÄÖÜ"), "äöü");
    EXPECT_EQ(lowerWideV5("ΣΑΣ"), "σασ");
    EXPECT_EQ(lowerWideV5("ＡＢＣ"), "ａｂｃ");
    EXPECT_EQ(lowerWideV5("教室03.JPG"), "教室03.jpg");
    EXPECT_EQ(lowerWideV5("\xE2\x84\xAA"), "k");  // KELVIN SIGN
}

TEST(TextRules, Utf8Validation) {
    EXPECT_TRUE(IsValidUtf8("abc あ 😀"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\x82\xA0"));          // Shift-JIS
    const Utf8Prefix cut = ValidUtf8Prefix("ab\xE3\x81");
    EXPECT_EQ(cut.validLength, 2u);
    EXPECT_TRUE(cut.truncated);
}

TEST(TextRules, ScenarioNamesAndLabels) {
    EXPECT_EQ(normalizeScenarioNameV9("scenario/b.ks"), "b.ks");
    EXPECT_EQ(normalizeScenarioNameV9("Scenario\\b.ks"), "b.ks");
    EXPECT_EQ(normalizeScenarioNameV9("SCENARIO/Sub/B.ks"), "Sub/B.ks");
    EXPECT_EQ(normalizeScenarioNameV9("scenario"), "scenario");
    EXPECT_EQ(normalizeScenarioNameV9("data/scenario/b.ks"), "data/scenario/b.ks");
    EXPECT_EQ(normalizeLabelV9("**Sub "), "sub");
    EXPECT_EQ(normalizeLabelV9(" *a"), "a");
    EXPECT_EQ(normalizeLabelV9("*Start|開始"), "start");
    EXPECT_EQ(normalizeLabelV9("*"), "");
}

}  // namespace
}  // namespace orvane::engine
