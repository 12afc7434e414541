/*
 * Joins the per-file scripts into one project script in two passes over the files, sorted by
 * ComesBefore. The first pass gathers what spans files: character definitions (the first one
 * wins), the voice buffers and automatic-voice settings of every [voconfig], and whether any file
 * holds a [vostart]. The second pass maps each file's speakers to project speakers, numbers the
 * automatic voices turn by turn, rewrites each line's sound range into its file's voice list and
 * adds up the totals. Last, the speakers are reordered by their totals, and every line's speaker
 * index is renumbered to match.
 */
#include "script/script_join.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/tag_catalogue.h"

namespace orvane::script {
namespace {

// Strings of unequal length compare unequal; only A-Z are folded, so every other byte must match
// exactly.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// True when any folder part of the path, never the last part, is named voice or voices in any
// ASCII case: "chara/Voice/a.ogg" is a voice, "voice.ogg" is not; both "/" and "\" separate parts.
bool InVoiceFolder(std::string_view storage) {
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = storage.find_first_of("/\\", start);
    if (slash == std::string_view::npos) return false;  // the last part is the file's own name
    const std::string_view folder = storage.substr(start, slash - start);
    if (SameIgnoringAsciiCase(folder, "voice") || SameIgnoringAsciiCase(folder, "voices")) return true;
    start = slash + 1;
  }
}

// The buffer a [playse] without buf plays on, as the tag table gives it.
const std::string& DefaultPlayBuffer() {
  // Looked up once, on first use; "0" when the tag table has no playse, no buf attribute, or no
  // default for it.
  static const std::string buffer = [] {
    const engine::TagInfo* playse = engine::FindTagInfo("playse");
    const engine::TagAttribute* buf = playse ? playse->attribute("buf") : nullptr;
    return buf && buf->defaultValue ? std::string(*buf->defaultValue) : std::string("0");
  }();
  return buffer;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is never searched again:
  // "a_{number}.ogg" with "3" gives "a_3.ogg".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The automatic voice of one [voconfig] name: its storage pattern and the number the next speaker
// change takes, 0 until a [voconfig] gives a number.
struct AutoVoiceSetting {
  std::string storage;
  long long next = 0;
};

// Who a name in the scenario is: a character by its name or by its jname, or the name itself.
class SpeakerNames {
 public:
  void define(const CharacterDefinition& character) {
    // The first definition in the script's order stands, as a later one rarely differs.
    if (!shown_.try_emplace(character.name, character.jname.empty() ? character.name : character.jname).second) return;
    // A jname is added only along with a newly defined character, so every byJname_ value is a key
    // of shown_, and shownName of it cannot throw.
    if (!character.jname.empty()) byJname_.try_emplace(character.jname, character.name);
  }
  // The character's name behind a name as written, or "" when no character has it.
  const std::string& characterOf(const std::string& written) const {
    // A character's own name wins over a jname that happens to spell it.
    if (shown_.count(written)) return written;
    const auto jname = byJname_.find(written);
    return jname == byJname_.end() ? kNone : jname->second;
  }
  const std::string& shownName(const std::string& character) const { return shown_.at(character); }

 private:
  static inline const std::string kNone;
  std::unordered_map<std::string, std::string> shown_;    // character name -> name shown
  std::unordered_map<std::string, std::string> byJname_;  // jname -> character name
};

}  // namespace

// "scenario/" is nine characters, so a search from index 9 finds a slash only below a sub-folder:
// "scenario/a.ks" is group 0, "scenario/sub/a.ks" group 1, "data/x.ks" group 2. Within a group,
// paths compare by bytes.
bool ComesBefore(const std::string& a, const std::string& b) {
  const auto group = [](const std::string& file) {
    if (!file.starts_with("scenario/")) return 2;
    return file.find('/', 9) == std::string::npos ? 0 : 1;
  };
  return std::make_tuple(group(a), std::string_view(a)) < std::make_tuple(group(b), std::string_view(b));
}

// A [voice] tag is always a voice. Otherwise the buffer (playse's default when none was written)
// must be one a [voconfig] marked, or the file must sit in a voice folder.
bool IsVoiceSound(const PlayedSound& sound, const std::vector<std::string>& voiceBuffers) {
  if (sound.voiceTag) return true;
  const std::string& buffer = sound.buffer.empty() ? DefaultPlayBuffer() : sound.buffer;
  if (std::find(voiceBuffers.begin(), voiceBuffers.end(), buffer) != voiceBuffers.end()) return true;
  return InVoiceFolder(sound.storage);
}

Script JoinScript(std::vector<FileScript> files) {
  // Sorting first gives the definitions and the automatic-voice counters the script's order,
  // whatever order the scan filled the files in.
  std::sort(files.begin(), files.end(),
            [](const FileScript& a, const FileScript& b) { return ComesBefore(a.file, b.file); });

  SpeakerNames names;
  std::vector<std::string> voiceBuffers;
  std::unordered_map<std::string, AutoVoiceSetting> autoVoices;
  bool anyStart = false;
  for (const FileScript& file : files) {
    for (const CharacterDefinition& character : file.characters) names.define(character);
    anyStart |= file.startsVoices;
    for (const VoiceConfig& config : file.voiceConfigs) {
      // Each non-empty buffer is kept once, in the order first met.
      if (config.hasBuffer && !config.buffer.empty() &&
          std::find(voiceBuffers.begin(), voiceBuffers.end(), config.buffer) == voiceBuffers.end()) {
        voiceBuffers.push_back(config.buffer);
      }
      // Only attributes that are given change a setting, so a later [voconfig] that names the
      // character without a storage keeps the earlier storage.
      if (!config.hasName || config.name.empty()) continue;
      AutoVoiceSetting& setting = autoVoices[config.name];
      if (config.hasStorage) setting.storage = config.storage;
      if (config.hasNumber) {
        long long number = 0;
        const auto [end, error] =
            std::from_chars(config.number.data(), config.number.data() + config.number.size(), number);
        // A number counts only when the whole text is an integer: "12" sets 12, while "12a" or ""
        // leaves the counter as it was.
        if (error == std::errc() && end == config.number.data() + config.number.size()) setting.next = number;
      }
    }
  }

  Script script;
  std::unordered_map<std::string, int> speakerIndex;  // by character name, or by the name as written
  // Keyed by the character name when the written name belongs to a character, so "#Name" and
  // "#jname" of one character become one speaker, shown by its jname. Any other name is its own
  // speaker.
  const auto speakerOf = [&](const std::string& written) {
    const std::string& character = names.characterOf(written);
    const std::string& key = character.empty() ? written : character;
    const auto [found, added] = speakerIndex.try_emplace(key, static_cast<int>(script.speakers.size()));
    if (added) {
      Speaker& speaker = script.speakers.emplace_back();
      speaker.name = character.empty() ? written : names.shownName(character);
      speaker.character = character;
    }
    return found->second;
  };
  std::vector<int> lastFile;            // per speaker: the last file counted in its files
  std::vector<int> speakers;            // per speaker of a file: the project's speaker
  std::vector<std::string> turnVoices;  // per turn of a file: its automatic voice, or ""

  script.files.reserve(files.size());
  for (FileScript& file : files) {
    const int fileIndex = static_cast<int>(script.files.size());
    ScriptFile& joined = script.files.emplace_back();
    joined.name = std::move(file.file);
    joined.text = std::move(file.text);
    speakers.clear();
    for (const std::string& written : file.speakers) speakers.push_back(speakerOf(written));
    // Speakers new in this file start at -1, meaning no file has been counted for them yet.
    lastFile.resize(script.speakers.size(), -1);

    turnVoices.assign(file.turns.size(), std::string());
    for (std::size_t t = 0; t < file.turns.size(); ++t) {
      const SpeakerTurn& turn = file.turns[t];
      // Inherited follows the project: the voice is on when any file has a [vostart].
      const bool on = turn.autoVoice == AutoVoice::On || (turn.autoVoice == AutoVoice::Inherited && anyStart);
      if (!on) continue;
      const std::string& written = file.speakers[turn.speaker];
      const std::string& character = names.characterOf(written);
      // The [voconfig] name is matched against the character name, or against the written name
      // when no character has it.
      const auto setting = autoVoices.find(character.empty() ? written : character);
      if (setting == autoVoices.end() || setting->second.storage.empty()) continue;
      // Played even when the turn shows no text: the counter goes on.
      turnVoices[t] = ReplaceAll(setting->second.storage, "{number}", std::to_string(setting->second.next++));
    }

    // The lines stay where the collector put them; their speakers and sounds are renamed.
    for (ScriptLine& line : file.lines) {
      // The file's speaker index becomes the project's; it is renamed again after the final sort.
      line.speaker = speakers[line.speaker];
      const std::uint32_t firstSound = line.firstSound, soundCount = line.soundCount;
      // The line's voices start where this file's voice list ends now: first the turn's automatic
      // voice, then the voice sounds of its range in play order. Sounds that are not voices are
      // dropped.
      line.firstSound = static_cast<std::uint32_t>(joined.voices.size());
      if (line.turn >= 0 && !turnVoices[line.turn].empty()) joined.voices.push_back(std::move(turnVoices[line.turn]));
      for (std::uint32_t i = firstSound; i < firstSound + soundCount; ++i) {
        PlayedSound& sound = file.sounds[i];
        if (IsVoiceSound(sound, voiceBuffers)) joined.voices.push_back(std::move(sound.storage));
      }
      line.soundCount = static_cast<std::uint32_t>(joined.voices.size()) - line.firstSound;
      // The turn indexes the file's turns, which are not kept.
      line.turn = -1;

      Speaker& speaker = script.speakers[line.speaker];
      ++speaker.lines;
      speaker.characters += line.characters;
      speaker.voices += static_cast<int>(line.soundCount);
      speaker.linesWithoutVoice += line.soundCount == 0;
      // files counts each file once per speaker, however many of its lines the speaker has.
      if (lastFile[line.speaker] != fileIndex) {
        lastFile[line.speaker] = fileIndex;
        ++speaker.files;
      }
      script.characters += line.characters;
    }
    script.lines += file.lines.size();
    script.voices += joined.voices.size();
    joined.lines = std::move(file.lines);
    file = FileScript{};  // what was not moved goes now
  }

  // Most characters first; the lines then name their speakers by the new order.
  std::vector<int> order(script.speakers.size());
  std::iota(order.begin(), order.end(), 0);
  // More characters first, then more lines, then names in ascending order; swapping x and y in the
  // first two ties makes them descending. The stable sort keeps first-seen order among speakers
  // equal in all three.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Speaker& x = script.speakers[a];
    const Speaker& y = script.speakers[b];
    return std::tie(y.characters, y.lines, x.name) < std::tie(x.characters, x.lines, y.name);
  });
  // rank maps an old speaker index to its new place, so the lines can be renamed.
  std::vector<int> rank(order.size());
  std::vector<Speaker> sorted;
  sorted.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    rank[order[i]] = static_cast<int>(i);
    sorted.push_back(std::move(script.speakers[order[i]]));
  }
  script.speakers = std::move(sorted);
  for (ScriptFile& file : script.files) {
    for (ScriptLine& line : file.lines) line.speaker = rank[line.speaker];
  }
  return script;
}

}  // namespace orvane::script
