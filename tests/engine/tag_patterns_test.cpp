// The hand-written matchers against the regular expressions that define them, on generated
// and random inputs.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/tag_patterns.h"

namespace orvane::engine {
namespace {

const std::regex& TagRegex() {
  static const std::regex rx(R"(\[([^\[\]]+)\])", std::regex::ECMAScript);
  return rx;
}
const std::regex& AttributeRegex() {
  static const std::regex rx(R"re(([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s\]]+)))re",
                             std::regex::ECMAScript);
  return rx;
}
const std::regex& MacroRegex() {
  static const std::regex rx(R"re(\[\s*macro\b[^\]]*\bname\s*=\s*(?:"([^"]+)"|'([^']+)'|([^\s\]]+)))re",
                             std::regex::ECMAScript | std::regex::icase);
  return rx;
}
const std::regex& StorageRegex() {
  static const std::regex rx(R"re(storage\s*=\s*\"([^\"]*)\")re", std::regex::ECMAScript);
  return rx;
}

// Inputs made of the pieces the patterns care about, plus arbitrary bytes.
std::string RandomInput(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {
      "[",
      "]",
      "[",
      "]",
      "\"",
      "'",
      " ",
      "\t",
      "\r",
      "\n",
      "\v",
      "=",
      "=",
      "a",
      "Z",
      "_",
      "9",
      "x1",
      "macro",
      "MACRO",
      "Macro",
      "name",
      "NAME",
      "storage",
      "Storage",
      "jump",
      "f.list",
      ".",
      ",",
      "@",
      "&",
      "%",
      "*",
      "\xE3\x81\x82",
      "\xEF\xBC\xBB",
      "\xC3\xA9",
      "-",
      "/",
      "\\",
      "[macro name=",
      "name=\"",
      "storage=\"",
      "\x80",
      "\xFF",
      std::string(1, '\0'),
  };
  std::uniform_int_distribution<int> count(0, 14);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s;
  const int n = count(rng);
  for (int i = 0; i < n; ++i) {
    if (rng() % 10 == 0) {
      s.push_back(static_cast<char>(byte(rng)));
    } else {
      s += pieces[pick(rng)];
    }
  }
  return s;
}

std::string Show(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

constexpr int kCases = 40000;

using Spans = std::vector<std::pair<std::size_t, std::size_t>>;

Spans RegexTagMatches(const std::string& s, std::size_t from = 0) {
  Spans spans;
  for (auto it = std::sregex_iterator(s.begin() + static_cast<long>(from), s.end(), TagRegex());
       it != std::sregex_iterator(); ++it) {
    spans.emplace_back(from + static_cast<std::size_t>(it->position(0)), static_cast<std::size_t>(it->length(0)));
  }
  return spans;
}

// The tag rule with quotes, one byte at a time: from a "[", a quote runs to the same quote and
// brackets inside it belong to the value; a quote that stays open hands that "[" to the
// bracket-only pattern.
Spans QuotedTagMatches(const std::string& s) {
  Spans spans;
  std::size_t i = s.find('[');
  while (i != std::string::npos) {
    std::size_t j = i + 1;
    bool next = false;
    while (j < s.size() && !next) {
      const char c = s[j];
      if (c == '"' || c == '\'') {
        const std::size_t close = s.find(c, j + 1);
        if (close == std::string::npos) break;
        j = close + 1;
      } else if (c == '[') {
        i = j;
        next = true;
      } else if (c == ']') {
        if (j > i + 1) spans.emplace_back(i, j - i + 1);
        i = s.find('[', j + 1);
        next = true;
      } else {
        ++j;
      }
    }
    if (next) continue;
    if (j >= s.size()) break;
    // Open quote: the first match of the plain pattern that starts at i, if it starts there.
    const Spans plain = RegexTagMatches(s, i);
    if (!plain.empty() && plain.front().first == i) {
      spans.push_back(plain.front());
      i = s.find('[', plain.front().first + plain.front().second);
    } else {
      const std::size_t bracket = s.find_first_of("[]", i + 1);
      if (bracket == std::string::npos) break;
      i = s[bracket] == '[' ? bracket : s.find('[', bracket + 1);
    }
  }
  return spans;
}

TEST(TagPatternDifferential, TagMatchesEqualTheRuleWithQuotes) {
  std::mt19937 rng(11);
  int matched = 0;
  int quoted = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string s = RandomInput(rng);
    Spans actual;
    for (const TagMatch& m : FindTagMatches(s)) actual.emplace_back(m.position, m.length);
    const Spans expected = QuotedTagMatches(s);
    ASSERT_EQ(actual, expected) << Show(s);
    // Without quotes the rule is exactly the bracket pattern.
    if (s.find_first_of("\"'") == std::string::npos) {
      ASSERT_EQ(actual, RegexTagMatches(s)) << Show(s);
    } else {
      quoted += actual != RegexTagMatches(s) ? 1 : 0;
    }
    matched += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(matched, kCases / 50);   // the generator must reach the interesting cases
  EXPECT_GT(quoted, kCases / 2000);  // and the cases where quotes change the result
}

TEST(TagPatterns, QuotedValuesKeepTheirBrackets) {
  const auto spans = [](const std::string& s) {
    Spans out;
    for (const TagMatch& m : FindTagMatches(s)) out.emplace_back(m.position, m.length);
    return out;
  };
  EXPECT_EQ(spans("[pushlog text=\"[se:a]\"]"), (Spans{{0, 23}}));
  EXPECT_EQ(spans("[eval exp=\"f.a[f.i]=1\"][p]"), (Spans{{0, 23}, {23, 3}}));
  EXPECT_EQ(spans("[eval exp='f.a[0]' ]"), (Spans{{0, 20}}));
  // A quote left open falls back to brackets only.
  EXPECT_EQ(spans("[ptext text=\"a [r] b"), (Spans{{15, 3}}));
  EXPECT_EQ(spans("[a[0]]"), (Spans{{2, 3}}));
}

TEST(TagPatternDifferential, AttributeMatchesEqualTheRegex) {
  std::mt19937 rng(12);
  int matched = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string s = RandomInput(rng);
    std::vector<std::string> expected;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), AttributeRegex()); it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      const int group = m[2].matched ? 2 : m[3].matched ? 3 : 4;
      expected.push_back(std::to_string(m.position(0)) + "/" + std::to_string(m.length(0)) + "/" + m[1].str() + "/" +
                         std::to_string(group) + "/" + m[group].str());
    }
    std::vector<std::string> actual;
    for (const AttributeMatch& m : FindAttributeMatches(s)) {
      actual.push_back(std::to_string(m.position) + "/" + std::to_string(m.length) + "/" + m.name + "/" +
                       std::to_string(m.valueGroup) + "/" + m.value);
    }
    ASSERT_EQ(actual, expected) << Show(s);
    matched += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(matched, kCases / 20);
}

