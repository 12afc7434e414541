// The cursor's target, and definition, references and symbols on it.
#include <unordered_map>

#include "engine/features/cursor_target.h"
#include "engine/file_references.h"
#include "engine/macro_definitions.h"
#include "engine/tag_checks.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"
#include "engine/vocabulary.h"

namespace orvane::engine::features {

// A path the model has no text for gives an empty view, so callers see a file with no lines rather
// than a failure.
std::string_view TextOf(const ProjectModel& model, const std::string& path) {
  std::string_view text = model.textOf(path).value_or(std::string_view());
  // Editors do not count a byte-order mark, and neither do the findings' spans.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

std::string_view LineOfText(std::string_view text, int line) {
  if (line < 1) return {};
  std::size_t start = 0;
  for (int n = 1; n < line; ++n) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) return {};
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  std::size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) end = text.size();
  return text.substr(start, end - start);
}

std::string_view EngineLineOfText(std::string_view text, int line) {
  if (line < 1) return {};
  std::size_t start = 0;
  for (int n = 1; n < line; ++n) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  if (end > start && text[end - 1] == '\r') --end;
  return text.substr(start, end - start);
}

// The keys are the lower-cased attribute names, not the names as written.
Attributes AttributesOf(const LineTag& tag) {
  Attributes attributes;
  for (const LineAttribute& attribute : tag.attributes) attributes.set(attribute.name, attribute.value);
  return attributes;
}

// Returns the in-root path of the first reference made by that attribute that is not dynamic, not
// an address and not outside the root. It returns an empty string when there is none, which
// TargetAt keeps as "no asset".
std::string FilePathOf(const std::string& tagName, const Attributes& attributes, std::string_view attribute) {
  FileReferenceList references;
  FileReferencesOf(tagName, attributes, references);
  for (const FileReference& reference : references) {
    if (reference.attribute == attribute && !reference.dynamic && !reference.path.address && !reference.path.outside) {
      return reference.path.inRoot;
    }
  }
  return {};
}

// The cases are tried in a fixed order: a label definition line, then the tag under the cursor,
// its name, one of its attribute names, and one of its values. The first case that matches fills
// the target and returns. A target with no kind set still carries lineText, and past the tag
// lookup it also carries the tag.
CursorTarget TargetAt(const ProjectModel& model, const std::string& path, TextPoint at) {
  CursorTarget target;
  target.lineText = LineOfText(TextOf(model, path), at.line);
  const std::string_view line = target.lineText;
  const auto range = [&](std::size_t start, std::size_t end) { return TextRange{path, at.line, start, end}; };
  // On a label line the cursor may stand anywhere on the line, but the range covers only the
  // label's name.
  if (const auto label = LabelDefinedOn(line); label && Within(at.byte, 0, line.size())) {
    target.kind = CursorTarget::Kind::LabelLine;
    target.range = range(label->start, label->end);
    target.label = LabelTarget{path, std::string(line.substr(label->start, label->end - label->start))};
    return target;
  }
  const std::vector<LineTag> tags = TagsOnLine(line);
  const LineTag* tag = nullptr;
  // When the cursor lies in more than one tag's span, the first tag in reading order wins.
  for (const LineTag& candidate : tags) {
    if (Within(at.byte, candidate.start, candidate.end)) {
      tag = &candidate;
      break;
    }
  }
  // A cursor outside every tag leaves the kind at its default, with only lineText filled.
  if (!tag) return target;
  target.tag = *tag;
  if (Within(at.byte, tag->nameStart, tag->nameEnd)) {
    target.kind = CursorTarget::Kind::TagName;
    target.range = range(tag->nameStart, tag->nameEnd);
    // Only a user tag fills macroName. ReferencesAt and rename follow macroName, so the name of an
    // engine tag leads them nowhere.
    if (model.isUserTag(tag->name)) target.macroName = tag->name;
    return target;
  }
  const LineAttribute* attribute = nullptr;
  // Attribute names and values are checked in the same pass. A name under the cursor returns at
  // once, while a value under the cursor is only remembered, so the last attribute whose value
  // span holds the cursor is the one kept.
  for (const LineAttribute& candidate : tag->attributes) {
    if (Within(at.byte, candidate.nameStart, candidate.nameEnd)) {
      target.kind = CursorTarget::Kind::AttributeName;
      target.attribute = candidate;
      target.range = range(candidate.nameStart, candidate.nameEnd);
      return target;
    }
    if (Within(at.byte, candidate.valueStart, candidate.valueEnd)) attribute = &candidate;
  }
  // An empty value is not a target; the kind stays at its default, but the tag is already set.
  if (!attribute || attribute->value.empty()) return target;
  target.kind = CursorTarget::Kind::Value;
  target.attribute = *attribute;
  target.range = range(attribute->valueStart, attribute->valueEnd);
  const std::string& name = attribute->name;
  // For a transition tag, a value in the target attribute names a label. That label lives in the
  // file the storage attribute names, or in this file when storage is missing or empty. If the
  // model knows no scenario file for that storage, no label is set. Example: on "*x" in [jump
  // storage="b.ks" target="*x"], the label is "*x" in the model's file for "b.ks".
  for (const TransitionPair& pair : TransitionPairsOf(tag->name)) {
    if (name == pair.target) {
      const LineAttribute* storage = tag->attribute(pair.storage);
      const auto file =
          storage && !storage->value.empty() ? model.scenarioFileOf(storage->value) : std::optional<std::string>(path);
      if (file) target.label = LabelTarget{*file, attribute->value};
      return target;
    }
    // A storage value whose file the model does not know leaves scenarioFile empty, which
    // DefinitionAt treats as nothing to open.
    if (name == pair.storage) {
      target.scenarioFile = model.scenarioFileOf(attribute->value).value_or("");
      return target;
    }
  }
  // The name is lower-cased so that it compares equal to the lower-cased tag names that calls of
  // the macro carry.
  if (tag->name == "macro" && name == "name") {
    target.macroName = LowerAscii(attribute->value);
    return target;
  }
  if (tag->name == "plugin" && name == "name") {
    const PluginFile plugin = PluginFileOf(AttributesOf(*tag));
    target.pluginName = attribute->value;
    // The plugin name is always kept, but a script path only when the plugin's file is static and
    // inside the root.
    if (!plugin.dynamic && !plugin.path.address && !plugin.path.outside) target.pluginScript = plugin.path.inRoot;
    return target;
  }
  // Any other value is looked up as a file reference of its attribute; the result is empty when it
  // refers to no static in-root file.
  target.assetPath = FilePathOf(tag->name, AttributesOf(*tag), name);
  return target;
}

