#pragma once
// The text of a scenario line as the player sees it, and how many characters that is.
#include <string>
#include <string_view>

namespace orvane::script {

// The line without the blanks at its ends, as the engine trims every line before reading it:
// ASCII blanks and the other white space of JavaScript (the full-width space U+3000, U+00A0,
// U+FEFF among them), so a full-width indent is not shown unless the line starts with "_".
std::string_view TrimAsEngine(std::string_view line);
// Only the blanks at its end.
std::string_view TrimEndAsEngine(std::string_view line);

// Appends text that stands between tags as it is shown: "\" makes the next character plain
// text and is not shown itself.
void AppendShownText(std::string& out, std::string_view between);

// The characters a player sees: user-perceived characters (grapheme clusters), so a full-width
// and a half-width letter count one each, and so does a kana with a combining mark or an emoji
// sequence. Line breaks are never part of shown text ([r] is a tag), so every character counts.
int CountShownCharacters(std::string_view text);

}  // namespace orvane::script
