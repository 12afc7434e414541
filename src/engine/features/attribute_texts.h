#pragma once
// How the catalogue's facts about a tag and its attributes read in the editor, in Japanese:
// shared by completion, hover and signature help so that they say the same thing.
#include <string>
#include <string_view>

#include "engine/tag_catalogue.h"

namespace orvane::engine::features {

// "ファイル (bgimage)・既定値 3000・必須": kind, the engine's default when it has one, required.
std::string AttributeDetail(const TagAttribute& attribute);
// The attribute's kind, default and whether the engine stops without it, as markdown lines.
std::string AttributeMarkdown(std::string_view tagName, const TagAttribute& attribute);
// The tag of the table that the game engine defines, or null.
const TagInfo* EngineTag(std::string_view name);

}  // namespace orvane::engine::features
