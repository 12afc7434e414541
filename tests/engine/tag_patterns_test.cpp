// The hand-written matchers against the rules that define them (regular expressions, the game's
// line reader), on generated and random inputs.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/tag_patterns.h"

namespace orvane::engine {
namespace {

// This is the reference for one attribute: an identifier name, optional spaces around "=", then a
// double-quoted, single-quoted or bare value, with the bare form stopping at whitespace or "]".
// Group 1 is the name and groups 2 to 4 hold the value by quoting. The static is built on first
// use and shared by every case.
const std::regex& AttributeRegex() {
  static const std::regex rx(R"re(([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s\]]+)))re",
                             std::regex::ECMAScript);
  return rx;
}
// This is the reference for a macro definition: "[", optional spaces, the whole word macro, any
// run without "]", then a whole-word name= with one of three value forms. Each value form needs at
// least one character. icase lets MACRO, Macro and NAME match as well.
const std::regex& MacroRegex() {
  static const std::regex rx(R"re(\[\s*macro\b[^\]]*\bname\s*=\s*(?:"([^"]+)"|'([^']+)'|([^\s\]]+)))re",
                             std::regex::ECMAScript | std::regex::icase);
  return rx;
}
// This reference takes only the double-quoted form and is case-sensitive, so Storage= or
// storage='x' never match. The captured text between the quotes may be empty.
const std::regex& StorageRegex() {
  static const std::regex rx(R"re(storage\s*=\s*\"([^\"]*)\")re", std::regex::ECMAScript);
  return rx;
}

// Inputs made of the pieces the patterns care about, plus arbitrary bytes.
std::string RandomInput(std::mt19937& rng) {
  // Brackets and "=" are listed twice, so they are drawn twice as often. The mixed-case words
  // exercise the icase macro pattern, and the ready-made prefixes make whole matches likely.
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
      "`",
      "\\[",
      "[macro name=",
      "name=\"",
      "storage=\"",
      "\x80",
      "\xFF",
      std::string(1, '\0'),
  };
  // An input has 0 to 14 pieces, so the empty string is among the inputs.
  std::uniform_int_distribution<int> count(0, 14);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string s;
  const int n = count(rng);
  for (int i = 0; i < n; ++i) {
    // About one draw in ten is a uniformly random byte instead of a piece, so bytes outside the
    // list, NUL and high bytes included, also appear.
    if (rng() % 10 == 0) {
      s.push_back(static_cast<char>(byte(rng)));
    } else {
      s += pieces[pick(rng)];
    }
  }
  return s;
}

// Printable ASCII is copied unchanged and every other byte becomes \xNN, for example "\n" becomes
// \x0A. Failure messages for inputs with NUL, control or high bytes thus stay readable.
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

// Each differential test draws this many inputs from its own fixed seed, so a failing input recurs
// on every run.
constexpr int kCases = 40000;

// The game's line reader, one byte at a time, written as plainly as possible: outside a tag
// "\" makes the next byte plain and "[" opens a tag; inside, quotes run to the same quote,
// brackets count levels, and the tag ends at level zero or at the line's end.
std::vector<TagMatch> EngineTagMatches(const std::string& s) {
  std::vector<TagMatch> out;
  std::size_t i = 0;
  while (i < s.size()) {
    // A backslash skips itself and the byte after it, so "\[" never opens a tag. A backslash as
    // the last byte moves i past the end, and the loop stops.
    if (s[i] == '\\') {
      i += 2;
      continue;
    }
    if (s[i] != '[') {
      ++i;
      continue;
    }
    // depth starts at 0 because j starts at i, so the opening "[" itself raises it to 1 on the
    // first pass.
    int depth = 0;
    char quote = 0;
    std::size_t j = i;
    for (; j < s.size(); ++j) {
      const char c = s[j];
      // Inside a quote every byte is plain until the same quote character comes back, so brackets
      // there change no level.
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'' || c == '`') {
        quote = c;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']' && --depth == 0) {
        break;
      }
    }
    // The tag closed: length spans both brackets and inner excludes them. "[]" gives j == i + 1
    // and so no match, but reading still resumes after it, as the "[] [l]" case shows.
    if (j < s.size()) {
      if (j > i + 1) out.push_back({i, j - i + 1, j - i - 1, true, false});
      i = j + 1;
      continue;
    }
    // The line ended inside the tag. Trailing regex-space bytes are trimmed, always keeping at
    // least the "[".
    std::string text = s.substr(i);
    while (text.size() > 1 && IsRegexSpace(text.back())) text.pop_back();
    // For "[playse storage=\"a.ogg]" the text is 23 bytes ending in "]", so inner is 23 - 1 - 1 =
    // 21, which is the text without its brackets. The "]" fell inside the open quote, so
    // unclosedQuote is set. A lone "[" gives inner 0 and no match.
    const bool dropped = text.size() > 1 && text.back() == ']';
    const std::size_t inner = text.size() - 1 - (dropped ? 1 : 0);
    if (inner > 0) out.push_back({i, text.size(), inner, false, dropped && quote != 0});
    // A tag the line ends inside runs to the line's end, so no later tag can follow it.
    break;
  }
  return out;
}

