// Rename: a game variable, a label or a macro, everywhere the project names it.
#include <algorithm>
#include <tuple>

#include "engine/features/cursor_target.h"
#include "engine/script_variables.h"
#include "engine/tag_catalogue.h"
#include "engine/tag_checks.h"
#include "engine/transition_targets.h"
#include "engine/unicode_text.h"
#include "engine/variable_uses.h"

namespace orvane::engine::features {

namespace {

// The label's name inside a target value ("*start", " *start|title"): bytes [first, second).
std::pair<std::size_t, std::size_t> LabelNameIn(std::string_view value) {
  // Example: " *start|title" skips the blank and the "*" to start at byte 2 and stops at the "|"
  // at byte 7, giving "start". A value made only of "*" and blanks gives an empty span.
  std::size_t start = 0;
  while (start < value.size() && (value[start] == '*' || value[start] == ' ' || value[start] == '\t')) ++start;
  std::size_t end = value.find('|', start);
  if (end == std::string_view::npos) end = value.size();
  while (end > start && (value[end - 1] == ' ' || value[end - 1] == '\t')) --end;
  return {start, end};
}

bool HasAny(std::string_view text, std::string_view bytes) {
  return text.find_first_of(bytes) != std::string_view::npos;
}

// Why `name` cannot be the new name (Japanese), or empty; `name` loses what the kind allows
// before it ("f." of a variable of that scope, the "*" of a label).
std::string NameProblem(const RenameTarget& target, const VariableAtCursor* variable, std::string& name) {
  // For a variable, `variable` must not be null; RenameAt passes it whenever the kind is Variable.
  // Because "sf." and "tf." do not start with "f.", the order in which the scopes are tried does
  // not matter.
  if (target.kind == RenameTarget::Kind::Variable) {
    for (VariableScope scope : {VariableScope::F, VariableScope::Sf, VariableScope::Tf}) {
      const std::string prefix = std::string(ScopeWord(scope)) + ".";
      if (!name.starts_with(prefix)) continue;
      // A prefix of another scope is refused, because the rename cannot move a variable between
      // scopes.
      if (scope != variable->scope) return "変数の種類（f. sf. tf.）は名前の変更では変えられません";
      name.erase(0, prefix.size());
      break;
    }
    const bool valid =
        !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
        std::all_of(name.begin(), name.end(), [](char c) { return IsScriptNameByte(static_cast<unsigned char>(c)); });
    return valid ? std::string() : "変数名には英数字・_・$・日本語だけが使えます（数字で始めることはできません）";
  }
  if (target.kind == RenameTarget::Kind::Label) {
    while (name.starts_with('*')) name.erase(0, 1);
    if (name.empty() || HasAny(name, " \t\r\n|[]\"'`=*")) return "ラベル名には空白や | [ ] \" ' ` = * を使えません";
    return {};
  }
  if (name.empty() || HasAny(name, " \t\r\n[]\"'`=@*;")) return "マクロ名には空白や [ ] \" ' ` = @ * ; を使えません";
  // The engine-tag check is made on the lower-cased name, but the name is kept with its own case
  // for the edits.
  if (const TagInfo* info = FindTagInfo(LowerAscii(name)); info && info->engine) {
    return "[" + LowerAscii(name) + "] はエンジンのタグです。同じ名前のマクロは呼ばれません";
  }
  return {};
}

// The definition is replaced first. Then each jump's line is read again the engine's way, and the
// tag that starts where the jump's span starts is found. In every target attribute of that tag
// that names the label, only the bare name is replaced, so a leading "*" and any "|..." tail stay.
// Example: value "*start|title" at valueStart 20 gives an edit of bytes 21 to 26.
std::vector<TextEdit> LabelEdits(const ProjectModel& model, const LabelTarget& label, const std::string& name) {
  std::vector<TextEdit> edits;
  if (const auto place = model.labelDefinition(label.file, label.name)) edits.push_back({RangeOf(*place), name});
  const std::string wanted = normalizeLabel(label.name);
  for (const LabelUse& use : JumpsTo(model, label.file, label.name)) {
    const std::string_view line = EngineLineOfText(TextOf(model, use.range.relativePath), use.range.line);
    for (const LineTag& tag : TagsOnLine(line)) {
      if (tag.start != use.range.byteStart) continue;
      for (const TransitionPair& pair : TransitionPairsOf(tag.name)) {
        const LineAttribute* target = tag.attribute(pair.target);
        if (!target || normalizeLabel(target->value) != wanted) continue;
        const auto [start, end] = LabelNameIn(target->value);
        edits.push_back(
            {{use.range.relativePath, use.range.line, target->valueStart + start, target->valueStart + end}, name});
      }
    }
  }
  return edits;
}

// A definition matches only when its name is exactly `macro`. The edits for definitions and calls
// can cover the same place; RenameAt drops repeats.
std::vector<TextEdit> MacroEdits(const ProjectModel& model, const std::string& macro, const std::string& name) {
  std::vector<TextEdit> edits;
  for (const std::string& path : model.files()) {
    const FileVariableFacts* facts = model.variablesOf(path);
    if (!facts) continue;
    for (const MacroDefinitionFacts& definition : facts->macros) {
      if (definition.name == macro) {
        edits.push_back({{path, definition.line, definition.span.byteStart, definition.span.byteEnd}, name});
      }
    }
  }
  for (TextRange& call : MacroReferences(model, macro, false)) edits.push_back({std::move(call), name});
  return edits;
}

}  // namespace

// The cases are tried in order: variable, label line, label value, macro. A label in a value is
// offered only when the label has a definition, and its range narrows to the bare name inside the
// value. A macro needs a definition and the cursor on a tag name or a value. Its text is taken
// from the line as written, so the original case is kept.
std::optional<RenameTarget> RenameTargetAt(const ProjectModel& model, const std::string& path, TextPoint at) {
  if (const auto variable = VariableAt(model, path, at)) {
    return RenameTarget{RenameTarget::Kind::Variable, variable->nameRange, variable->name};
  }
  const CursorTarget target = TargetAt(model, path, at);
  if (target.label && target.kind == CursorTarget::Kind::LabelLine) {
    return RenameTarget{RenameTarget::Kind::Label, target.range, target.label->name};
  }
  if (target.label && target.kind == CursorTarget::Kind::Value) {
    if (!model.labelDefinition(target.label->file, target.label->name)) return std::nullopt;
    const auto [start, end] = LabelNameIn(target.attribute.value);
    // A value made only of "*" and blanks has no name to rename.
    if (end <= start) return std::nullopt;
    TextRange range = target.range;
    range.byteStart = target.attribute.valueStart + start;
    range.byteEnd = target.attribute.valueStart + end;
    return RenameTarget{RenameTarget::Kind::Label, range, target.attribute.value.substr(start, end - start)};
  }
  const bool macroNamed = target.kind == CursorTarget::Kind::TagName || target.kind == CursorTarget::Kind::Value;
  if (!target.macroName.empty() && macroNamed && model.macroDefinition(target.macroName)) {
    const std::string_view written =
        target.lineText.substr(target.range.byteStart, target.range.byteEnd - target.range.byteStart);
    return RenameTarget{RenameTarget::Kind::Macro, target.range, std::string(written)};
  }
  return std::nullopt;
}

// The cursor is looked up again for the variable or tag instead of carrying the result over from
// RenameTargetAt. Nothing is edited when the new name has a problem; `error` then holds the
// reason.
RenameResult RenameAt(const ProjectModel& model, const std::string& path, TextPoint at, std::string_view newName) {
  RenameResult result;
  const auto target = RenameTargetAt(model, path, at);
  if (!target) {
    result.error = "ここには名前を変えられる変数・ラベル・マクロがありません";
    return result;
  }
  const auto variable = target->kind == RenameTarget::Kind::Variable ? VariableAt(model, path, at) : std::nullopt;
  std::string name(newName);
  result.error = NameProblem(*target, variable ? &*variable : nullptr, name);
  if (!result.error.empty()) return result;
  switch (target->kind) {
    case RenameTarget::Kind::Variable:
      for (const VariablePlace& place : VariablePlaces(model, variable->scope, variable->name)) {
        result.edits.push_back({place.name, name});
      }
      break;
    case RenameTarget::Kind::Label: {
      const CursorTarget cursor = TargetAt(model, path, at);
      result.edits = LabelEdits(model, *cursor.label, name);
      break;
    }
    case RenameTarget::Kind::Macro:
      result.edits = MacroEdits(model, TargetAt(model, path, at).macroName, name);
      break;
  }
  // Edits come back ordered by file, line and start byte, and repeats of an equal range that end
  // up next to each other are dropped.
  std::sort(result.edits.begin(), result.edits.end(), [](const TextEdit& a, const TextEdit& b) {
    const TextRange& x = a.range;
    const TextRange& y = b.range;
    return std::tie(x.relativePath, x.line, x.byteStart) < std::tie(y.relativePath, y.line, y.byteStart);
  });
  result.edits.erase(std::unique(result.edits.begin(), result.edits.end(),
                                 [](const TextEdit& a, const TextEdit& b) { return a.range == b.range; }),
                     result.edits.end());
  return result;
}

}  // namespace orvane::engine::features
