#pragma once
// The script of one scenario file, read line by line as the engine reads it: which speaker's
// name stands in the name box, what text each line shows under it and which sounds play on the
// way. It reads the scan's own reading of each file (the lines it keeps and the tags it cuts),
// so a scan that runs it reads no file twice; what needs other files (the characters' shown
// names, the voice buffers, the counters of the automatic voices) is left to the project step
// (script_join.h).
//
// What the player sees as a speaker's line:
//   - a speaker is named by a "#name" or "#name:face" line or by [chara_ptext name=...]; "#"
//     alone or an empty name ends it, and so does [p] (the click that turns the page);
//   - each source line's text outside the tags, under the speaker of the moment, is one spoken
//     line; "\" shows the next character as it is, and the engine's trim of each line holds;
//   - tags show nothing: [r] and [l] are a line break and a click, [ruby text=...] puts its
//     reading above the next character (the reading is not counted), [emb exp=...] shows a value
//     only the running game knows, [graph] an image;
//   - nothing is shown from comments (";" lines, "/* */"), labels, "@" command lines, [iscript]
//     and [html] bodies, or [macro] bodies (their text is shown where the macro is called, under
//     that place's speaker, which a file read on its own cannot know).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scenario_observer.h"
#include "engine/tag_patterns.h"

namespace orvane::script {

// A sound tag that played since the text before it: the voice of the next text shown.
struct PlayedSound {
  std::string storage;  // as written
  std::string buffer;   // [playse buf=...] as written; empty when not given
  bool voiceTag = false;
};

// A file's texts, speakers and sounds are kept once for the whole file and its lines point into
// them: a project has hundreds of thousands of lines, and one allocation each would cost more
// than reading them. The project step (script_join.h) keeps the same lines and renames only
// what the indexes point to.
struct ScriptLine {
  int line = 0;  // 1-based line of the scenario file
  // FileScript::speakers; once joined, Script::speakers.
  int speaker = 0;
  std::uint32_t textAt = 0, textLength = 0;  // the line as shown, in the file's text
  int characters = 0;                        // CountShownCharacters of that text
  // FileScript::sounds played before or on the line; once joined, ScriptFile::voices.
  std::uint32_t firstSound = 0, soundCount = 0;
  // The speaker's turn that began with this line (a "#" line or [chara_ptext] before it).
  int turn = -1;  // index into FileScript::turns, or -1
};

// Whether a speaker change plays the speaker's next automatic voice ([vostart]/[vostop]):
// as this file last switched it, or as the game left it before the file (Inherited).
enum class AutoVoice { Inherited, On, Off };

struct SpeakerTurn {
  int speaker = 0;  // index into FileScript::speakers
  AutoVoice autoVoice = AutoVoice::Inherited;
  int firstLine = -1;  // index into FileScript::lines of its first spoken line, -1 when silent
};

struct CharacterDefinition {
  std::string name;   // [chara_new name=...]
  std::string jname;  // the name shown in the name box; empty when not given
};

// One [voconfig]: only the attributes given change the engine's settings.
struct VoiceConfig {
  std::string buffer, name, storage, number;
  bool hasBuffer = false, hasName = false, hasStorage = false, hasNumber = false;
};

struct FileScript {
  std::string file;                   // below the project root, with "/"
  std::string text;                   // the shown texts of its lines, one after another
  std::vector<std::string> speakers;  // each name once, as the scenario gives it ("#name", [chara_ptext name=...])
  std::vector<ScriptLine> lines;
  std::vector<PlayedSound> sounds;
  std::vector<SpeakerTurn> turns;
  std::vector<CharacterDefinition> characters;
  std::vector<VoiceConfig> voiceConfigs;
  bool startsVoices = false;  // holds a [vostart]

  std::string_view textOf(const ScriptLine& line) const {
    return std::string_view(text).substr(line.textAt, line.textLength);
  }
};

// Reads one file's script from the scan's reading of it (engine/scenario_observer.h): the
// lines the scan's pipeline kept, with the tags it cut, into the slot it was given.
class ScriptFileReader : public engine::ScenarioFileObserver {
 public:
  explicit ScriptFileReader(FileScript& out) : out_(out) {}
  void line(const engine::ScenarioLine& line) override;
  void end() override;

 private:
  void readText(int number, std::string_view working, std::size_t from, std::size_t to,
                std::span<const engine::TagMatch> tags, std::size_t moreTagsAt);
  bool readTag(std::string_view working, const engine::TagMatch& match);  // false: the rest is no text
  void showText(int number, std::string_view between);
  void playSound(PlayedSound sound);
  void changeSpeaker(std::string_view name);
  int indexOfSpeaker(std::string_view name);  // in out_.speakers, added when new
  void closeRun();

  FileScript& out_;
  engine::Attributes attributes_;
  std::vector<engine::TagMatch> moreTags_;
  std::unordered_map<std::string, int> speakerIndex_;
  std::string speakerKey_;
  int speaker_ = -1;  // index into out_.speakers, -1 when nobody speaks
  int turn_ = -1;     // the speaker's turn that has not shown a line yet, or -1
  AutoVoice autoVoice_ = AutoVoice::Inherited;
  bool inMacro_ = false, inHtml_ = false;
  // The text shown on the current line under the current speaker, not yet a spoken line.
  bool runOpen_ = false;
  ScriptLine run_;
  std::vector<PlayedSound> pending_;  // played before any text since the last shown text
};

// The script as a pass over every scenario file (engine::ScanOptions::observers): one slot per
// file, filled by the file's reader on whatever thread reads it; joined once the scan is over.
class ScriptPass : public engine::ScenarioObserver {
 public:
  std::unique_ptr<engine::ScenarioFileObserver> begin(std::string_view file) override;
  // The files read so far, taken out of the pass (after the scan has returned).
  std::vector<FileScript> takeFiles();

 private:
  std::deque<FileScript> files_;  // stable addresses: each reader writes only to its own
};

// One file's script from a file on disk or a text in memory, read as the scan reads it.
FileScript ReadFileScript(const std::filesystem::path& path, std::string_view file);
FileScript ReadTextScript(std::string_view text, std::string_view file);

}  // namespace orvane::script