// Each match becomes "position+length/inner" plus " open" and " quote" flags, so one string
// comparison covers all five fields and a failure prints both lists. For example, "[p]" at 0 gives
// "0+3/1; ".
std::string Describe(const std::vector<TagMatch>& matches) {
  std::string out;
  for (const TagMatch& m : matches) {
    out += std::to_string(m.position) + "+" + std::to_string(m.length) + "/" + std::to_string(m.innerLength) +
           (m.closed ? "" : " open") + (m.unclosedQuote ? " quote" : "") + "; ";
  }
  return out;
}

// ASSERT stops at the first input where FindTagMatches and the byte-at-a-time reader disagree, and
// prints that input through Show.
TEST(TagPatternDifferential, TagMatchesEqualTheGamesLineReader) {
  std::mt19937 rng(11);
  int matched = 0;
  int unclosed = 0;
  int quoteLeftOpen = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string s = RandomInput(rng);
    const std::vector<TagMatch> actual = FindTagMatches(s);
    ASSERT_EQ(Describe(actual), Describe(EngineTagMatches(s))) << Show(s);
    matched += actual.empty() ? 0 : 1;
    for (const TagMatch& m : actual) {
      unclosed += m.closed ? 0 : 1;
      quoteLeftOpen += m.unclosedQuote ? 1 : 0;
    }
  }
  EXPECT_GT(matched, kCases / 50);  // the generator must reach the interesting cases
  // With 40000 inputs, at least 200 tags the line ends inside and at least 20 dropped "]" inside
  // an open quote must turn up.
  EXPECT_GT(unclosed, kCases / 200);
  EXPECT_GT(quoteLeftOpen, kCases / 2000);
}

TEST(TagPatterns, LinesReadAsTheGameReadsThem) {
  struct Case {
    std::string line;
    std::vector<std::string> tags;  // tag text, then " => " and the inner text when they differ
  };
  const std::vector<Case> cases = {
      {"[wait time=\"0\"][foo x=\"10\"]い[p]", {"[wait time=\"0\"]", "[foo x=\"10\"]", "[p]"}},
      {"[r食品「[ruby text=\"カ\"]蟹[ruby text=\"バ\"]張」！[p]",
       {"[r食品「[ruby text=\"カ\"]蟹[ruby text=\"バ\"]張」！[p] => r食品「[ruby text=\"カ\"]蟹[ruby "
        "text=\"バ\"]張」！[p"}},
      {"[playse storage=\"a.ogg]", {"[playse storage=\"a.ogg] => playse storage=\"a.ogg (quote)"}},
      {"[playse storage=\"a.ogg]  \t", {"[playse storage=\"a.ogg] => playse storage=\"a.ogg (quote)"}},
      {"[playse storage=\"a.ogg", {"[playse storage=\"a.ogg => playse storage=\"a.ogg"}},
      {"[a [b]", {"[a [b] => a [b"}},
      {"[pushlog text=\"[se:a]\"]", {"[pushlog text=\"[se:a]\"]"}},
      {"[eval exp=\"f.a[f.i]=1\"][p]", {"[eval exp=\"f.a[f.i]=1\"]", "[p]"}},
      {"[eval exp=`f.a[\"x\"]`][p]", {"[eval exp=`f.a[\"x\"]`]", "[p]"}},
      {"[if exp=f.a[0]]ok[p]", {"[if exp=f.a[0]]", "[p]"}},
      {"\\[not a tag] \\\\[r]", {"[r]"}},
      {"[] [l]", {"[l]"}},
      {"text]] [l]", {"[l]"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> tags;
    for (const TagMatch& m : FindTagMatches(c.line)) {
      std::string shown(m.text(c.line));
      // The inner text is shown when it is not the text minus its two brackets, or when the tag is
      // open. For "[a [b]" the level goes 1, 2, back to 1 and the line ends. The trailing "]" is
      // dropped, so the shown inner is "a [b", without " (quote)" because no quote was open.
      if (m.innerLength + 2 != m.length || !m.closed) shown += " => " + std::string(m.inner(c.line));
      if (m.unclosedQuote) shown += " (quote)";
      tags.push_back(shown);
    }
    EXPECT_EQ(tags, c.tags) << c.line;
  }
}

// Attributes come from the line's first match, and toMap gives the names in lower case, as
// "Target" becoming "target" shows.
TEST(TagPatterns, ATagTheLineEndsInsideIsReadAsTheGameReadsIt) {
  const auto read = [](const std::string& line) {
    Attributes attributes;
    ParseTagAttributes(line, FindTagMatches(line).at(0), attributes);
    return attributes.toMap();
  };
  using Map = std::map<std::string, std::string>;
  // The quote never closes, so the value runs up to the dropped "]" and comes out as a.ogg.
  EXPECT_EQ(read("[playse storage=\"a.ogg]"), (Map{{"storage", "a.ogg"}}));
  // Spaces around "=" are allowed. The open single quote runs to the line's end, and the trailing
  // spaces were trimmed from the match before the value was read.
  EXPECT_EQ(read("[jump Target = '*start  "), (Map{{"target", "*start"}}));
  // "\" escapes to the closing delimiter, which it then takes literally.
  EXPECT_EQ(read("[bg storage=bg\\room.jpg time=100"), (Map{{"storage", "bgroom.jpg time=100"}}));
  // A tag closed by its own "]" keeps the plain reading.
  EXPECT_EQ(read("[bg storage=\"a.png\" time=1]"), (Map{{"storage", "a.png"}, {"time", "1"}}));
}

// A "*" counts only as its own word after the tag name. An attribute value "*", a "*" inside
// quotes or a "*" that is the whole text does not count.
TEST(TagPatterns, BareStarPassesTheMacroCallsAttributesThrough) {
  EXPECT_TRUE(HasPassThroughMarker("playse *"));
  EXPECT_TRUE(HasPassThroughMarker("jump  *  target=*a"));
  EXPECT_FALSE(HasPassThroughMarker("jump target=*"));
  EXPECT_FALSE(HasPassThroughMarker("jump target = *"));
  EXPECT_FALSE(HasPassThroughMarker("ptext text=\" * \""));
  EXPECT_FALSE(HasPassThroughMarker("*"));
}

// Each match is written as position/length/name/group/value. FindAttributeMatches must therefore
// report the same quoting group as the regex, 2 for double, 3 for single and 4 for bare, as well
// as the same text.
TEST(TagPatternDifferential, AttributeMatchesEqualTheRegex) {
  std::mt19937 rng(12);
  int matched = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string s = RandomInput(rng);
    std::vector<std::string> expected;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), AttributeRegex()); it != std::sregex_iterator(); ++it) {
      const auto& m = *it;
      // When groups 2 and 3 did not take part, the match came from the bare form, group 4.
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
  // At least one input in twenty must contain an attribute, so the comparison is not made mostly
  // on empty lists.
  EXPECT_GT(matched, kCases / 20);
}

