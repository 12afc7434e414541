#include "engine/scenario_parse.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "engine/file_references.h"
#include "engine/macro_definitions.h"
#include "engine/report_sections.h"
#include "engine/tag_catalogue.h"
#include "engine/tag_checks.h"
#include "engine/text_predicates.h"
#include "engine/vocabulary.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// Tag names to their traits, looked up once per tag of the whole project: open addressing with
// the names inline, so that a lookup reads one slot and compares bytes in place.
class TraitsTable {
 public:
  void add(std::string_view name, TagTraits traits) { slotFor(name) = Slot::Of(name, traits); }
  TagTraits* find(std::string_view name) {
    Slot& slot = slotFor(name);
    return slot.used ? &slot.traits : nullptr;
  }
  const TagTraits* find(std::string_view name) const { return const_cast<TraitsTable*>(this)->find(name); }
  void forEach(const std::function<void(std::string_view, TagTraits&)>& visit) {
    for (Slot& slot : slots_) {
      if (slot.used) visit(std::string_view(slot.name, slot.length), slot.traits);
    }
  }

 private:
  static constexpr std::size_t kLongest = 31;  // longer names are no tag's
  struct Slot {
    bool used = false;
    std::uint8_t length = 0;
    char name[kLongest] = {};
    TagTraits traits;
    static Slot Of(std::string_view name, TagTraits traits) {
      Slot slot;
      slot.used = true;
      slot.length = static_cast<std::uint8_t>(name.size());
      std::copy(name.begin(), name.end(), slot.name);
      slot.traits = traits;
      return slot;
    }
    bool holds(std::string_view name) const {
      return length == name.size() && std::equal(name.begin(), name.end(), this->name);
    }
  };
  static std::uint32_t HashOf(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }
  Slot& slotFor(std::string_view name) {
    if (name.size() > kLongest) return none_;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = HashOf(name) & mask;; i = (i + 1) & mask) {
      if (!slots_[i].used || slots_[i].holds(name)) return slots_[i];
    }
  }
  std::vector<Slot> slots_ = std::vector<Slot>(2048);  // a power of two, well above the tags known
  Slot none_;
};

}  // namespace

TagTraits TraitsOfTag(std::string_view name) {
  static const TraitsTable traits = [] {
    TraitsTable table;
    const auto entry = [&](std::string_view name) -> TagTraits& {
      if (!table.find(name)) table.add(name, {});
      return *table.find(name);
    };
    for (const TagInfo& tag : AllTagInfos()) {
      entry(tag.name).info = &tag;
      if (tag.engine || tag.vocabulary) entry(tag.name).builtIn = true;
      if (tag.followsFiles() || !TransitionPairsOf(tag.name).empty() || !RequiredParams(tag.name).empty())
        entry(tag.name).checked = true;
    }
    entry("plugin").checked = true;
    table.forEach([](std::string_view name, TagTraits& traits) { traits.transitions = &TransitionPairsOf(name); });
    return table;
  }();
  const TagTraits* found = traits.find(name);
  return found ? *found : TagTraits{};
}

void LedgerRows::add(const TagInFile& tag, std::string_view kind, const std::string& value, bool dynamic,
                     const EnginePath& path) {
  // Only the resolved path is made, into a string kept from row to row.
  if (dynamic) {
    resolved_.clear();
  } else {
    AssignLedgerPathText(resolved_, path);
  }
  AppendLedgerRow(text, LedgerRowView{kind, value, tag.fileName, tag.lineNumber, dynamic, tag.name, resolved_});
  ++count;
}

void LedgerRows::addTag(const TagInFile& tag, const FileReferenceList& files, const std::vector<TransitionPair>& pairs,
                        const Attributes& attributes) {
  for (const FileReference& ref : files) add(tag, ref.ledgerKind, ref.value, ref.dynamic, ref.path);
  for (const TransitionStorage& storage : TransitionStoragesOf(tag.name, pairs, attributes)) {
    add(tag, "シナリオ", storage.value, storage.dynamic, storage.path);
  }
}

