#pragma once
// Byte-oriented matchers for the scanner's fixed patterns. Each gives exactly the matches of
// its regular expression (ECMAScript grammar, bytes, "C" locale), written out by hand because
// a backtracking library engine recurses per character and cannot take megabyte lines:
//   tag         \[([^\[\]]+)\]   (quoted values may hold brackets; see FindTagMatches)
//   attribute   ([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s\]]+))
//   macro       \[\s*macro\b[^\]]*\bname\s*=\s*(?:"([^"]+)"|'([^']+)'|([^\s\]]+))   (case-insensitive)
//   storage     storage\s*=\s*"([^"]*)"
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::engine {

struct TagMatch {
  std::size_t position = 0;  // byte offset of "["
  std::size_t length = 0;    // bytes through "]"
};

// Every non-overlapping tag match, left to right.
std::vector<TagMatch> FindTagMatches(std::string_view line);
void FindTagMatches(std::string_view line, std::vector<TagMatch>& matches);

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
