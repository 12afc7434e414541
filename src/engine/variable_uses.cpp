/*
 * Gathers each file's facts on variables and macros from the lines a scenario scan hands a
 * VariableFileReader, and from script files line by line. For a scenario, line() passes each kept
 * line's tags to tag(), which names the tag through kindOf and skips engine tags with nothing to
 * read. read() then records macro definitions and calls, and sends values to script(), parameter()
 * or variablePath(), each of which appends uses to the facts. From line to line the reader carries
 * the open macro (macro_) and whether an [iscript] body is open, and it turns working-line offsets
 * into byte and UTF-16 spans on the stored line.
 */
#include "engine/variable_uses.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/attribute_names.h"
#include "engine/scenario_parse.h"
#include "engine/tag_catalogue.h"
#include "engine/unicode_text.h"

namespace orvane::engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Also reports how many blanks it dropped, so a caller can move a value's offset to its first kept
// byte.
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

// Reuses out's buffer; only ASCII letters change, and every other byte is copied as it stands.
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

  // The readers' offsets are relative to the text read; with a map they are shifted by `at` and
  // mapped from the working line to the author's line.
  std::size_t start(std::size_t offset) const { return map ? map->lineOffset(at + offset) : at + offset; }
  // An exclusive end maps the last byte covered and steps past it rather than mapping the end
  // itself: an end of 5 maps byte 4, then adds one. An end of zero covers nothing and sits at the
  // start.
  std::size_t end(std::size_t offset) const {
    if (offset == 0) return start(0);
    return map ? map->lineOffset(at + offset - 1) + 1 : at + offset;
  }
};

// Copies the reader's flags unchanged; nameEnd is the mapped name start plus the name's length,
// not a mapped offset.
VariableUse UseOf(const ScriptUse& found, int number, LineSpans& spans, const Offsets& offsets) {
  VariableUse use;
  use.scope = found.scope;
  use.name.assign(found.name);
  use.line = number;
  use.span = spans.span(offsets.start(found.start), offsets.end(found.end));
  use.nameStart = offsets.start(found.nameStart);
  use.nameEnd = use.nameStart + found.name.size();
  use.read = found.read;
  use.write = found.write;
  use.defaulted = found.defaulted;
  use.tested = found.tested;
  return use;
}

// Whether `written` is `lowered` but for ASCII letter case.
bool SameName(std::string_view written, std::string_view lowered) {
  // Only `written` is folded, so `lowered` must already be lower-case: "Exp" matches "exp".
  if (written.size() != lowered.size()) return false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    char c = written[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowered[i]) return false;
  }
  return true;
}

// A name that is not macro, endmacro or an engine tag in the catalogue keeps TagKind's default
// role, no info and an empty evaluated list.
TagKind KindOf(std::string_view written) {
  TagKind kind;
  kind.lowered = LowerAscii(written);
  if (kind.lowered == "macro") {
    kind.role = TagKind::Role::MacroStart;
  } else if (kind.lowered == "endmacro") {
    kind.role = TagKind::Role::MacroEnd;
  } else if (const TagInfo* info = FindTagInfo(kind.lowered); info && info->engine) {
    kind.role = TagKind::Role::Engine;
    kind.info = info;
    for (const TagAttribute& attribute : info->attributes) {
      // Evaluated attributes are those read as an expression or as a variable name to write; on an
      // engine tag read() looks only at these.
      if (attribute.kind == AttributeKind::Expression || attribute.writesVariable) kind.evaluated.push_back(&attribute);
    }
    // Marks the tags whose exp is a condition; read() passes that flag for exp alone.
    kind.test = kind.lowered == "if" || kind.lowered == "elsif" || kind.lowered == "ignore";
  }
  return kind;
}

// A name of up to 16 bytes as two words, ASCII letters lower-cased (the engine's tags are
// lower-case): how the table of engine tags below is keyed. Longer names have no key.
struct NameKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  bool operator==(const NameKey&) const = default;
};