namespace {

TextRange FileStart(const std::string& path) { return {path, 1, 0, 0}; }

}  // namespace

// Labels are compared in normalizeLabel form and files in lowerWide form, so differences in case
// do not matter. A jump with no storage targets its own file; otherwise it targets its targetFile.
// Files without facts are skipped. Each range is the jump's own span, and LabelEdits matches its
// start against a tag's start.
std::vector<LabelUse> JumpsTo(const ProjectModel& model, const std::string& file, const std::string& label) {
  std::vector<LabelUse> uses;
  const std::string wanted = normalizeLabel(label);
  const std::string fileKey = lowerWide(file);
  for (const std::string& path : model.files()) {
    const ScenarioFacts* facts = model.factsOf(path);
    if (!facts) continue;
    for (const JumpFact& jump : facts->jumps) {
      if (jump.target.empty() || normalizeLabel(jump.target) != wanted) continue;
      const std::string target = jump.storage.empty() ? lowerWide(path) : lowerWide(jump.targetFile);
      if (target != fileKey) continue;
      uses.push_back({{path, jump.line, jump.byteStart, jump.byteEnd}, jump.tagName});
    }
  }
  return uses;
}

// The declaration, when asked for and found, comes first, followed by the jumps in the order of
// model.files().
std::vector<TextRange> LabelReferences(const ProjectModel& model, const std::string& file, const std::string& label,
                                       bool withDeclaration) {
  std::vector<TextRange> places;
  if (withDeclaration) {
    if (const auto place = model.labelDefinition(file, label)) places.push_back(RangeOf(*place));
  }
  for (LabelUse& use : JumpsTo(model, file, label)) places.push_back(std::move(use.range));
  return places;
}

// `name` is compared with lower-cased tag names, so it must be lower-case to match anything. Line
// numbers from ForEachTag are 0-based, hence the +1. Each range covers only the tag's name.
std::vector<TextRange> MacroReferences(const ProjectModel& model, const std::string& name, bool withDeclaration) {
  std::vector<TextRange> places;
  if (withDeclaration) {
    if (const auto place = model.macroDefinition(name)) places.push_back(RangeOf(*place));
  }
  for (const std::string& path : model.files()) {
    const ScenarioFacts* facts = model.factsOf(path);
    // A file whose facts record no tag of this name is skipped unless the name is a built-in tag.
    // A file without facts is always read in full.
    if (facts && !IsBuiltInTag(name) && facts->tagNames.count(name) == 0) continue;  // the file calls it nowhere
    ForEachTag(TextOf(model, path), [&](int line, std::string_view, const LineTag& tag) {
      if (tag.name == name) places.push_back({path, line + 1, tag.nameStart, tag.nameEnd});
    });
  }
  return places;
}

