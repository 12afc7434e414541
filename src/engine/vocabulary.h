#pragma once
// The tag names the scan recognises as the engine's, and the attributes the report asks of a tag.
#include <string_view>
#include <vector>

namespace orvane::engine {

// Exact byte comparison: the engine's own tags, and the names the scan has always recognised
// beside them (tags of older engines and macros of sample games).
bool IsBuiltInTag(std::string_view tagName);
// Every such name, in the table's order.
std::vector<std::string_view> BuiltInTagNames();

// The attributes whose absence or empty value the report lists for `tagName`.
const std::vector<std::string_view>& RequiredParams(std::string_view tagName);

}  // namespace orvane::engine