// Byte i goes to byte i % 8 of low for the first eight bytes and of high for the next eight, so
// "if" gives low = 'i' | 'f' << 8 and high = 0. Names that differ only in ASCII case share a key.
std::optional<NameKey> KeyOf(std::string_view name) {
  if (name.empty() || name.size() > 16) return std::nullopt;
  NameKey key;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto c = static_cast<std::uint64_t>(static_cast<unsigned char>(name[i]));
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    (i < 8 ? key.low : key.high) |= c << (8 * (i % 8));
  }
  return key;
}

std::size_t SlotOf(const NameKey& key, std::size_t slots) {
  // Multiplies each word by its own constant, joins them by XOR and keeps the bits above 40 before
  // taking the remainder by the slot count.
  return static_cast<std::size_t>(((key.low * 0x9E3779B97F4A7C15ull) ^ (key.high * 0xC2B2AE3D27D4EB4Full)) >> 40) %
         slots;
}

// Every engine tag's kind, built once and never changed: read by every reading thread at once.
class EngineKinds {
 public:
  // Open addressing with linear probing: a taken slot passes the entry on to the next, wrapping at
  // the end, and find() walks the same run until a free slot.
  EngineKinds() {
    for (const TagInfo& info : AllTagInfos()) {
      const auto key = KeyOf(info.name);
      if (!key) continue;
      TagKind kind = KindOf(info.name);
      if (kind.role == TagKind::Role::Call) continue;  // not the engine's
      std::size_t slot = SlotOf(*key, kSlots);
      while (used_[slot]) slot = (slot + 1) % kSlots;
      used_[slot] = true;
      keys_[slot] = *key;
      kinds_[slot] = std::move(kind);
      // One-letter names also go in a table indexed directly by their byte; the pointer stays good
      // because kinds_ is a fixed array in the one static instance.
      if (info.name.size() == 1) letters_[static_cast<unsigned char>(info.name[0])] = &kinds_[slot];
    }
  }
  // A name of one lower-case ASCII letter ([p], [r], [l], [s]: most tags of a scenario).
  const TagKind* letter(unsigned char c) const { return c < 128 ? letters_[c] : nullptr; }
  // Stops at the first free slot of the probe run, so a name that is not in the table ends there
  // with null.
  const TagKind* find(const NameKey& key) const {
    for (std::size_t slot = SlotOf(key, kSlots); used_[slot]; slot = (slot + 1) % kSlots) {
      if (keys_[slot] == key) return &kinds_[slot];
    }
    return nullptr;
  }

 private:
  static constexpr std::size_t kSlots = 1024;  // a quarter full: short probes
  std::array<bool, kSlots> used_{};
  std::array<NameKey, kSlots> keys_{};
  std::array<TagKind, kSlots> kinds_{};
  // Indexed by a name's byte; letter() refuses bytes of 128 and above before indexing.
  std::array<const TagKind*, 128> letters_{};
};

// A function-local static is built once, on the first call, even when threads call at once; after
// that it is only read.
const EngineKinds& TheEngineKinds() {
  static const EngineKinds kinds;
  return kinds;
}

// Whether a tag's attributes (its inner text after the name) can hold a use outside the
// attributes the engine evaluates: an entity (&), a macro parameter (%), the bare "*" (not a
// label's "=*start"), or a cond attribute. Eight bytes at a time: most tags hold none of them.
bool MayHoldUseAt(std::string_view text, std::size_t i) {
  // Called only on a byte the word scan marked, or on a tail byte.
  switch (text[i]) {
    case '&':
    case '%':
      return true;
    case '*':
      // Needs a blank on both sides, so " * " counts while "=*start" does not.
      return i > 0 && IsBlank(text[i - 1]) && (i + 1 == text.size() || IsBlank(text[i + 1]));
    case '=': {
      std::size_t end = i;
      while (end > 0 && IsBlank(text[end - 1])) --end;
      // Walks back over blanks before '=' and wants "cond" with a blank before it: " cond = "
      // matches, while "second=" does not, though it ends in "cond". The text after a tag's name
      // starts with the blank that ended the name, so a first cond attribute has a blank before it
      // too.
      return end >= 5 && text.substr(end - 4, 4) == "cond" && IsBlank(text[end - 5]);
    }
    default:
      return false;
  }
}

