#include "script/script_tags.h"

namespace orvane::script {

ScriptTag ScriptTagOf(std::string_view name) {
  // Asked for every tag of every line: the length and the first letter settle nearly all of them
  // ([r], [l], [bg], [wait], [image], ...) before any text is compared.
  switch (name.size()) {
    case 1:
      return name[0] == 'p' ? ScriptTag::Page : ScriptTag::Other;
    case 4:
      return name == "html" ? ScriptTag::HtmlStart : ScriptTag::Other;
    case 5:
      if (name[0] == 'v') return name == "voice" ? ScriptTag::Voice : ScriptTag::Other;
      return name == "macro" ? ScriptTag::MacroStart : ScriptTag::Other;
    case 6:
      if (name[0] == 'p') return name == "playse" ? ScriptTag::PlaySound : ScriptTag::Other;
      return name == "vostop" ? ScriptTag::VoiceStop : ScriptTag::Other;
    case 7:
      if (name[0] == 'i') return name == "iscript" ? ScriptTag::ScriptStart : ScriptTag::Other;
      if (name[0] == 'e') return name == "endhtml" ? ScriptTag::HtmlEnd : ScriptTag::Other;
      return name == "vostart" ? ScriptTag::VoiceStart : ScriptTag::Other;
    case 8:
      if (name[0] == 'v') return name == "voconfig" ? ScriptTag::VoiceConfig : ScriptTag::Other;
      return name == "endmacro" ? ScriptTag::MacroEnd : ScriptTag::Other;
    case 9:
      return name == "chara_new" ? ScriptTag::Character : ScriptTag::Other;
    case 11:
      return name == "chara_ptext" ? ScriptTag::NameBox : ScriptTag::Other;
    default:
      return ScriptTag::Other;
  }
}

}  // namespace orvane::script