// On a tag name, a macro definition wins over a plugin script that defines the tag. On a value,
// the first filled field decides, in this order: label, scenario file, macro, plugin script, then
// asset. A field that points at nothing the model knows gives no result rather than falling
// through to the next field.
std::optional<TextRange> DefinitionAt(const ProjectModel& model, const std::string& path, TextPoint at) {
  const CursorTarget target = TargetAt(model, path, at);
  if (target.kind == CursorTarget::Kind::TagName) {
    if (const auto place = model.macroDefinition(target.tag.name)) return RangeOf(*place);
    if (const auto script = model.pluginFileOf(target.tag.name)) return FileStart(*script);
    return std::nullopt;
  }
  if (target.kind != CursorTarget::Kind::Value) return std::nullopt;
  if (target.label) {
    if (const auto place = model.labelDefinition(target.label->file, target.label->name)) return RangeOf(*place);
    return std::nullopt;
  }
  if (!target.scenarioFile.empty()) {
    if (model.knows(target.scenarioFile)) return FileStart(target.scenarioFile);
    return std::nullopt;
  }
  if (!target.macroName.empty()) {
    if (const auto place = model.macroDefinition(target.macroName)) return RangeOf(*place);
    return std::nullopt;
  }
  if (!target.pluginScript.empty()) {
    if (model.fileExists(target.pluginScript)) return FileStart(target.pluginScript);
    return std::nullopt;
  }
  if (!target.assetPath.empty() && model.fileExists(target.assetPath)) return FileStart(target.assetPath);
  return std::nullopt;
}

// A variable under the cursor takes precedence over any tag. For a variable, withDeclaration is
// ignored and every read and write is returned, from scenario and script files alike.
std::vector<TextRange> ReferencesAt(const ProjectModel& model, const std::string& path, TextPoint at,
                                    bool withDeclaration) {
  if (const auto variable = VariableAt(model, path, at)) {
    std::vector<TextRange> places;
    for (VariablePlace& place : VariablePlaces(model, variable->scope, variable->name)) {
      places.push_back(std::move(place.range));
    }
    return places;
  }
  const CursorTarget target = TargetAt(model, path, at);
  // A label is followed only from its definition line or from a target value. Any other kind that
  // carries macroName, the tag name of a user tag or the value of [macro name=...], falls through
  // to the macro search below.
  if (target.label && (target.kind == CursorTarget::Kind::LabelLine || target.kind == CursorTarget::Kind::Value)) {
    return LabelReferences(model, target.label->file, target.label->name, withDeclaration);
  }
  if (!target.macroName.empty()) return MacroReferences(model, target.macroName, withDeclaration);
  return {};
}

// Collects the jumps for every label of the file in one pass over the project, instead of one
// JumpsTo call per label.
std::vector<LabelWithReferences> LabelReferencesIn(const ProjectModel& model, const std::string& path) {
  std::vector<LabelWithReferences> labels;
  // By the engine's form of the name; a name written twice is the same label twice.
  std::unordered_map<std::string, std::vector<std::size_t>> byName;
  for (Symbol& symbol : SymbolsOf(model, path)) {
    if (symbol.kind != Symbol::Kind::Label) continue;
    // Symbol names carry a leading "*" from SymbolsOf, which is cut off before normalizing. Two
    // definitions of the same name share one key, so both receive every reference.
    byName[normalizeLabel(symbol.name.substr(1))].push_back(labels.size());
    labels.push_back({std::move(symbol), {}});
  }
  // With no labels there is nothing to match, so the project's jumps are not read at all.
  if (labels.empty()) return labels;
  // As JumpsTo reads each jump, for every label at once.
  const std::string fileKey = lowerWide(path);
  for (const std::string& from : model.files()) {
    const ScenarioFacts* facts = model.factsOf(from);
    if (!facts) continue;
    const bool sameFile = lowerWide(from) == fileKey;
    for (const JumpFact& jump : facts->jumps) {
      if (jump.target.empty() || !(jump.storage.empty() ? sameFile : lowerWide(jump.targetFile) == fileKey)) continue;
      const auto named = byName.find(normalizeLabel(jump.target));
      if (named == byName.end()) continue;
      for (const std::size_t label : named->second) {
        labels[label].references.push_back({from, jump.line, jump.byteStart, jump.byteEnd});
      }
    }
  }
  return labels;
}

// Produces one symbol per outline entry, in outline order. `whole` covers the full line;
// `selection` covers the entry's name span. Label names get a "*" prefix, and the detail text
// names the kind.
std::vector<Symbol> SymbolsOf(const ProjectModel& model, const std::string& path) {
  std::vector<Symbol> symbols;
  const std::string_view text = TextOf(model, path);
  for (const OutlineEntry& entry : model.outlineOf(path)) {
    Symbol& symbol = symbols.emplace_back();
    const bool label = entry.kind == OutlineEntry::Kind::Label;
    symbol.kind = label ? Symbol::Kind::Label : Symbol::Kind::Macro;
    symbol.name = (label ? "*" : "") + entry.name;
    symbol.detail = label ? "ラベル" : "マクロ";
    symbol.whole = {path, entry.line, 0, LineOfText(text, entry.line).size()};
    symbol.selection = {path, entry.line, entry.byteStart, entry.byteEnd};
  }
  return symbols;
}

}  // namespace orvane::engine::features
