#pragma once
// Tags that plugins register from JavaScript (files below others), in the forms the engine and
// published plugins use: direct assignment into the engine's tag tables, through a variable
// that holds one, or a loop that copies a local table of tags into them.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace orvane::engine {

// The tag names one JavaScript text registers, lower-cased.
std::unordered_set<std::string> JsRegisteredTags(std::string_view script);

// The same over every .js file below `othersDir` (folder links are not followed).
std::unordered_set<std::string> CollectJsRegisteredTags(const std::filesystem::path& othersDir);

// The same, each tag with the first file (in the walk's order) that registers it.
std::unordered_map<std::string, std::filesystem::path> JsRegisteredTagFiles(const std::filesystem::path& othersDir);

}  // namespace orvane::engine
