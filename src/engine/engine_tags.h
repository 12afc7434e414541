#pragma once
// The tag names the TyranoScript engine registers itself, beside the scanner's own vocabulary.
#include <string_view>
#include <unordered_set>

namespace orvane::engine {

const std::unordered_set<std::string_view>& EngineTagNames();

}  // namespace orvane::engine
