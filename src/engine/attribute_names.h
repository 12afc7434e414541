#pragma once
// The attribute names a tag's text carries, where they stand, read as the engine's parser cuts
// a tag: the name first, then blank-separated attributes, a value after "=" quoted with '"',
// "'" or "`" (a backslash escapes) or running to the next blank.
#include <cstddef>
#include <string_view>
#include <vector>

namespace orvane::engine {

struct WrittenAttribute {
  std::string_view name;   // as written
  std::size_t offset = 0;  // of the name within the tag's inner text
};

// `inner` is the tag without its brackets ("bg storage=a.jpg time=500").
std::vector<WrittenAttribute> WrittenAttributes(std::string_view inner);

}  // namespace orvane::engine