bool MayHoldUses(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const auto has = [](std::uint64_t word, unsigned char c) {
    // x has a zero byte wherever word holds c; subtracting one from each byte sets the high bit of
    // every zero byte, and ~x drops the bytes whose high bit was already set.
    const std::uint64_t x = word ^ (kOnes * c);
    return (x - kOnes) & ~x & kHighs;
  };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    // Each marked byte is a candidate (a mark above a true one may be a false one): look at each.
    for (std::uint64_t marks = has(word, '&') | has(word, '%') | has(word, '*') | has(word, '='); marks != 0;
         marks &= marks - 1) {
      // countr_zero gives the lowest mark's bit, and dividing by eight gives that byte's place in
      // the word: a mark at bit 23 is byte 2. Each pass then clears the lowest mark.
      if (MayHoldUseAt(text, i + static_cast<std::size_t>(std::countr_zero(marks)) / 8)) return true;
    }
  }
  // The last one to seven bytes are checked one at a time.
  for (; i < text.size(); ++i) {
    if (MayHoldUseAt(text, i)) return true;
  }
  return false;
}

}  // namespace

// Tries three lookups in order: the one-letter table, the keyed engine table, then this reader's
// own map, which runs KindOf once per distinct spelling. A name over 16 bytes, or one the engine
// table lacks, always reaches the map.
const TagKind& VariableFileReader::kindOf(std::string_view written) {
  if (written.size() == 1) {
    if (const TagKind* engine = TheEngineKinds().letter(static_cast<unsigned char>(written[0]))) return *engine;
  }
  if (const auto key = KeyOf(written)) {
    if (const TagKind* engine = TheEngineKinds().find(*key)) return *engine;
  }
  auto found = otherKinds_.find(written);
  if (found == otherKinds_.end()) found = otherKinds_.emplace(std::string(written), KindOf(written)).first;
  return found->second;
}

std::string ListedNameOf(std::string_view relativePath) {
  // Nine is the length of "scenario/": "scenario/first.ks" is listed as "first.ks", and any other
  // path stays whole.
  if (relativePath.starts_with("scenario/")) relativePath.remove_prefix(9);
  return std::string(relativePath);
}

// Counts UTF-16 units on from the last byte asked rather than from the line start, so rising asks
// cost only the bytes between them; an ask before the last one restarts from zero.
std::size_t LineSpans::unitsAt(std::size_t byte) {
  byte = std::min(byte, line_.size());
  if (byte < byte_) {
    byte_ = 0;
    units_ = 0;
  }
  units_ += Utf16Length(line_.substr(byte_, byte - byte_));
  byte_ = byte;
  return units_;
}

// Clamps end to the line and start to end, so a start past the end gives an empty span at the end;
// start is asked first so that the end's count carries on from it.
LineSpan LineSpans::span(std::size_t start, std::size_t end) {
  end = std::min(end, line_.size());
  start = std::min(start, end);
  LineSpan span;
  span.byteStart = start;
  span.byteEnd = end;
  span.utf16Start = unitsAt(start);
  span.utf16End = unitsAt(end);
  return span;
}

void VariableFileReader::line(const ScenarioLine& line) {
  spans_.reset(line.stored);
  if (!line.kept) {
    // The scan skips comment lines and script bodies alike; a line skipped after [iscript] is
    // script text, unless it is a comment line there too (the engine drops those first).
    if (!inScript_) return;
    // Inside a script, a line whose first non-blank byte is ';' is a comment and yields nothing.
    const std::size_t first = line.stored.find_first_not_of(" \t");
    if (first != std::string_view::npos && line.stored[first] == ';') return;
    scriptUses_.clear();
    // body_ keeps its state from line to line and is reset only when a new [iscript] opens;
    // offsets need no map or shift, since they already lie on the stored line.
    body_.read(line.stored, scriptUses_);
    addScriptUses(line, nullptr, 0, false, false, false);
    return;
  }
  // A line kept inside a script holds its [endscript]; the pipeline's own test starts the next.
  inScript_ = false;
  for (const TagMatch& match : line.tags) tag(line, match);
  // line.tags holds the first batch; while moreTagsAt is not zero, the rest are found batch by
  // batch from the position each call returns, until that is zero or past the line.
  for (std::size_t at = line.moreTagsAt; at != 0 && at < line.working.size();) {
    more_.clear();
    at = FindTagMatches(line.working, at, kTagBatch, more_);
    for (const TagMatch& match : more_) tag(line, match);
  }
  // The pipeline's test: "[iscript" or "@iscript" anywhere on the line.
  for (std::size_t at = line.working.find("iscript"); at != std::string_view::npos;
       at = line.working.find("iscript", at + 1)) {
    // The test runs after this line's tags are read, so only the lines that follow are script
    // body; body_ starts fresh for it.
    if (at > 0 && (line.working[at - 1] == '[' || line.working[at - 1] == '@')) {
      inScript_ = true;
      body_.reset();
      break;
    }
  }
}