TEST(TagPatternDifferential, MacroDefinitionEqualsTheRegex) {
  std::mt19937 rng(13);
  int matched = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string s = RandomInput(rng);
    std::smatch m;
    std::string expected = "none";
    // regex_search gives only the leftmost match, so FindMacroDefinition is compared on its first
    // definition or on "none" for both.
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

// An empty quoted value must come back as an empty string, not as nullopt, wherever the regex
// captures an empty group 1.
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

// parseParams takes tag inner text. Names come out lower case and values lose their quotes. A
// later duplicate wins, so x=2 is kept. Empty quotes give an empty value. The tag name, having no
// "=", and a name= with nothing after it give no entry.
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

// The sizes run to megabytes: 4 MiB of letters with no "=", 2 MiB of "[", 200000 quoted brackets
// and 100000 macro openings without name=. A matcher that recursed per character would nest
// millions deep on these.
TEST(TagPatterns, HandlesMegabyteLinesWithoutDeepRecursion) {
  const std::string longName(4 << 20, 'a');
  EXPECT_TRUE(FindAttributeMatches(longName).empty());
  const std::string brackets(2 << 20, '[');
  const std::vector<TagMatch> deep = FindTagMatches(brackets);
  ASSERT_EQ(deep.size(), 1u);  // one tag that the line ends inside
  EXPECT_FALSE(deep[0].closed);
  std::string quotes = "[a";
  // Every "[" here sits inside x="[" quotes, so the level stays at 1 and the final "]" closes the
  // single tag over the whole string.
  for (int i = 0; i < 200000; ++i) quotes += " x=\"[\"";
  EXPECT_EQ(FindTagMatches(quotes + "]").at(0).length, quotes.size() + 1);
  std::string macros;
  for (int i = 0; i < 100000; ++i) macros += "[macro x name ";
  EXPECT_FALSE(FindMacroDefinition(macros).has_value());
  // With no "]" anywhere, the leftmost "[macro" reaches the appended whole-word name=a, so the
  // name found is a.
  EXPECT_EQ(FindMacroDefinition(macros + "name=a]")->name, "a");
}

}  // namespace
}  // namespace orvane::engine
