#pragma once
// The built-in tag vocabulary and the attributes some tags cannot do without.
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvane::engine {

// Exact byte comparison against the 266 built-in names (already lower-case).
bool IsBuiltInTag(std::string_view tagName);
std::size_t BuiltInTagCount();
// Every built-in name, in no particular order.
const std::unordered_set<std::string_view>& BuiltInTagNames();

// The attributes that `tagName` must carry with a non-empty value; empty for other tags.
const std::vector<std::string_view>& RequiredParams(std::string_view tagName);

}  // namespace orvane::engine
