#pragma once
// The tags of a scenario line as the engine cuts them, with where their names and attribute
// values stand on the author's line: what navigation, hover and completion point into.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::engine::features {

struct LineAttribute {
  std::string name;     // lower-cased
  std::string written;  // as written (the engine's own names are case-sensitive)
  std::string value;
  std::size_t nameStart = 0;  // byte offsets on the line, end exclusive
  std::size_t nameEnd = 0;
  std::size_t valueStart = 0;
  std::size_t valueEnd = 0;
};

struct LineTag {
  std::string name;       // lower-cased
  std::size_t start = 0;  // the tag, from "[" (or "@")
  std::size_t end = 0;
  std::size_t nameStart = 0;
  std::size_t nameEnd = 0;
  std::vector<LineAttribute> attributes;

  const LineAttribute* attribute(std::string_view name) const;
};

// The tags of one line read on its own (a block comment begun above is not known).
std::vector<LineTag> TagsOnLine(std::string_view line);

// Every tag of a file's text, in reading order, with its 0-based line number and the line.
void ForEachTag(std::string_view text,
                const std::function<void(int line, std::string_view lineText, const LineTag& tag)>& visit);

}  // namespace orvane::engine::features
