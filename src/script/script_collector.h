#pragma once
// The script of one scenario file, read line by line as the engine reads it: which speaker's
// name stands in the name box, what text each line shows under it and which sounds play on the
// way. It takes the lines one at a time, so that the scan can hand it the lines it reads anyway;
// what needs other files (the characters' shown names, the voice buffers, the counters of the
// automatic voices) is left to the project step (script_join.h).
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
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_pipeline.h"
#include "engine/tag_patterns.h"

namespace orvane::script {

// A sound tag that played since the text before it: the voice of the next text shown.
struct PlayedSound {
  std::string storage;  // as written
  std::string buffer;   // [playse buf=...] as written; empty when not given
  bool voiceTag = false;
};

struct SpokenLine {
  int line = 0;         // 1-based line of the scenario file
  std::string speaker;  // the name as the scenario gives it ("#name", [chara_ptext name=...])
  std::string text;     // as shown
  int characters = 0;   // CountShownCharacters(text)
  std::vector<PlayedSound> sounds;
  // The speaker's turn began with this line (a "#" line or [chara_ptext] before it), and the
  // automatic voice was as given here at that moment.
  int turn = -1;  // index into FileScript::turns, or -1
};

// Whether a speaker change plays the speaker's next automatic voice ([vostart]/[vostop]):
// as this file last switched it, or as the game left it before the file (Inherited).
enum class AutoVoice { Inherited, On, Off };

struct SpeakerTurn {
  std::string speaker;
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
  std::string file;  // below the project root, with "/"
  std::vector<SpokenLine> lines;
  std::vector<SpeakerTurn> turns;
  std::vector<CharacterDefinition> characters;
  std::vector<VoiceConfig> voiceConfigs;
  bool startsVoices = false;  // holds a [vostart]
};

// Reads one file at a time: begin, then every line in order as decoded text without its line
// end (the first without its byte-order mark), then end. One collector serves any number of
// files in turn; it keeps its scratch space from file to file.
class ScriptFileCollector {
 public:
  void begin(std::string_view file);
  void line(int number, std::string_view text);
  FileScript end();

 private:
  struct Run {
    int line = 0;
    bool open = false;  // some text was shown on this line under the current speaker
    std::string text;   // kept for a speaker's line only
    std::vector<PlayedSound> sounds;
  };

  void readText(int number, std::string_view body);
  bool readTag(std::string_view body, const engine::TagMatch& match);  // false: the rest of the line is no text
  void showText(int number, std::string_view between);
  void playSound(PlayedSound sound);
  void changeSpeaker(std::string_view name);
  void closeRun();

  FileScript out_;
  engine::ScenarioLinePipeline pipeline_;
  std::string scratch_;
  std::vector<engine::TagMatch> matches_;
  engine::Attributes attributes_;
  std::string speaker_;
  int turn_ = -1;  // the speaker's turn that has not shown a line yet, or -1
  AutoVoice autoVoice_ = AutoVoice::Inherited;
  bool inMacro_ = false, inHtml_ = false;
  Run run_;
  std::vector<PlayedSound> pending_;  // played before any text since the last shown text
};

// Reads one file from disk (UTF-8, replaced where ill-formed, as the game decodes it) through a
// collector. A file that cannot be opened gives an empty script with its name.
FileScript ReadFileScript(const std::filesystem::path& path, std::string_view file, ScriptFileCollector& collector);

}  // namespace orvane::script