void VariableFileReader::addScriptUses(const ScenarioLine& line, const WorkingLineMap* map, std::size_t at,
                                       bool condition, bool handed, bool optional) {
  const Offsets offsets{map, at};
  for (const ScriptUse& found : scriptUses_) {
    // A parameter use with no name reads every parameter: it marks the open macro and adds no use,
    // and outside a macro it is dropped.
    if (found.scope == VariableScope::Mp && found.name.empty()) {
      if (macro_ >= 0) facts_.macros[static_cast<std::size_t>(macro_)].readsAll = true;
      continue;
    }
    // The use belongs to the macro open at this line, or to -1 outside one.
    VariableUse& use = facts_.uses.emplace_back(UseOf(found, line.number, spans_, offsets));
    use.condition = condition;
    use.optional = optional;
    use.macro = macro_;
    // Handed uses are marked both read and written, whatever the expression reader found.
    if (handed && !found.name.empty()) {
      use.handed = true;
      use.read = true;
      use.write = true;
    }
  }
}

void VariableFileReader::tag(const ScenarioLine& line, const TagMatch& match) {
  const std::string_view inner = match.inner(line.working);
  std::size_t nameLength = 0;
  while (nameLength < inner.size() && !IsBlank(inner[nameLength])) ++nameLength;
  // A tag with no name, such as "[ ]", yields nothing.
  if (nameLength == 0) return;
  const TagKind& kind = kindOf(inner.substr(0, nameLength));
  // Most tags of a scenario are the engine's ([p], [r], [playse storage=a.ogg]) and hold no use,
  // no macro definition and no call.
  if (kind.info && kind.evaluated.empty() && !MayHoldUses(inner.substr(nameLength))) return;
  read(line, match, kind, nameLength);
}

