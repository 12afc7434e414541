/*
 * Reads the tag catalogue to tell which names count as built-in (the engine's own or vocabulary
 * tags) and which attributes the report requires per tag; the required-attribute table is built
 * once, on the first call.
 */
#include "engine/vocabulary.h"

#include <unordered_map>

#include "engine/tag_catalogue.h"

namespace orvane::engine {

bool IsBuiltInTag(std::string_view tagName) {
  const TagInfo* tag = FindTagInfo(tagName);
  return tag && (tag->engine || tag->vocabulary);
}

std::vector<std::string_view> BuiltInTagNames() {
  std::vector<std::string_view> names;
  for (const TagInfo& tag : AllTagInfos()) {
    if (tag.engine || tag.vocabulary) names.push_back(tag.name);
  }
  return names;
}

const std::vector<std::string_view>& RequiredParams(std::string_view tagName) {
  static const auto reported = [] {
    std::unordered_map<std::string_view, std::vector<std::string_view>> byTag;
    for (const TagInfo& tag : AllTagInfos()) {
      for (const TagAttribute& attribute : tag.attributes) {
        if (attribute.reported) byTag[tag.name].push_back(attribute.name);
      }
    }
    return byTag;
  }();
  // An unknown tag, or one with no reported attribute, gets this shared empty list, so callers can
  // always iterate the returned reference.
  static const std::vector<std::string_view> none;
  const auto it = reported.find(tagName);
  return it == reported.end() ? none : it->second;
}

}  // namespace orvane::engine