namespace {

// Appends `text` to the arena; returns where it starts.
std::size_t Keep(std::string& arena, std::string_view text) {
  const std::size_t at = arena.size();
  arena.append(text);
  return at;
}

template <typename T>
T& NextSlot(std::vector<T>& slots, std::size_t& count) {
  if (count == slots.size()) slots.emplace_back();
  return slots[count++];
}

// The unreferenced-audio lists keep the loose rule over the value as written, and also count
// the file the engine actually requests.
void MarkAudioUsed(AudioFileIndex& soundEffects, AudioFileIndex& bgm, const FileReference& ref) {
  const bool se = ref.audio == AudioHome::SoundEffects;
  // A name the engine reads as an address never reaches the sound folders under that name.
  if (!ref.path.readAsAddress) (se ? soundEffects : bgm).use(ref.value);
  const std::string_view in = ref.path.inRoot;
  const std::string_view home = se ? "sound/" : "bgm/";
  // Usually the engine's path is the value in its own folder, already counted.
  if (in.starts_with(home) && in.substr(home.size()) == ref.value) return;
  if (in.starts_with("sound/")) soundEffects.use(in.substr(6));
  if (in.starts_with("bgm/")) bgm.use(in.substr(4));
}

// What the reading thread can settle about a tag's files before the checks: which sound files
// it uses (unless the tag ends at a computed sound value first), and which files the listings
// show.
void SettleFiles(const ScenarioParseInputs& inputs, ParsedTag& tag) {
  if (inputs.soundEffects && inputs.bgm && !tag.endsAtComputedSound) {
    for (const FileReference& ref : tag.files) {
      if (ref.kind == FileKind::Audio && ref.audio != AudioHome::None && !ref.dynamic && !ref.path.address)
        MarkAudioUsed(*inputs.soundEffects, *inputs.bgm, ref);
    }
  }
  if (!inputs.listings) return;
  for (std::size_t i = 0; i < tag.files.size(); ++i) {
    EnginePath& path = tag.files[i].path;
    if (!tag.files[i].dynamic && !path.address && !path.outside) path.listed = inputs.listings->listsFile(path.inRoot);
  }
}

// What reading a tag needs of its line and file.
struct TagContext {
  const ScenarioParseInputs& inputs;
  const std::unordered_set<std::string>& ownMacros;  // the file's macros so far
  bool commandLine = false;
  int lineNumber = 0;
};

void ReadTag(std::string_view line, const TagMatch& match, const TagContext& context, ParsedTag& tag,
             LedgerRows& ledger) {
  const ScenarioParseInputs& inputs = context.inputs;
  tag.match = match;
  const std::string_view inner = match.inner(line);
  tag.name = getTagName(inner);
  tag.traits = TraitsOfTag(tag.name);
  if (tag.traits.checked) {
    ParseTagAttributes(line, match, tag.attributes);
    tag.passThrough = HasPassThroughMarker(inner);
    tag.endsAtComputedSound = EndsAtComputedSound(tag.name, tag.attributes);
    FileReferencesOf(tag.name, tag.attributes, tag.files, inputs.addressRule);
    if ((tag.name == "se" || tag.name == "bgm") && !FindDoubleQuotedStorage(inner)) tag.files.clear();
    SettleFiles(inputs, tag);
    ledger.addTag({inputs.fileName, context.lineNumber, tag.name}, tag.files,
                  tag.traits.transitions ? *tag.traits.transitions : TransitionPairsOf(tag.name), tag.attributes);
  } else {
    tag.attributes.clear();
    tag.files.clear();
    tag.passThrough = false;
    tag.endsAtComputedSound = false;
  }
  tag.javaScript = looksLikeJsBracketExpression(inner);
  tag.recognised = tag.traits.builtIn || (inputs.userMacros && inputs.userMacros->count(tag.name) != 0) ||
                   context.ownMacros.count(tag.name) != 0;
  // The "]" that closes a command line is the rewrite's, not the author's: the game reads an
  // "@" line whole, and an open quote there simply runs to the line's end.
  tag.unclosedQuote = match.unclosedQuote && !(context.commandLine && match.position + match.length == line.size());
}

ScenarioFileReader OpenReader(const fs::path& path, std::optional<KeptScenarioText>& kept, std::string& buffer) {
  if (!kept) return ScenarioFileReader(path, NewlineMode::TranslateCrLf, &buffer);
  return ScenarioFileReader(std::move(kept->text), kept->damage, NewlineMode::TranslateCrLf);
}

}  // namespace

