#include "script/script_tags.h"

namespace orvane::script {

ScriptTag ScriptTagOf(std::string_view name) {
  // Nearly every tag is [r], [l] or [p]: the common short names are settled without a search.
  if (name.size() <= 2) return name == "p" ? ScriptTag::Page : ScriptTag::Other;
  struct Entry {
    std::string_view name;
    ScriptTag tag;
  };
  static constexpr Entry kEntries[] = {
      {"chara_ptext", ScriptTag::NameBox}, {"chara_new", ScriptTag::Character},  {"playse", ScriptTag::PlaySound},
      {"voice", ScriptTag::Voice},         {"voconfig", ScriptTag::VoiceConfig}, {"vostart", ScriptTag::VoiceStart},
      {"vostop", ScriptTag::VoiceStop},    {"macro", ScriptTag::MacroStart},     {"endmacro", ScriptTag::MacroEnd},
      {"html", ScriptTag::HtmlStart},      {"endhtml", ScriptTag::HtmlEnd},      {"iscript", ScriptTag::ScriptStart},
  };
  for (const Entry& entry : kEntries) {
    if (entry.name == name) return entry.tag;
  }
  return ScriptTag::Other;
}

}  // namespace orvane::script
