#include "engine/attribute_names.h"

namespace orvane::engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<WrittenAttribute> WrittenAttributes(std::string_view inner) {
  std::vector<WrittenAttribute> out;
  std::size_t at = 0;
  const std::size_t n = inner.size();
  while (at < n && IsBlank(inner[at])) ++at;
  while (at < n && !IsBlank(inner[at])) ++at;  // the tag's name
  while (true) {
    while (at < n && IsBlank(inner[at])) ++at;
    if (at >= n) break;
    const std::size_t start = at;
    while (at < n && !IsBlank(inner[at]) && inner[at] != '=') ++at;
    const std::string_view name = inner.substr(start, at - start);
    std::size_t look = at;
    while (look < n && IsBlank(inner[look])) ++look;
    if (look < n && inner[look] == '=') {
      at = look + 1;
      while (at < n && IsBlank(inner[at])) ++at;
      if (at < n && (inner[at] == '"' || inner[at] == '\'' || inner[at] == '`')) {
        const char quote = inner[at++];
        while (at < n && inner[at] != quote) at += inner[at] == '\\' ? 2 : 1;
        if (at < n) ++at;
      } else {
        while (at < n && !IsBlank(inner[at])) ++at;
      }
    }
    if (!name.empty()) out.push_back({name, start});  // a stray "=" names nothing
  }
  return out;
}

}  // namespace orvane::engine
