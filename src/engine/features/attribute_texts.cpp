/*
 * Builds the editor's texts for one attribute from its catalogue entry, and narrows catalogue
 * lookups to tags the engine defines. An absent default and an empty one read alike: the detail
 * leaves it out and the markdown says "なし".
 */
#include "engine/features/attribute_texts.h"

namespace orvane::engine::features {

namespace {

std::string_view DefaultOf(const TagAttribute& attribute) {
  return attribute.defaultValue ? *attribute.defaultValue : std::string_view();
}

}  // namespace

std::string AttributeDetail(const TagAttribute& attribute) {
  std::string detail = KindText(attribute);
  if (!DefaultOf(attribute).empty()) detail += "・既定値 " + std::string(DefaultOf(attribute));
  if (attribute.required) detail += "・必須";
  return detail;
}

std::string AttributeMarkdown(std::string_view tagName, const TagAttribute& attribute) {
  std::string text = "**" + std::string(attribute.name) + "**（[" + std::string(tagName) + "] の属性）\n\n";
  text += "- 種類: " + KindText(attribute) + "\n";
  text += "- 既定値: " +
          (DefaultOf(attribute).empty() ? std::string("なし") : "`" + std::string(DefaultOf(attribute)) + "`") + "\n";
  if (attribute.required) text += "- 必須: 空のままだとゲームはこのタグで止まります\n";
  return text;
}

const TagInfo* EngineTag(std::string_view name) {
  const TagInfo* info = FindTagInfo(name);
  // A tag the catalogue knows but does not mark as an engine tag also yields null.
  return info && info->engine ? info : nullptr;
}

}  // namespace orvane::engine::features