void VariableFileReader::read(const ScenarioLine& line, const TagMatch& match, const TagKind& kind,
                              std::size_t nameLength) {
  const std::string_view inner = match.inner(line.working);
  const TagInfo* info = kind.info;
  if (kind.role == TagKind::Role::MacroEnd) {
    // Ends the open macro, so later uses and calls belong to none.
    macro_ = -1;
    return;
  }
  const std::string& tagName = kind.lowered;
  const std::size_t innerAt = match.position + 1;
  const auto onLine = [&](std::size_t working) { return line.map->lineOffset(working); };
  // Like Offsets::end, spanOf maps the last byte covered and steps past it; a length of zero gives
  // an empty span at the start.
  const auto spanOf = [&](std::size_t start, std::size_t length) {
    return spans_.span(onLine(start), length == 0 ? onLine(start) : onLine(start + length - 1) + 1);
  };
  if (kind.role == TagKind::Role::MacroStart) {
    ForEachWrittenAttribute(inner, [&](const WrittenAttribute& written) {
      // Only a name attribute with a value opens a macro; the name is trimmed and lower-cased, and
      // an empty one leaves the open macro as it was.
      if (!written.hasValue || LowerAscii(written.name) != "name") return;
      const std::string_view name = Trimmed(written.value);
      if (name.empty()) return;
      MacroDefinitionFacts& macro = facts_.macros.emplace_back();
      LowerInto(macro.name, name);
      macro.line = line.number;
      macro.span = spanOf(innerAt + static_cast<std::size_t>(name.data() - inner.data()), name.size());
      // Uses and calls that follow point at this macro by its index until [endmacro].
      macro_ = static_cast<int>(facts_.macros.size()) - 1;
    });
    return;
  }
  std::size_t call = 0;
  // A tag without engine info is a macro call here, since macro and endmacro have already returned
  // above.
  const bool calls = info == nullptr;
  if (calls) {
    call = facts_.calls.size();
    MacroCallFacts& facts = facts_.calls.emplace_back();
    facts.name = tagName;
    facts.line = line.number;
    facts.span = spanOf(match.position, match.length);
    facts.nameSpan = spanOf(innerAt, nameLength);
    facts.macro = macro_;
  }
  ForEachWrittenAttribute(inner, [&](const WrittenAttribute& written) {
    const bool cond = written.name == "cond";
    // A bare "*" makes the open macro read all its parameters and the call pass all its
    // attributes.
    if (!written.hasValue && written.name == "*") {
      if (macro_ >= 0) facts_.macros[static_cast<std::size_t>(macro_)].readsAll = true;
      if (calls) facts_.calls[call].passesAll = true;
      return;
    }
    // Each attribute a call writes, except cond, is recorded as passed, whether or not it has a
    // value.
    if (calls && !cond) {
      facts_.calls[call].attributes.push_back(
          {std::string(written.name), spanOf(innerAt + written.offset, written.name.size())});
    }
    if (!written.hasValue) return;
    std::size_t dropped = 0;
    const std::string_view value = TrimmedLeft(written.value, &dropped);
    // `at` is the value's first kept byte on the working line.
    const std::size_t at = innerAt + written.valueOffset + dropped;
    if (value.empty()) return;
    const bool entity = value.front() == '&' || value.front() == '%';
    if (entity) {
      // Whether the engine needs the value: a missing macro parameter then leaves it empty.
      bool optional = calls;
      // On an engine tag, the value is optional only for a listed attribute that is not required;
      // an unlisted attribute or a cond makes it needed, while in a call every value is optional.
      if (info && !cond) {
        LowerInto(attributeName_, written.name);
        const TagAttribute* attribute = info->attribute(attributeName_);
        optional = attribute && !attribute->required;
      }
      if (value.front() == '&') {
        // After '&' the rest is an expression; on a call its uses are handed.
        script(line, value.substr(1), at + 1, false, calls, optional);
      } else {
        parameter(line, value, at, optional);
      }
    } else if (cond) {
      script(line, value, at, true, false, false);
    } else if (calls) {
      // A call's plain value is read as an expression too, marked handed and optional.
      script(line, value, at, false, true, true);
    } else {
      // Attribute names match the evaluated ones regardless of ASCII case; a writing attribute
      // names a variable, the others hold expressions, and an unmatched attribute is not read.
      for (const TagAttribute* evaluated : kind.evaluated) {
        if (!SameName(written.name, evaluated->name)) continue;
        if (evaluated->writesVariable) {
          variablePath(line, value, at);
        } else {
          script(line, value, at, kind.test && evaluated->name == "exp", false, false);
        }
        break;
      }
    }
  });
}

void VariableFileReader::script(const ScenarioLine& line, std::string_view text, std::size_t at, bool condition,
                                bool handed, bool optional) {
  // A game writes the same expressions over and over (cond="f.flag", exp="f.love += 1"): each
  // text is read once per thread, its uses kept with names that point into the kept text.
  struct Read {
    std::vector<ScriptUse> uses;
  };
  // At most kKept texts are kept per thread, and the whole cache is cleared when it fills; texts
  // over kLongest bytes are read every time and never kept.
  constexpr std::size_t kKept = 4096;
  constexpr std::size_t kLongest = 256;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // Being thread_local, each reading thread has its own cache and takes no lock.
  thread_local std::unordered_map<std::string, Read, TextHash, std::equal_to<>> known;
  scriptUses_.clear();
  if (text.size() > kLongest) {
    expression_.reset();
    expression_.read(text, scriptUses_);
  } else {
    auto found = known.find(text);
    if (found == known.end()) {
      if (known.size() >= kKept) known.clear();
      found = known.emplace(std::string(text), Read{}).first;
      expression_.reset();
      // Reads the stored key, not `text`, so kept names point into the map's own string; an
      // unordered_map entry's key stays in place when the map grows.
      expression_.read(found->first, found->second.uses);
    }
    // Copies the kept uses, because addScriptUses reads scriptUses_.
    scriptUses_ = found->second.uses;
  }
  addScriptUses(line, line.map, at, condition, handed, optional);
}

