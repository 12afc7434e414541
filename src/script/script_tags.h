#pragma once
// What the script asks of a tag: whether it changes who speaks, ends a speaker's turn, plays a
// voice, defines a character or hides the text around it. The engine's own meaning of each tag
// is in the tag table (engine/tag_catalogue.h); this is the one place where the script's tag
// lists live.
#include <string_view>

namespace orvane::script {

enum class ScriptTag {
  Other,        // no meaning for the script ([r], [l], [ruby], [emb], [font], ...: nothing shown)
  Page,         // [p]: the speaker's turn ends after the click
  NameBox,      // [chara_ptext]: a new speaker, or none when the name is empty
  Character,    // [chara_new]: a character with its name and the name shown for it
  PlaySound,    // [playse]: a voice when it plays on a voice buffer or from a voice folder
  Voice,        // [voice]: a project's own voice tag (a macro or a plugin's); always a voice
  VoiceConfig,  // [voconfig]: voice buffers and each character's voice files
  VoiceStart,   // [vostart]: each speaker change plays the speaker's next voice file
  VoiceStop,    // [vostop]
  MacroStart,   // [macro]: its body is shown where it is called, not where it is written
  MacroEnd,     // [endmacro]
  HtmlStart,    // [html]: HTML on a layer, not the message text
  HtmlEnd,      // [endhtml]
  ScriptStart,  // [iscript]: the rest of the line is JavaScript
};

// The meaning of a tag by its name as written (the engine's tag names are case-sensitive).
ScriptTag ScriptTagOf(std::string_view name);

// The tag names above, for the test that holds them to the tag table.
inline constexpr std::string_view kScriptTagNames[] = {
    "p",      "chara_ptext", "chara_new", "playse", "voice",   "voconfig", "vostart",
    "vostop", "macro",       "endmacro",  "html",   "endhtml", "iscript",
};

}  // namespace orvane::script