void ParseScenarioFile(const fs::path& path, std::optional<KeptScenarioText> kept, const ScenarioParseInputs& inputs,
                       std::string& buffer, ParsedScenario& out) {
  out.opened = out.byteOrderMark = out.stoppedAtInvalidUtf8 = out.endedAtNul = false;
  out.invalidLineNumber = 0;
  out.arena.clear();
  out.text.clear();
  out.lineCount = out.tagCount = 0;
  out.ledger.clear();
  out.macroSets.clear();

  const bool fromText = kept.has_value();
  ScenarioFileReader reader = OpenReader(path, kept, buffer);
  out.opened = reader.isOpen();
  const ScenarioFileObservers* observers = inputs.observers && !inputs.observers->empty() ? inputs.observers : nullptr;
  if (!out.opened) {
    if (observers) observers->end();
    return;
  }
  out.byteOrderMark = reader.consumeByteOrderMark();

  ScenarioLinePipeline pipeline;
  std::string_view stored;
  std::string scratch;
  std::string_view line;
  std::vector<TagMatch> matches;
  std::unordered_set<std::string> ownMacros;  // defined in this file so far
  int lineNumber = 0;
  while (reader.readLine(stored)) {
    ++lineNumber;
    const bool notUtf8 = lineNumber == reader.firstReplacedLine();
    const bool working = pipeline.prepare(stored, scratch, line);
    if (!working) {
      if (observers) {
        ScenarioLine skipped;
        skipped.number = lineNumber;
        skipped.stored = stored;
        observers->line(skipped);
      }
      if (!notUtf8) continue;
    }
    const bool unchanged = working && line.data() == stored.data() && line.size() == stored.size();
    // A line the pipeline left as it was defines no macro that the earlier read did not
    // already collect from the same line.
    if (working && !(unchanged && inputs.macrosCollected)) {
      if (auto macro = DefinedMacroName(line)) ownMacros.insert(std::move(*macro));
    }
    matches.clear();
    std::size_t moreTagsAt = line.size();
    if (working) {
      moreTagsAt = FindTagMatches(line, 0, kTagBatch, matches);
      if (observers) {
        ScenarioLine kept;
        kept.number = lineNumber;
        kept.stored = stored;
        kept.kept = true;
        kept.working = line;
        kept.map = &pipeline.lineMap();
        kept.tags = matches;
        kept.moreTagsAt = moreTagsAt < line.size() ? moreTagsAt : 0;
        observers->line(kept);
      }
    }
    if (!notUtf8 && matches.empty()) continue;

    ParsedLine& parsed = NextSlot(out.lines, out.lineCount);
    parsed.lineNumber = lineNumber;
    parsed.notUtf8 = notUtf8;
    parsed.working = working;
    // Lines of a kept text stay where they are; those of a file read in blocks are copied out.
    parsed.storedInText = fromText;
    parsed.storedAt = fromText ? static_cast<std::size_t>(stored.data() - reader.textStart()) : Keep(out.arena, stored);
    parsed.storedLength = stored.size();
    if (working) {
      parsed.workingInText = unchanged && fromText;
      parsed.workingAt = unchanged ? parsed.storedAt : Keep(out.arena, line);
      parsed.workingLength = line.size();
      parsed.map = pipeline.lineMap();
    } else {
      parsed.workingInText = false;
      parsed.workingAt = parsed.workingLength = 0;
      parsed.map = WorkingLineMap{};
    }
    parsed.firstTag = out.tagCount;
    parsed.tagCount = matches.size();
    parsed.moreTagsAt = moreTagsAt < line.size() ? moreTagsAt : 0;
    if (parsed.moreTagsAt != 0) {
      parsed.macroSetAt = out.macroSets.size();
      out.macroSets.push_back(ownMacros);
    }
    const bool commandLine = working && pipeline.lineMap().commandAt != WorkingLineMap::kNone;
    for (const TagMatch& match : matches) {
      ReadTag(line, match, {inputs, ownMacros, commandLine, lineNumber}, NextSlot(out.tags, out.tagCount), out.ledger);
    }
    parsed.ledgerAt = out.ledger.text.size();
  }
  if (observers) observers->end();
  if (fromText) out.text = reader.takeText();
  out.stoppedAtInvalidUtf8 = reader.stoppedAtInvalidUtf8();
  out.endedAtNul = reader.endedAtNul();
  out.invalidLineNumber = reader.invalidLineNumber();
}

std::size_t ReadMoreTags(const ParsedScenario& parsed, const ParsedLine& line, std::size_t from,
                         const ScenarioParseInputs& inputs, std::vector<ParsedTag>& tags, std::size_t& count,
                         LedgerRows& ledger) {
  count = 0;
  const std::string_view working = parsed.working(line);
  std::vector<TagMatch> matches;
  const std::size_t next = FindTagMatches(working, from, kTagBatch, matches);
  const TagContext context{inputs, parsed.macroSets[line.macroSetAt], line.map.commandAt != WorkingLineMap::kNone,
                           line.lineNumber};
  for (const TagMatch& match : matches) ReadTag(working, match, context, NextSlot(tags, count), ledger);
  return next < working.size() ? next : 0;
}

}  // namespace orvane::engine
