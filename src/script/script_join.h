#pragma once
// The project's script from its files' scripts: each speaker named once whichever name the
// scenario used (a character's name and the jname [chara_new] gave it are one speaker, shown
// as the name box shows it), the voices of each line, and the per-speaker totals.
//
// A line's voices are the voice files played since the text before it:
//   - [voice storage=...] (a project's own voice tag);
//   - [playse storage=...] on a voice buffer (one that a [voconfig sebuf=...] of the project
//     marks; without buf, the buffer the tag table gives as playse's default), or from a folder
//     named "voice" or "voices" below the sound folder, where projects without [voconfig] keep
//     their voices;
//   - the automatic voice of [voconfig name=... vostorage=...] once [vostart] has switched it on:
//     every speaker change to that character plays vostorage with "{number}" replaced by the
//     character's counter, which then goes up by one. The engine counts in the order the game
//     runs; read without running it, the counter goes through the files in the script's order
//     (ComesBefore), so the set of files is the engine's and only which line gets which number
//     may differ. A file without
//     [vostart] or [vostop] of its own plays them when any file of the project has a [vostart].
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_collector.h"

namespace orvane::script {

struct Speaker {
  std::string name;       // as the name box shows it
  std::string character;  // the [chara_new] name behind it; empty when no character has it
  int lines = 0;
  long long characters = 0;
  int files = 0;
  int voices = 0;
  int linesWithoutVoice = 0;
};

// One file of the joined script: its lines, their texts and their voices.
struct ScriptFile {
  std::string name;                 // below the project root, with "/"
  std::string text;                 // the shown texts of its lines, one after another
  std::vector<ScriptLine> lines;    // in line order; speakers are Script::speakers
  std::vector<std::string> voices;  // of its lines in turn, as written, below the sound folder

  std::string_view textOf(const ScriptLine& line) const {
    return std::string_view(text).substr(line.textAt, line.textLength);
  }
};

struct Script {
  std::vector<ScriptFile> files;  // every file read, in the script's order
  std::vector<Speaker> speakers;  // most characters first
  std::size_t lines = 0;
  long long characters = 0;
  std::size_t voices = 0;
};

// True when `a` comes before `b` in the script's order: the files directly in scenario by name,
// then those in its sub-folders, then the others (plugins), each by path.
bool ComesBefore(const std::string& a, const std::string& b);

// Joins the files' scripts, in any order; their texts are moved, not copied.
Script JoinScript(std::vector<FileScript> files);

// Whether a sound played by [playse] on `buffer` ("" when not given) from `storage` is a voice,
// given the buffers [voconfig sebuf=...] marks as voice buffers.
bool IsVoiceSound(const PlayedSound& sound, const std::vector<std::string>& voiceBuffers);

}  // namespace orvane::script
