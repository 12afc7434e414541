/*
 * Collects, per scenario file, the speakers, their spoken lines with the sounds played under them,
 * character and voice-setting definitions, and turns. The scenario observer feeds ScriptFileReader
 * line by line. line() classifies each line, readText() walks the text between tags, readTag()
 * tracks speaker, macro and HTML state, and closeRun() finishes the current text run. Sounds wait
 * in pending_ until text opens a run, and they survive only in runs that have a speaker.
 */
#include "script/script_collector.h"

#include <algorithm>
#include <filesystem>

#include "engine/scenario_parse.h"
#include "script/script_tags.h"
#include "script/shown_text.h"

namespace orvane::script {
namespace {

// The name is the inner text up to the first ASCII blank; e.g. "ab cd=1" gives "ab", and an inner
// text without blanks is returned whole.
std::string_view TagNameOf(std::string_view inner) {
  std::size_t end = 0;
  while (end < inner.size()) {
    const char c = inner[end];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') break;
    ++end;
  }
  return inner.substr(0, end);
}

// Reports through given whether the attribute exists, so an absent attribute can be told apart
// from a present but empty one, since both return an empty string.
std::string ValueOf(const engine::Attributes& attributes, std::string_view name, bool* given = nullptr) {
  const std::string* value = attributes.find(name);
  if (given) *given = value != nullptr;
  return value ? std::string(TrimAsEngine(*value)) : std::string();
}

}  // namespace

void ScriptFileReader::line(const engine::ScenarioLine& line) {
  // An [html] body is HTML for a layer: its lines go nowhere until the one that closes it.
  if (inHtml_ && line.stored.find("endhtml") == std::string_view::npos) return;
  if (!line.kept) return;
  const std::string_view working = line.working;
  const std::string_view body = TrimAsEngine(working);
  if (body.empty()) return;
  if (body.front() == '*') return;  // a label
  // A # line names the speaker up to an optional colon; e.g. "#A:x" makes A the speaker, and a
  // bare # clears it.
  if (body.front() == '#') {
    if (inMacro_ || inHtml_) return;
    const std::string_view name = body.substr(1);
    changeSpeaker(TrimAsEngine(name.substr(0, name.find(':'))));
    return;
  }
  if (inMacro_ && body.find("endmacro") == std::string_view::npos) return;
  std::size_t from = static_cast<std::size_t>(body.data() - working.data());
  // "_" keeps the blanks after it, which the engine's trim would otherwise take.
  if (body.front() == '_') ++from;
  // to stays at the end of the trimmed body: when from skips the underscore, the size is reduced
  // by one to match.
  readText(line.number, working, from, from + body.size() - (body.front() == '_'), line.tags, line.moreTagsAt);
  // A run never spans scenario lines: each line's text ends with the line.
  closeRun();
}

void ScriptFileReader::end() {
  closeRun();
  pending_.clear();  // played after the file's last text: nobody says anything under them here
}

void ScriptFileReader::readText(int number, std::string_view working, std::size_t from, std::size_t to,
                                std::span<const engine::TagMatch> tags, std::size_t moreTagsAt) {
  std::size_t at = from;
  while (true) {
    // Text before each tag is shown, clipped at to, and at then moves past the tag; max keeps at
    // from moving backwards. A tag that returns false stops the rest of the line, including its
    // text.
    for (const engine::TagMatch& match : tags) {
      if (match.position > at) showText(number, working.substr(at, std::min(match.position, to) - at));
      at = std::max(at, match.position + match.length);
      if (!readTag(working, match)) return;
    }
    if (moreTagsAt == 0) break;
    // A line of very many tags: the scan handed over its first batch only.
    moreTags_.clear();
    // moreTags_ is reused for each further batch. A next position at or past the end of working
    // means no batch remains.
    const std::size_t next = engine::FindTagMatches(working, moreTagsAt, engine::kTagBatch, moreTags_);
    tags = moreTags_;
    moreTagsAt = next < working.size() ? next : 0;
  }
  // The tail after the last tag is shown here; e.g. for "Hi[x]there", "Hi" is shown at the tag and
  // "there" here.
  if (at < to) showText(number, working.substr(at, to - at));
}

bool ScriptFileReader::readTag(std::string_view working, const engine::TagMatch& match) {
  const std::string_view inner = match.inner(working);
  // Nearly every tag is settled by its first letter: none of the script's tags starts otherwise.
  const char first = inner.empty() ? '\0' : inner.front();
  const bool mayMatter =
      first == 'p' || first == 'c' || first == 'v' || first == 'm' || first == 'e' || first == 'h' || first == 'i';
  const ScriptTag tag = mayMatter ? ScriptTagOf(TagNameOf(inner)) : ScriptTag::Other;
  // Inside a macro or an HTML body every tag is ignored except the one that ends that block.
  if (inMacro_) {
    if (tag == ScriptTag::MacroEnd) inMacro_ = false;
    return true;
  }
  if (inHtml_) {
    if (tag == ScriptTag::HtmlEnd) inHtml_ = false;
    return true;
  }
  const auto parse = [&] { engine::ParseTagAttributes(working, match, attributes_); };
  switch (tag) {
    case ScriptTag::Other:
    case ScriptTag::MacroEnd:
    case ScriptTag::HtmlEnd:
      return true;
    // A page break ends the current run and clears the speaker and the turn, so text after it is
    // narration until a speaker is named again.
    case ScriptTag::Page:
      closeRun();
      speaker_ = -1;
      turn_ = -1;
      return true;
    case ScriptTag::NameBox:
      parse();
      changeSpeaker(ValueOf(attributes_, "name"));
      return true;
    case ScriptTag::Character: {
      parse();
      CharacterDefinition character{ValueOf(attributes_, "name"), ValueOf(attributes_, "jname")};
      // A name the game computes ("&tf.id", a macro's "%name") is unknown until it runs.
      const auto computed = [](const std::string& value) {
        return !value.empty() && (value.front() == '&' || value.front() == '%');
      };
      // A definition is kept only with a non-empty, literal name, and a computed jname also drops
      // it.
      if (!character.name.empty() && !computed(character.name) && !computed(character.jname)) {
        out_.characters.push_back(std::move(character));
      }
      return true;
    }
    case ScriptTag::PlaySound:
    case ScriptTag::Voice: {
      parse();
      PlayedSound sound{ValueOf(attributes_, "storage"), ValueOf(attributes_, "buf"), tag == ScriptTag::Voice};
      if (!sound.storage.empty()) playSound(std::move(sound));
      return true;
    }
    case ScriptTag::VoiceConfig: {
      parse();
      VoiceConfig config;
      config.buffer = ValueOf(attributes_, "sebuf", &config.hasBuffer);
      config.name = ValueOf(attributes_, "name", &config.hasName);
      config.storage = ValueOf(attributes_, "vostorage", &config.hasStorage);
      config.number = ValueOf(attributes_, "number", &config.hasNumber);
      out_.voiceConfigs.push_back(std::move(config));
      return true;
    }
    // startsVoices stays set for the file once seen; the stop tag only changes the mode recorded
    // for later turns.
    case ScriptTag::VoiceStart:
      autoVoice_ = AutoVoice::On;
      out_.startsVoices = true;
      return true;
    case ScriptTag::VoiceStop:
      autoVoice_ = AutoVoice::Off;
      return true;
    case ScriptTag::MacroStart:
      inMacro_ = true;
      return true;
    case ScriptTag::HtmlStart:
      inHtml_ = true;
      return true;
    case ScriptTag::ScriptStart:
      return false;
  }
  return true;
}

void ScriptFileReader::showText(int number, std::string_view between) {
  if (inMacro_ || inHtml_ || between.empty()) return;
  if (!runOpen_) {
    // Blanks between tags show nothing anyone reads: they start no line.
    if (between == "\\" || TrimAsEngine(between).empty()) return;
    runOpen_ = true;
    run_ = ScriptLine{};
    // A new run takes the current line number, speaker and text offset. The pending sounds move
    // into the shared list from firstSound on, so they belong to this run.
    run_.line = number;
    run_.speaker = speaker_;
    run_.textAt = static_cast<std::uint32_t>(out_.text.size());
    // Sounds played before this text play under it.
    run_.firstSound = static_cast<std::uint32_t>(out_.sounds.size());
    for (PlayedSound& sound : pending_) out_.sounds.push_back(std::move(sound));
    pending_.clear();
  }
  // Narration text is never stored: only a run with a speaker appends to out_.text.
  if (speaker_ >= 0) AppendShownText(out_.text, between);
}

// A sound goes straight into the open run's sounds, or waits in pending_ until the next text opens
// one.
void ScriptFileReader::playSound(PlayedSound sound) { (runOpen_ ? out_.sounds : pending_).push_back(std::move(sound)); }

// Every speaker change ends the current run. A non-empty name also adds a turn with the current
// auto-voice mode and no first line yet; closeRun fills that in when the turn's first line ends.
void ScriptFileReader::changeSpeaker(std::string_view name) {
  closeRun();
  turn_ = -1;
  if (name.empty()) {
    speaker_ = -1;
    return;
  }
  speaker_ = indexOfSpeaker(name);
  out_.turns.push_back({speaker_, autoVoice_, -1});
  turn_ = static_cast<int>(out_.turns.size() - 1);
}

int ScriptFileReader::indexOfSpeaker(std::string_view name) {
  // A file names a few speakers again and again: they are compared one by one while they are
  // few, and only a file of very many speakers has them hashed.
  constexpr std::size_t kFew = 32;
  // E.g. naming a 33rd speaker first copies all 32 into speakerIndex_. Every later lookup then
  // goes through the map, so both paths give the same indices.
  if (out_.speakers.size() <= kFew) {
    for (std::size_t i = 0; i < out_.speakers.size(); ++i) {
      if (out_.speakers[i] == name) return static_cast<int>(i);
    }
    if (out_.speakers.size() < kFew) {
      out_.speakers.emplace_back(name);
      return static_cast<int>(out_.speakers.size() - 1);
    }
    for (std::size_t i = 0; i < out_.speakers.size(); ++i) speakerIndex_.emplace(out_.speakers[i], static_cast<int>(i));
  }
  speakerKey_.assign(name);
  const auto [found, added] = speakerIndex_.try_emplace(speakerKey_, static_cast<int>(out_.speakers.size()));
  if (added) out_.speakers.push_back(speakerKey_);
  return found->second;
}

void ScriptFileReader::closeRun() {
  if (!runOpen_) return;
  runOpen_ = false;
  if (speaker_ < 0) {
    // Narration: nobody's line, and the sounds before it were played under it.
    out_.sounds.resize(run_.firstSound);
    return;
  }
  // Blanks between the last text and a tag after it show nothing anyone reads.
  const std::string_view shown = TrimEndAsEngine(std::string_view(out_.text).substr(run_.textAt));
  out_.text.resize(run_.textAt + shown.size());
  run_.textLength = static_cast<std::uint32_t>(shown.size());
  run_.characters = CountShownCharacters(shown);
  run_.soundCount = static_cast<std::uint32_t>(out_.sounds.size()) - run_.firstSound;
  // Only the first run after a speaker change is linked to its turn. Clearing turn_ leaves later
  // runs under the same speaker unlinked.
  if (turn_ >= 0) {
    out_.turns[turn_].firstLine = static_cast<int>(out_.lines.size());
    run_.turn = turn_;
    turn_ = -1;
  }
  out_.lines.push_back(run_);
}

// Each file gets its own slot in files_ and a reader that writes into it; takeFiles later moves
// the slots out and empties the pass.
std::unique_ptr<engine::ScenarioFileObserver> ScriptPass::begin(std::string_view file) {
  FileScript& slot = files_.emplace_back();
  slot.file = std::string(file);
  return std::make_unique<ScriptFileReader>(slot);
}

std::vector<FileScript> ScriptPass::takeFiles() {
  std::vector<FileScript> files(std::make_move_iterator(files_.begin()), std::make_move_iterator(files_.end()));
  files_.clear();
  return files;
}

// Reads one file straight into a fresh FileScript under the given file name; ReadTextScript does
// the same for text already in memory.
FileScript ReadFileScript(const std::filesystem::path& path, std::string_view file) {
  FileScript script;
  script.file = std::string(file);
  ScriptFileReader reader(script);
  engine::ObserveScenarioFile(path, reader);
  return script;
}

FileScript ReadTextScript(std::string_view text, std::string_view file) {
  FileScript script;
  script.file = std::string(file);
  ScriptFileReader reader(script);
  engine::ObserveScenarioText(text, reader);
  return script;
}

}  // namespace orvane::script
