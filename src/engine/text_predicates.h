#pragma once
// Small text tests that several checks share.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::engine {

// Bytes before the first blank (space, TAB, CR, LF), ASCII letters lower-cased.
std::string getTagName(std::string_view content);

// True when an attribute value is computed while the game runs rather than written literally.
bool looksDynamicValue(std::string_view value);

// True when a bracketed text is a script literal ("['a','b']", "[i]") rather than a tag.
bool looksLikeJsBracketExpression(std::string_view inner);

// Whether two names are at most one insertion, deletion or substitution apart.
bool OneEditApart(std::string_view a, std::string_view b);

}  // namespace orvane::engine
