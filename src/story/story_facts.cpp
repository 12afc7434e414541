#include "story/story_facts.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "engine/macro_definitions.h"
#include "engine/scenario_parse.h"
#include "engine/text_predicates.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"
#include "story/story_tags.h"

namespace orvane::story {
namespace eng = orvane::engine;

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool Given(const std::string* value) { return value && !Trim(*value).empty(); }

// The tag's name as getTagName reads it, without a copy when it is written in lower case.
std::string_view TagNameOf(std::string_view inner, std::string& lowered) {
  std::size_t end = 0;
  bool upper = false;
  for (; end < inner.size(); ++end) {
    const char c = inner[end];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
    upper |= c >= 'A' && c <= 'Z';
  }
  if (!upper) return inner.substr(0, end);
  lowered = eng::LowerAscii(inner.substr(0, end));
  return lowered;
}

// Most tags carry no cond; their attributes are read only when the word is there.
bool MayHoldCond(std::string_view inner) {
  // An attribute's name follows a blank and is followed by "=".
  for (std::size_t at = inner.find('='); at != std::string_view::npos; at = inner.find('=', at + 1)) {
    std::size_t end = at;
    while (end > 0 && (inner[end - 1] == ' ' || inner[end - 1] == '\t')) --end;
    if (end >= 4 && (inner[end - 4] | 0x20) == 'c' && (inner[end - 3] | 0x20) == 'o' &&
        (inner[end - 2] | 0x20) == 'n' && (inner[end - 1] | 0x20) == 'd')
      return true;
  }
  return false;
}

// A character that cannot be part of a label or file name written in script text.
bool EndsName(char c) {
  static constexpr std::string_view kDelimiters = " \t\r\n\"'`,;:()[]{}<>=+-*/\\|&!?%^~#@$.";
  return kDelimiters.find(c) != std::string_view::npos;
}

void NoteFiles(std::string_view text, std::unordered_set<std::string>& files) {
  for (std::size_t at = text.find(".ks"); at != std::string_view::npos; at = text.find(".ks", at + 3)) {
    const std::size_t after = at + 3;
    if (after < text.size() && (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_')) continue;
    std::size_t start = at;
    while (start > 0) {
      const char p = text[start - 1];
      if (p == '/' || p == '\\' || p == '"' || p == '\'' || p == '`' || p == ' ' || p == '\t' || p == '\n' ||
          p == '\r' || p == '=' || p == '(' || p == ',' || p == '+' || p == ':')
        break;
      --start;
    }
    if (start < at) files.insert(eng::lowerWide(text.substr(start, after - start)));
  }
}

// One file's lines into its facts, as the engine runs them: labels open sections, tags inside a
// [macro] body belong to the macro, [iscript] and [html] bodies are script text.
class FactReader : public engine::ScenarioFileObserver {
 public:
  explicit FactReader(ScenarioFileFacts& facts) : facts_(facts) {
    facts_.sections.clear();
    facts_.sections.emplace_back();
  }

  void line(const engine::ScenarioLine& line) override {
    const std::string_view stored = line.stored;
    if (inHtml_) {
      if (stored.find("[endhtml") == std::string_view::npos && stored.find("@endhtml") == std::string_view::npos) {
        script_.append(stored).push_back('\n');
        return;
      }
      inHtml_ = false;
    }
    if (inScript_) {
      if (stored.find("[endscript") == std::string_view::npos && stored.find("@endscript") == std::string_view::npos) {
        script_.append(stored).push_back('\n');
        return;
      }
      inScript_ = false;
    }
    if (!line.kept) return;
    const std::string_view working = line.working;
    const std::string_view trimmed = Trim(working);
    if (trimmed.empty()) return;
    if (facts_.firstContentLine == 0) {
      facts_.firstContentLine = line.number;
      keepLine(line.number, stored);
    }
    const eng::WorkingLineMap& lineMap = *line.map;
    if (const auto label = eng::LabelDefinedOn(working)) {
      closeSection();
      FactSection& section = facts_.sections.emplace_back();
      section.label = std::string(working.substr(label->start, label->end - label->start));
      section.line = line.number;
      section.labelStart = lineMap.lineOffset(label->start);
      section.labelEnd = lineMap.lineOffset(label->end);
      keepLine(line.number, stored);
      ifDepth_ = 0;
      return;
    }
    if (trimmed.front() == '#') return;  // a speaker's name: no tags

    FactSection& section = facts_.sections.back();
    // Text outside the tags is shown to the player (a macro's body shows it where it is called).
    const bool lookForText = !inMacro_ && !section.hasText;
    bool text = false;
    std::size_t at = 0;
    // The scan read each tag's name and row of the tag table, and the attributes of the tags it
    // checks; those of a line's later batches are read here.
    const auto readTags = [&](std::span<const engine::TagMatch> matches,
                              std::span<const engine::ScenarioTagRead> read) {
      for (std::size_t i = 0; i < matches.size(); ++i) {
        const engine::TagMatch& match = matches[i];
        if (lookForText && !text) text = !Trim(working.substr(at, match.position - at)).empty();
        at = match.position + match.length;
        if (i < read.size()) {
          readTag(line, match, read[i].name, TraitsOfStoryTag(read[i].info, read[i].name), read[i].attributes, section);
        } else {
          const std::string_view name = TagNameOf(match.inner(working), lowered_);
          readTag(line, match, name, TraitsOfStoryTag(name), nullptr, section);
        }
      }
    };
    readTags(line.tags, line.read);
    for (std::size_t from = line.moreTagsAt; from != 0;) {
      more_.clear();
      const std::size_t next = eng::FindTagMatches(working, from, eng::kTagBatch, more_);
      readTags(more_, {});
      from = next < working.size() ? next : 0;
    }
    if (lookForText && !text) text = at < working.size() && !Trim(working.substr(at)).empty();
    section.hasText |= text;
  }

  void end() override {
    closeSection();
    ReadScriptNames(script_, facts_.scriptLabels, facts_.scriptFiles);
    script_.clear();
    script_.shrink_to_fit();
  }

 private:
  void keepLine(int number, std::string_view stored) {
    if (facts_.lineTexts.empty() || facts_.lineTexts.back().first < number)
      facts_.lineTexts.emplace_back(number, stored);
  }

  // A section's jumps can close an endless loop only when nothing in it waits or asks; only
  // then are their lines kept for the finding.
  void closeSection() {
    const FactSection& section = facts_.sections.back();
    if (section.runsOn()) {
      for (auto& [number, text] : pendingJumpLines_) {
        if (facts_.lineTexts.empty() || facts_.lineTexts.back().first < number)
          facts_.lineTexts.emplace_back(number, std::move(text));
      }
    }
    pendingJumpLines_.clear();
  }

  // One tag: `scanned` are its attributes when the scan read them.
  void readTag(const engine::ScenarioLine& line, const engine::TagMatch& match, std::string_view name,
               const StoryTagTraits& traits, const eng::Attributes* scanned, FactSection& section) {
    using Block = StoryTagTraits::Block;
    const std::string_view working = line.working;
    const std::string_view inner = match.inner(working);
    name_ = name;
    if (name_.empty()) return;
    // A cond matters to a tag that draws or ends a section, and to a section that may still be
    // part of an endless loop; for most tags ([p], [l], [r] in a section of text) it does not.
    const bool condMatters = traits.draws || traits.ends || section.runsOn();
    if (!scanned) {
      attributes_.clear();
      if (traits.draws || traits.block == Block::Macro || (condMatters && MayHoldCond(inner)))
        eng::ParseTagAttributes(working, match, attributes_);
    }
    const eng::Attributes& attributes = scanned ? *scanned : attributes_;
    const bool cond = condMatters && Given(attributes.find("cond"));
    switch (traits.block) {
      case Block::Macro: {
        const std::string* macroName = attributes.find("name");
        beginMacro(macroName ? eng::LowerAscii(std::string(Trim(*macroName))) : std::string());
        return;
      }
      case Block::EndMacro:
        inMacro_ = false;
        defining_ = nullptr;
        return;
      default:
        break;
    }
    const bool opens = traits.block == Block::If;
    const bool closes = traits.block == Block::EndIf;
    if (inMacro_) {
      if (closes) macroIfDepth_ = std::max(0, macroIfDepth_ - 1);
      const bool conditional = cond || macroIfDepth_ > 0;
      if (opens) ++macroIfDepth_;
      if (defining_ && !opens && !closes) {
        macroHadTags_[definingAt_] = true;
        if (traits.draws) defining_->body.push_back(makeTag(line, match, inner, traits, attributes, conditional));
      }
      return;
    }
    if (closes) {
      ifDepth_ = std::max(0, ifDepth_ - 1);
      section.stops = false;
      return;
    }
    const bool conditional = cond || ifDepth_ > 0;
    if (opens) {
      section.hasIf = true;
      if (ifDepth_ == 0) section.stops = false;
      ++ifDepth_;
      return;
    }
    if (cond) section.hasCond = true;
    if (traits.waits) section.hasWait = true;
    if (!traits.engine) section.hasUserCall = true;
    if (ifDepth_ == 0) section.stops = traits.ends && !cond;
    if (traits.block == Block::Script) inScript_ = true;
    if (traits.block == Block::Html) inHtml_ = true;
    if (!traits.draws) return;
    section.tags.push_back(makeTag(line, match, inner, traits, attributes, conditional));
    if (name_ == "jump" && section.runsOn()) pendingJumpLines_.emplace_back(line.number, line.stored);
  }

  // The tag as the map keeps it: of an engine's tag only the attributes that say where it leads
  // (a choice's text is no part of the flow), of a macro's or a plugin's every attribute.
  FactTag makeTag(const engine::ScenarioLine& line, const engine::TagMatch& match, std::string_view inner,
                  const StoryTagTraits& traits, const eng::Attributes& attributes, bool conditional) {
    FactTag tag;
    tag.name = std::string(name_);
    const bool keepsAll = !traits.engine || name_ == "plugin";
    const std::vector<eng::TransitionPair>* pairs = keepsAll ? nullptr : &eng::TransitionPairsOf(name_);
    attributes.forEach([&](const std::string& name, const std::string& value) {
      if (keepsAll || name == "role" || std::any_of(pairs->begin(), pairs->end(), [&](const eng::TransitionPair& pair) {
            return pair.storage == name || pair.target == name;
          }))
        tag.attributes.emplace_back(name, value);
    });
    std::sort(tag.attributes.begin(), tag.attributes.end());
    // Only a macro's body takes the call's attributes in.
    tag.passThrough = inMacro_ && eng::HasPassThroughMarker(inner);
    tag.line = line.number;
    tag.byteStart = line.map->lineOffset(match.position);
    tag.byteEnd = line.map->lineOffset(match.position + match.length);
    tag.conditional = conditional;
    return tag;
  }

  // A [macro] opens a body. The file's first definition of a name is its body; a later one in
  // the same file takes over only while the first has no tag at all.
  void beginMacro(std::string name) {
    inMacro_ = true;
    macroIfDepth_ = 0;
    defining_ = nullptr;
    if (name.empty()) return;
    const auto found = std::find_if(facts_.macros.begin(), facts_.macros.end(),
                                    [&](const FactMacro& macro) { return macro.name == name; });
    if (found == facts_.macros.end()) {
      defining_ = &facts_.macros.emplace_back();
      defining_->name = std::move(name);
      macroHadTags_.push_back(false);
    } else if (!macroHadTags_[static_cast<std::size_t>(found - facts_.macros.begin())]) {
      defining_ = &*found;
    }
    definingAt_ = defining_ ? static_cast<std::size_t>(defining_ - facts_.macros.data()) : 0;
  }

  ScenarioFileFacts& facts_;
  bool inScript_ = false, inHtml_ = false;
  bool inMacro_ = false;
  FactMacro* defining_ = nullptr;   // the body being read; null outside one or for a later definition
  std::size_t definingAt_ = 0;      // its index
  std::vector<bool> macroHadTags_;  // per macro of the file
  int ifDepth_ = 0, macroIfDepth_ = 0;
  std::string script_;                                         // the bodies of [iscript] and [html]
  std::vector<std::pair<int, std::string>> pendingJumpLines_;  // the current section's jumps' lines, until it closes
  std::string_view name_;                                      // the current tag's, lower-cased (getTagName)
  std::string lowered_;
  eng::Attributes attributes_;  // read here when the scan did not
  std::vector<engine::TagMatch> more_;
};

}  // namespace

std::string_view ScenarioFileFacts::lineText(int line) const {
  const auto it =
      std::lower_bound(lineTexts.begin(), lineTexts.end(), line,
                       [](const std::pair<int, std::string>& kept, int wanted) { return kept.first < wanted; });
  return it == lineTexts.end() || it->first != line ? std::string_view() : std::string_view(it->second);
}

const std::string* FindAttribute(const AttributeMap& attributes, std::string_view name) {
  const auto it =
      std::lower_bound(attributes.begin(), attributes.end(), name,
                       [](const auto& attribute, std::string_view wanted) { return attribute.first < wanted; });
  return it == attributes.end() || it->first != name ? nullptr : &it->second;
}

void AddAttributeIfAbsent(AttributeMap& attributes, std::string_view name, std::string_view value) {
  const auto it =
      std::lower_bound(attributes.begin(), attributes.end(), name,
                       [](const auto& attribute, std::string_view wanted) { return attribute.first < wanted; });
  if (it == attributes.end() || it->first != name) attributes.emplace(it, std::string(name), std::string(value));
}

std::unique_ptr<engine::ScenarioFileObserver> ReadStoryFacts(ScenarioFileFacts& facts) {
  return std::make_unique<FactReader>(facts);
}

std::unique_ptr<engine::ScenarioFileObserver> StoryPass::begin(std::string_view file) {
  ScenarioFileFacts& facts = files_.emplace_back();
  facts.path = std::string(file);
  return ReadStoryFacts(facts);
}

std::vector<ScenarioFileFacts> StoryPass::takeFacts() {
  std::vector<ScenarioFileFacts> out(std::make_move_iterator(files_.begin()), std::make_move_iterator(files_.end()));
  files_.clear();
  return out;
}

void ReadScriptNames(std::string_view text, std::unordered_set<std::string>& labels,
                     std::unordered_set<std::string>& files) {
  for (std::size_t i = text.find('*'); i != std::string_view::npos; i = text.find('*', i + 1)) {
    std::size_t j = i + 1;
    while (j < text.size() && !EndsName(text[j])) ++j;
    if (j > i + 1) labels.insert(eng::lowerWide(text.substr(i + 1, j - i - 1)));
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '"' && c != '\'' && c != '`') continue;
    const std::size_t close = text.find(c, i + 1);
    if (close == std::string_view::npos) break;
    const std::string_view inside = text.substr(i + 1, close - i - 1);
    // Not skipped past: a string inside another ("go('x')") names its label too.
    if (inside.find('\n') != std::string_view::npos || inside.empty()) continue;
    labels.insert(eng::lowerWide(inside));
  }
  NoteFiles(text, files);
}

}  // namespace orvane::story
