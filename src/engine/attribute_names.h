#pragma once
// The attribute names a tag's text carries, where they stand, read as the engine's parser cuts
// a tag: the name first, then blank-separated attributes, a value after "=" quoted with '"',
// "'" or "`" (a backslash escapes) or running to the next blank.
#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace orvane::engine {

struct WrittenAttribute {
  std::string_view name;   // as written
  std::size_t offset = 0;  // of the name within the tag's inner text
  // The value without its quotes, and where it starts within the inner text; empty (at the
  // name's end) for an attribute written without "=", such as the bare "*" of macro bodies.
  std::string_view value;
  std::size_t valueOffset = 0;
  bool hasValue = false;
};

// Calls `visit(WrittenAttribute)` for each attribute of `inner`, the tag without its brackets
// ("bg storage=a.jpg time=500"), in order; nothing is allocated, as every tag of a scan that
// collects advice passes through here.
template <typename Visit>
void ForEachWrittenAttribute(std::string_view inner, Visit&& visit) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t at = 0;
  const std::size_t n = inner.size();
  while (at < n && blank(inner[at])) ++at;
  while (at < n && !blank(inner[at])) ++at;  // the tag's name
  while (true) {
    while (at < n && blank(inner[at])) ++at;
    if (at >= n) break;
    const std::size_t start = at;
    while (at < n && !blank(inner[at]) && inner[at] != '=') ++at;
    const std::string_view name = inner.substr(start, at - start);
    std::size_t look = at;
    while (look < n && blank(inner[look])) ++look;
    WrittenAttribute written{name, start, {}, at, false};
    if (look < n && inner[look] == '=') {
      at = look + 1;
      while (at < n && blank(inner[at])) ++at;
      written.hasValue = true;
      if (at < n && (inner[at] == '"' || inner[at] == '\'' || inner[at] == '`')) {
        const char quote = inner[at++];
        written.valueOffset = at;
        while (at < n && inner[at] != quote) at += inner[at] == '\\' ? 2 : 1;
        written.value = inner.substr(written.valueOffset, std::min(at, n) - written.valueOffset);
        if (at < n) ++at;
      } else {
        written.valueOffset = at;
        while (at < n && !blank(inner[at])) ++at;
        written.value = inner.substr(written.valueOffset, at - written.valueOffset);
      }
    }
    if (!name.empty()) visit(written);  // a stray "=" names nothing
  }
}

// The same, collected.
std::vector<WrittenAttribute> WrittenAttributes(std::string_view inner);

}  // namespace orvane::engine