void VariableFileReader::parameter(const ScenarioLine& line, std::string_view value, std::size_t at, bool optional) {
  // "%name|default": the name up to the bar, trimmed; a bar gives the default.
  const std::size_t bar = value.find('|');
  // "%face|smile" gives a bar at 5 and the name "face", marked defaulted; "%|smile" has an empty
  // name and records nothing.
  const std::string_view written = value.substr(1, bar == std::string_view::npos ? std::string_view::npos : bar - 1);
  const std::string_view name = Trimmed(written);
  if (name.empty()) return;
  const WorkingLineMap& map = *line.map;
  VariableUse& use = facts_.uses.emplace_back();
  use.scope = VariableScope::Mp;
  use.name.assign(name);
  use.line = line.number;
  // The span runs from '%' to the value's last non-blank byte; the value is non-empty and starts
  // with '%', so valueEnd is at least one.
  std::size_t valueEnd = value.size();
  while (valueEnd > 0 && IsBlank(value[valueEnd - 1])) --valueEnd;
  use.span = spans_.span(map.lineOffset(at), map.lineOffset(at + valueEnd - 1) + 1);
  use.nameStart = map.lineOffset(at + static_cast<std::size_t>(name.data() - value.data()));
  use.nameEnd = use.nameStart + name.size();
  use.defaulted = bar != std::string_view::npos;
  use.optional = optional;
  use.macro = macro_;
}

void VariableFileReader::variablePath(const ScenarioLine& line, std::string_view value, std::size_t at) {
  // The value names the variable: read it as the target of an assignment.
  std::string assignment(Trimmed(value));
  const std::size_t length = assignment.size();
  assignment += "=0";
  scriptUses_.clear();
  expression_.reset();
  expression_.read(assignment, scriptUses_);
  // Keeps only uses within the original name: "f.score" becomes "f.score=0" with length 7, and
  // anything ending past 7 comes from "=0".
  std::erase_if(scriptUses_, [&](const ScriptUse& found) { return found.end > length || found.name.empty(); });
  addScriptUses(line, line.map, at, false, false, false);
}

FileVariableFacts ScenarioTextVariables(std::string relativePath, std::string_view text) {
  FileVariableFacts facts;
  // The listed name is taken before relativePath is moved from.
  facts.file = ListedNameOf(relativePath);
  facts.relativePath = std::move(relativePath);
  // The reader writes into `facts` by reference, so facts must outlive the observation; it is
  // returned only afterwards.
  VariableFileReader reader(facts);
  ObserveScenarioText(text, reader);
  return facts;
}

FileVariableFacts ScenarioFileVariables(std::string relativePath, const std::filesystem::path& path) {
  FileVariableFacts facts;
  facts.file = ListedNameOf(relativePath);
  facts.relativePath = std::move(relativePath);
  VariableFileReader reader(facts);
  ObserveScenarioFile(path, reader);
  return facts;
}

FileVariableFacts ScriptFileVariables(std::string relativePath, std::string_view text) {
  FileVariableFacts facts;
  // A script file keeps its whole relative path as its name, with no "scenario/" prefix dropped.
  facts.file = relativePath;
  facts.relativePath = std::move(relativePath);
  facts.script = true;
  // A UTF-8 byte order mark is dropped so that offsets start at the first character.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  ScriptVariableReader reader(false);
  std::vector<ScriptUse> found;
  LineSpans spans;
  int number = 0;
  std::size_t start = 0;
  // Lines split on '\n', lose a trailing '\r' and are numbered from 1, with the reader keeping its
  // state across them: "a\nb\n" gives "a", "b" and an empty third line, and empty text gives one
  // empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    found.clear();
    reader.read(line, found);
    spans.reset(line);
    for (const ScriptUse& use : found) {
      if (use.scope == VariableScope::Mp) continue;  // a tag's own parameters in a script file
      // Offsets{} leaves offsets as the reader gives them, on the line itself.
      facts.uses.push_back(UseOf(use, number, spans, Offsets{}));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return facts;
}

}  // namespace orvane::engine
