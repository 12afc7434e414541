#include "script/script_collector.h"

#include <filesystem>

#include "engine/scenario_reader.h"
#include "script/script_tags.h"
#include "script/shown_text.h"

namespace orvane::script {
namespace {

std::string_view TagNameOf(std::string_view inner) {
  std::size_t end = 0;
  while (end < inner.size() && !engine::IsRegexSpace(inner[end])) ++end;
  return inner.substr(0, end);
}

std::string ValueOf(const engine::Attributes& attributes, std::string_view name, bool* given = nullptr) {
  const std::string* value = attributes.find(name);
  if (given) *given = value != nullptr;
  return value ? std::string(TrimAsEngine(*value)) : std::string();
}

}  // namespace

void ScriptFileCollector::begin(std::string_view file) {
  out_ = FileScript{};
  out_.file = std::string(file);
  pipeline_ = engine::ScenarioLinePipeline{};
  speaker_.clear();
  turn_ = -1;
  autoVoice_ = AutoVoice::Inherited;
  inMacro_ = inHtml_ = false;
  run_ = Run{};
  pending_.clear();
}

void ScriptFileCollector::line(int number, std::string_view text) {
  // An [html] body is HTML for a layer; like the scan's other readers, its lines go nowhere
  // until the one that closes it.
  if (inHtml_ && text.find("endhtml") == std::string_view::npos) return;
  std::string_view working;
  if (!pipeline_.prepare(text, scratch_, working)) return;
  std::string_view body = TrimAsEngine(working);
  if (body.empty()) return;
  const bool hidden = inMacro_ || inHtml_;
  if (body.front() == '*') return;  // a label
  if (body.front() == '#') {
    if (hidden) return;
    body.remove_prefix(1);
    changeSpeaker(TrimAsEngine(body.substr(0, body.find(':'))));
    return;
  }
  if (inMacro_ && body.find("endmacro") == std::string_view::npos) return;
  // "_" keeps the blanks after it, which the engine's trim would otherwise take.
  if (body.front() == '_') body.remove_prefix(1);
  readText(number, body);
  closeRun();
}

FileScript ScriptFileCollector::end() {
  closeRun();
  pending_.clear();  // played after the file's last text: nobody says anything under them here
  FileScript done = std::move(out_);
  out_ = FileScript{};
  return done;
}

void ScriptFileCollector::readText(int number, std::string_view body) {
  run_.line = number;
  matches_.clear();
  engine::FindTagMatches(body, matches_);
  std::size_t at = 0;
  for (const engine::TagMatch& match : matches_) {
    showText(number, body.substr(at, match.position - at));
    at = match.position + match.length;
    if (!readTag(body, match)) return;
  }
  showText(number, body.substr(at));
}

bool ScriptFileCollector::readTag(std::string_view body, const engine::TagMatch& match) {
  const ScriptTag tag = ScriptTagOf(TagNameOf(match.inner(body)));
  if (inMacro_) {
    if (tag == ScriptTag::MacroEnd) inMacro_ = false;
    return true;
  }
  if (inHtml_) {
    if (tag == ScriptTag::HtmlEnd) inHtml_ = false;
    return true;
  }
  const auto parse = [&] { engine::ParseTagAttributes(body, match, attributes_); };
  switch (tag) {
    case ScriptTag::Other:
    case ScriptTag::MacroEnd:
    case ScriptTag::HtmlEnd:
      return true;
    case ScriptTag::Page:
      closeRun();
      speaker_.clear();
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

void ScriptFileCollector::showText(int number, std::string_view between) {
  if (inMacro_ || inHtml_ || between.empty()) return;
  if (!run_.open) {
    // Blanks between tags show nothing anyone reads: they start no line.
    if (between == "\\" || TrimAsEngine(between).empty()) return;
    run_.open = true;
    run_.line = number;
    // Sounds played before this text play under it.
    for (PlayedSound& sound : pending_) run_.sounds.push_back(std::move(sound));
    pending_.clear();
  }
  if (!speaker_.empty()) AppendShownText(run_.text, between);
}

void ScriptFileCollector::playSound(PlayedSound sound) {
  (run_.open ? run_.sounds : pending_).push_back(std::move(sound));
}

void ScriptFileCollector::changeSpeaker(std::string_view name) {
  closeRun();
  speaker_.assign(name);
  turn_ = -1;
  if (speaker_.empty()) return;
  out_.turns.push_back({speaker_, autoVoice_, -1});
  turn_ = static_cast<int>(out_.turns.size() - 1);
}

void ScriptFileCollector::closeRun() {
  if (!run_.open) return;
  if (!speaker_.empty()) {
    SpokenLine spoken;
    spoken.line = run_.line;
    spoken.speaker = speaker_;
    // Blanks between the last text and a tag after it show nothing anyone reads.
    const std::string_view shown = TrimEndAsEngine(run_.text);
    if (shown.size() != run_.text.size()) run_.text = std::string(shown);
    spoken.characters = CountShownCharacters(run_.text);
    spoken.text = std::move(run_.text);
    spoken.sounds = std::move(run_.sounds);
    if (turn_ >= 0) {
      out_.turns[turn_].firstLine = static_cast<int>(out_.lines.size());
      spoken.turn = turn_;
      turn_ = -1;
    }
    out_.lines.push_back(std::move(spoken));
  }
  run_.open = false;
  run_.text.clear();
  run_.sounds.clear();
}

FileScript ReadFileScript(const std::filesystem::path& path, std::string_view file, ScriptFileCollector& collector) {
  collector.begin(file);
  engine::ScenarioFileReader reader(path, engine::NewlineMode::TranslateCrLf);
  if (reader.isOpen()) {
    reader.consumeByteOrderMark();
    std::string_view text;
    int number = 0;
    while (reader.readLine(text)) collector.line(++number, text);
  }
  return collector.end();
}

}  // namespace orvane::script
