#include "engine/variable_uses.h"

#include "engine/attribute_names.h"
#include "engine/scenario_reader.h"
#include "engine/tag_catalogue.h"
#include "engine/unicode_text.h"

namespace orvane::engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimmedLeft(std::string_view text, std::size_t* dropped) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  *dropped = at;
  return text.substr(at);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

void LowerInto(std::string& out, std::string_view text) {
  out.assign(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// How a script use's offsets stand on the author's line.
struct Offsets {
  const WorkingLineMap* map = nullptr;  // null: the text read is the line itself
  std::size_t at = 0;                   // where the text read starts (on the working line)

  std::size_t start(std::size_t offset) const { return map ? map->lineOffset(at + offset) : at + offset; }
  std::size_t end(std::size_t offset) const {
    if (offset == 0) return start(0);
    return map ? map->lineOffset(at + offset - 1) + 1 : at + offset;
  }
};

VariableUse UseOf(const ScriptUse& found, int number, std::string_view line, const Offsets& offsets) {
  VariableUse use;
  use.scope = found.scope;
  use.name.assign(found.name);
  use.line = number;
  use.span = SpanOnLine(line, offsets.start(found.start), offsets.end(found.end));
  use.nameStart = offsets.start(found.nameStart);
  use.nameEnd = use.nameStart + found.name.size();
  use.read = found.read;
  use.write = found.write;
  use.defaulted = found.defaulted;
  return use;
}

}  // namespace

VariableCollector::VariableCollector() = default;

void VariableCollector::begin(std::string file, std::string relativePath) {
  facts_ = FileVariableFacts{};
  facts_.file = std::move(file);
  facts_.relativePath = std::move(relativePath);
  pipeline_ = ScenarioLinePipeline{};
  body_.reset();
  macro_ = -1;
}

FileVariableFacts VariableCollector::end() {
  macro_ = -1;
  return std::move(facts_);
}

const VariableCollector::TagKind& VariableCollector::kindOf(std::string_view name) {
  if (const auto known = kinds_.find(name); known != kinds_.end()) return known->second;
  TagKind kind;
  const TagInfo* info = FindTagInfo(name);
  if (info && info->engine) kind.info = info;
  return kinds_.emplace(std::string(name), kind).first->second;
}

void VariableCollector::line(int number, std::string_view text) {
  std::string_view working;
  if (!pipeline_.prepare(text, scratch_, working)) {
    if (!pipeline_.scriptBody()) return;
    scriptUses_.clear();
    body_.read(text, scriptUses_);
    for (const ScriptUse& found : scriptUses_) {
      if (found.scope == VariableScope::Mp && found.name.empty()) {
        if (macro_ >= 0) facts_.macros[static_cast<std::size_t>(macro_)].readsAll = true;
        continue;
      }
      VariableUse& use = facts_.uses.emplace_back(UseOf(found, number, text, Offsets{}));
      use.macro = macro_;
    }
    return;
  }
  if (working.find('[') == std::string_view::npos) return;
  FindTagMatches(working, matches_);
  for (const TagMatch& match : matches_) tag(number, text, working, match);
}

void VariableCollector::tag(int number, std::string_view line, std::string_view working, const TagMatch& match) {
  const std::string_view inner = match.inner(working);
  std::size_t nameLength = 0;
  while (nameLength < inner.size() && !IsBlank(inner[nameLength])) ++nameLength;
  if (nameLength == 0) return;
  LowerInto(lowered_, inner.substr(0, nameLength));
  const std::size_t innerAt = match.position + 1;
  if (lowered_ == "endmacro") {
    macro_ = -1;
    return;
  }
  if (lowered_ == "iscript") {
    body_.reset();
    return;
  }
  if (lowered_ == "macro") {
    ForEachWrittenAttribute(inner, [&](const WrittenAttribute& written) {
      if (!written.hasValue || LowerAscii(written.name) != "name") return;
      const std::string_view name = Trimmed(written.value);
      if (name.empty()) return;
      MacroDefinitionFacts& macro = facts_.macros.emplace_back();
      LowerInto(macro.name, name);
      macro.line = number;
      const std::size_t at = innerAt + static_cast<std::size_t>(name.data() - inner.data());
      macro.span = SpanOnLine(line, onLine(at), onLine(at + name.size() - 1) + 1);
      macro_ = static_cast<int>(facts_.macros.size()) - 1;
    });
    return;
  }
  const TagInfo* info = kindOf(lowered_).info;
  // Most tags of a scenario ([p], [r], [cm]) are the engine's and carry no attribute.
  if (info && inner.find_first_of("=*", nameLength) == std::string_view::npos) return;
  std::size_t call = 0;
  const bool calls = info == nullptr;
  if (calls) {
    call = facts_.calls.size();
    MacroCallFacts& facts = facts_.calls.emplace_back();
    facts.name = lowered_;
    facts.line = number;
    const std::size_t start = onLine(match.position);
    const std::size_t end = match.length == 0 ? start : onLine(match.position + match.length - 1) + 1;
    facts.span = SpanOnLine(line, start, end);
    facts.nameSpan = SpanOnLine(line, onLine(innerAt), onLine(innerAt + nameLength - 1) + 1);
    facts.macro = macro_;
  }
  const bool test = lowered_ == "if" || lowered_ == "elsif" || lowered_ == "ignore";
  ForEachWrittenAttribute(inner, [&](const WrittenAttribute& written) {
    const bool cond = written.name == "cond";
    if (!written.hasValue) {
      if (written.name == "*") {
        if (macro_ >= 0) facts_.macros[static_cast<std::size_t>(macro_)].readsAll = true;
        if (calls) facts_.calls[call].passesAll = true;
        return;
      }
    }
    if (calls && !cond) {
      const std::size_t at = innerAt + written.offset;
      facts_.calls[call].attributes.push_back(
          {std::string(written.name), SpanOnLine(line, onLine(at), onLine(at + written.name.size() - 1) + 1)});
    }
    if (!written.hasValue) return;
    std::size_t dropped = 0;
    const std::string_view value = TrimmedLeft(written.value, &dropped);
    const std::size_t at = innerAt + written.valueOffset + dropped;
    if (value.empty()) return;
    const TagAttribute* attribute = nullptr;
    if (info && !cond) {
      LowerInto(attributeName_, written.name);
      attribute = info->attribute(attributeName_);
    }
    const bool optional = calls || (attribute && !attribute->required);
    if (value.front() == '&') {
      script(number, line, value.substr(1), at + 1, false, calls, optional);
    } else if (value.front() == '%') {
      parameter(number, line, value, at, optional);
    } else if (cond) {
      script(number, line, value, at, true, false, false);
    } else if (calls) {
      script(number, line, value, at, false, true, true);
    } else if (attribute && attribute->writesVariable) {
      variablePath(number, line, value, at);
    } else if (attribute && attribute->kind == AttributeKind::Expression) {
      script(number, line, value, at, test && attributeName_ == "exp", false, false);
    }
  });
}

void VariableCollector::script(int number, std::string_view line, std::string_view text, std::size_t at,
                               bool condition, bool handed, bool optional) {
  scriptUses_.clear();
  expression_.reset();
  expression_.read(text, scriptUses_);
  const Offsets offsets{&pipeline_.lineMap(), at};
  for (const ScriptUse& found : scriptUses_) {
    if (found.scope == VariableScope::Mp && found.name.empty()) {
      if (macro_ >= 0) facts_.macros[static_cast<std::size_t>(macro_)].readsAll = true;
      continue;
    }
    VariableUse& use = facts_.uses.emplace_back(UseOf(found, number, line, offsets));
    use.condition = condition;
    use.optional = optional;
    use.macro = macro_;
    if (handed && !found.name.empty()) {
      use.handed = true;
      use.read = true;
      use.write = true;
    }
  }
}

void VariableCollector::parameter(int number, std::string_view line, std::string_view value, std::size_t at,
                                  bool optional) {
  // "%name|default": the name up to the bar, trimmed; a bar gives the default.
  const std::size_t bar = value.find('|');
  const std::string_view written = value.substr(1, bar == std::string_view::npos ? std::string_view::npos : bar - 1);
  const std::string_view name = Trimmed(written);
  if (name.empty()) return;
  VariableUse& use = facts_.uses.emplace_back();
  use.scope = VariableScope::Mp;
  use.name.assign(name);
  use.line = number;
  std::size_t valueEnd = value.size();
  while (valueEnd > 0 && IsBlank(value[valueEnd - 1])) --valueEnd;
  use.span = SpanOnLine(line, onLine(at), onLine(at + valueEnd - 1) + 1);
  use.nameStart = onLine(at + static_cast<std::size_t>(name.data() - value.data()));
  use.nameEnd = use.nameStart + name.size();
  use.defaulted = bar != std::string_view::npos;
  use.optional = optional;
  use.macro = macro_;
}

void VariableCollector::variablePath(int number, std::string_view line, std::string_view value, std::size_t at) {
  // The value names the variable: read it as the target of an assignment.
  std::string assignment(Trimmed(value));
  const std::size_t length = assignment.size();
  assignment += "=0";
  scriptUses_.clear();
  expression_.reset();
  expression_.read(assignment, scriptUses_);
  const Offsets offsets{&pipeline_.lineMap(), at};
  for (const ScriptUse& found : scriptUses_) {
    if (found.end > length || found.name.empty()) continue;
    VariableUse& use = facts_.uses.emplace_back(UseOf(found, number, line, offsets));
    use.macro = macro_;
  }
}

namespace {

FileVariableFacts ReadAll(VariableCollector& collector, std::string file, std::string relativePath,
                          ScenarioFileReader& reader) {
  collector.begin(std::move(file), std::move(relativePath));
  reader.consumeByteOrderMark();
  std::string_view line;
  int number = 0;
  while (reader.readLine(line)) collector.line(++number, line);
  return collector.end();
}

}  // namespace

FileVariableFacts ScenarioTextVariables(VariableCollector& collector, std::string file, std::string relativePath,
                                        std::string_view text) {
  ScenarioFileReader reader(std::string(text), {}, NewlineMode::TranslateCrLf);
  return ReadAll(collector, std::move(file), std::move(relativePath), reader);
}

FileVariableFacts ScenarioFileVariables(VariableCollector& collector, std::string file, std::string relativePath,
                                        const std::filesystem::path& path, std::string* buffer) {
  ScenarioFileReader reader(path, NewlineMode::TranslateCrLf, buffer);
  if (!reader.isOpen()) {
    FileVariableFacts facts;
    facts.file = std::move(file);
    facts.relativePath = std::move(relativePath);
    return facts;
  }
  return ReadAll(collector, std::move(file), std::move(relativePath), reader);
}

FileVariableFacts ScriptFileVariables(std::string relativePath, std::string_view text) {
  FileVariableFacts facts;
  facts.file = relativePath;
  facts.relativePath = std::move(relativePath);
  facts.script = true;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ScriptVariableReader reader(false);
  std::vector<ScriptUse> found;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    found.clear();
    reader.read(line, found);
    for (const ScriptUse& use : found) {
      if (use.scope == VariableScope::Mp) continue;  // a tag's own parameters in a script file
      facts.uses.push_back(UseOf(use, number, line, Offsets{}));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return facts;
}

}  // namespace orvane::engine