TEST(TagPatternDifferential, MacroDefinitionEqualsTheRegex) {
  std::mt19937 rng(13);
  int matched = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string s = RandomInput(rng);
    std::smatch m;
    std::string expected = "none";
    if (std::regex_search(s, m, MacroRegex())) {
      const int group = m[1].matched ? 1 : m[2].matched ? 2 : 3;
      expected = std::to_string(m.position(0)) + "/" + std::to_string(m.length(0)) + "/" + std::to_string(group) + "/" +
                 m[group].str();
    }
    std::string actual = "none";
    if (const auto found = FindMacroDefinition(s)) {
      actual = std::to_string(found->position) + "/" + std::to_string(found->length) + "/" +
               std::to_string(found->group) + "/" + found->name;
    }
    ASSERT_EQ(actual, expected) << Show(s);
    matched += expected == "none" ? 0 : 1;
  }
  EXPECT_GT(matched, kCases / 50);
}

TEST(TagPatternDifferential, StorageValueEqualsTheRegex) {
  std::mt19937 rng(14);
  int matched = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string s = RandomInput(rng);
    std::smatch m;
    const std::optional<std::string> expected =
        std::regex_search(s, m, StorageRegex()) ? std::optional<std::string>(m[1].str()) : std::nullopt;
    const std::optional<std::string> actual = FindDoubleQuotedStorage(s);
    ASSERT_EQ(actual, expected) << Show(s);
    matched += expected ? 1 : 0;
  }
  EXPECT_GT(matched, kCases / 50);
}

TEST(TagPatterns, ExtractsNamesAndValuesInEveryQuoting) {
  struct Case {
    std::string inner;
    std::map<std::string, std::string> expected;
  };
  const std::vector<Case> cases = {
      {"Jump Storage=A.ks", {{"storage", "A.ks"}}},
      {"jump storage=\"A.ks\"", {{"storage", "A.ks"}}},
      {"jump storage='A.ks'", {{"storage", "A.ks"}}},
      {"a x=1 x=2", {{"x", "2"}}},
      {"bg storage=\"\"", {{"storage", ""}}},
      {"bg storage = \"a b.png\" time=100", {{"storage", "a b.png"}, {"time", "100"}}},
      {"p", {}},
      {"macro name=", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseParams(c.inner).toMap(), c.expected) << c.inner;
}

TEST(TagPatterns, HandlesMegabyteLinesWithoutDeepRecursion) {
  const std::string longName(4 << 20, 'a');
  EXPECT_TRUE(FindAttributeMatches(longName).empty());
  const std::string brackets(2 << 20, '[');
  EXPECT_TRUE(FindTagMatches(brackets).empty());
  std::string macros;
  for (int i = 0; i < 100000; ++i) macros += "[macro x name ";
  EXPECT_FALSE(FindMacroDefinition(macros).has_value());
  EXPECT_EQ(FindMacroDefinition(macros + "name=a]")->name, "a");
}

}  // namespace
}  // namespace orvane::engine
