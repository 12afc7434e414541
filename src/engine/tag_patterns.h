#pragma once
// Byte-oriented matchers for the scanner's fixed patterns. Each gives exactly the matches of
// its regular expression (ECMAScript grammar, bytes, "C" locale), written out by hand because
// a backtracking library engine recurses per character and cannot take megabyte lines:
//   tag         cut as the game's line reader cuts it; see FindTagMatches
//   attribute   ([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s\]]+))
//   macro       \[\s*macro\b[^\]]*\bname\s*=\s*(?:"([^"]+)"|'([^']+)'|([^\s\]]+))   (case-insensitive)
//   storage     storage\s*=\s*"([^"]*)"
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::engine {

// One tag as the game's line reader cuts it (see FindTagMatches).
struct TagMatch {
  std::size_t position = 0;     // byte offset of "["
  std::size_t length = 0;       // bytes of the tag text: through its closing "]", or for a tag
                                // the line ends inside, to the line's end without trailing blanks
  std::size_t innerLength = 0;  // bytes of the inner text, from position + 1
  bool closed = true;           // false: the line ended inside the tag
  bool unclosedQuote = false;   // a final "]" was dropped from the inner text inside a quote still open

  std::string_view text(std::string_view line) const { return line.substr(position, length); }
  std::string_view inner(std::string_view line) const { return line.substr(position + 1, innerLength); }
};

// Every tag of a working line, left to right, cut as the game reads a line. Outside a tag "\"
// makes the next character plain text and "[" opens a tag. Inside a tag '"', "'" and "`" open a
// quoted part that only the same character closes; outside quoted parts "[" goes one level
// deeper and "]" one level up, and the tag ends when the level is back to zero. A tag the line
// ends inside ends there; when its text ends with "]", that "]" is not part of the inner text.
// A tag with an empty inner text ("[]") is not a tag.
std::vector<TagMatch> FindTagMatches(std::string_view line);
void FindTagMatches(std::string_view line, std::vector<TagMatch>& matches);
// At most `limit` of them, from byte `from` (where an earlier call stopped: a tag never spans
// two calls). Returns where the next call goes on, or line.size() when the line has no more.
std::size_t FindTagMatches(std::string_view line, std::size_t from, std::size_t limit, std::vector<TagMatch>& matches);

// A tag's attributes: names lower-cased (ASCII), values as written; a later duplicate replaces
// the earlier value. Kept flat and reused from tag to tag, since a tag has only a few.
class Attributes {
 public:
  void clear() { count_ = 0; }
  void set(std::string_view name, std::string_view value);
  // The value of `name`, or null when the tag does not carry it.
  const std::string* find(std::string_view name) const;
  std::size_t size() const { return count_; }
  std::map<std::string, std::string> toMap() const;
  // Each name and value, in the order first set.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t i = 0; i < count_; ++i) visit(entries_[i].first, entries_[i].second);
  }
  void swap(Attributes& other) noexcept {
    entries_.swap(other.entries_);
    std::swap(count_, other.count_);
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::size_t count_ = 0;
};

struct AttributeMatch {
  std::size_t position = 0;
  std::size_t length = 0;
  std::string name;    // as written
  int valueGroup = 0;  // 2 double-quoted, 3 single-quoted, 4 unquoted
  std::string value;
};

// Every non-overlapping attribute match, left to right.
std::vector<AttributeMatch> FindAttributeMatches(std::string_view text);

void parseParams(std::string_view content, Attributes& attributes);
Attributes parseParams(std::string_view content);

// The attributes of a tag the line ended inside, read as the game reads a tag's text: a value
// opened by '"', "'" or "`" runs to the same character (an unclosed one to the end), any other
// value to the next blank; "\" escapes inside values; values are trimmed. Names lower-cased.
void parseEngineParams(std::string_view content, Attributes& attributes);

// The attributes of a cut tag: a tag closed by its own "]" is read by parseParams, one the
// line ended inside by parseEngineParams.
void ParseTagAttributes(std::string_view line, const TagMatch& match, Attributes& attributes);

// True when the tag's text holds a bare "*" attribute: the macro call's attributes are copied
// in at run time.
bool HasPassThroughMarker(std::string_view inner);

struct MacroNameMatch {
  std::size_t position = 0;
  std::size_t length = 0;
  int group = 0;     // 1, 2 or 3
  std::string name;  // as written
};

// The first macro-definition match of a line.
std::optional<MacroNameMatch> FindMacroDefinition(std::string_view line);

// Group 1 of the first storage match (a double-quoted value, possibly empty).
std::optional<std::string> FindDoubleQuotedStorage(std::string_view text);

bool IsRegexSpace(char c);

}  // namespace orvane::engine
