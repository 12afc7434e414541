#pragma once
// What an editor asks of a project: definition, references, symbols, hover, completion,
// signature help and quick fixes, each a function of the project model and a place in one of
// its files, answering with plain values. Places are the model's own: 1-based lines and byte
// offsets on the line as written (a leading byte-order mark not counted). A front end converts
// them to and from its protocol's positions; nothing here knows of one.
//
// With project_model.h this is the model's public face for front ends, so it also brings what
// they show of findings: the rules and their severities (findings.h), the comments that silence
// a finding (suppression.h), the UTF-16 length protocols count positions in (unicode_text.h),
// the memory policy of a process that holds a whole project (heap_reserve.h), and the scopes of
// game variables (variable_uses.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/findings.h"
#include "engine/heap_reserve.h"
#include "engine/project_model.h"
#include "engine/suppression.h"
#include "engine/unicode_text.h"
#include "engine/variable_uses.h"

namespace orvane::engine::features {

// A place in a file: 1-based line, byte offset on it.
struct TextPoint {
  int line = 1;
  std::size_t byte = 0;
};

// Bytes [byteStart, byteEnd) of one line of a file below the root.
struct TextRange {
  std::string relativePath;
  int line = 1;
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;

  bool operator==(const TextRange&) const = default;
};

// Definition: the label, macro, scenario file, plugin script or asset the cursor names. A whole
// file is answered with its first line's start.
std::optional<TextRange> DefinitionAt(const ProjectModel& model, const std::string& path, TextPoint at);

// References: every jump to the label, or every call of the macro, the cursor names.
std::vector<TextRange> ReferencesAt(const ProjectModel& model, const std::string& path, TextPoint at,
                                    bool withDeclaration);

struct Symbol {
  enum class Kind { Label, Macro } kind = Kind::Label;
  std::string name;     // labels with their "*"
  std::string detail;   // Japanese
  TextRange whole;      // the whole line
  TextRange selection;  // the name on it
};
std::vector<Symbol> SymbolsOf(const ProjectModel& model, const std::string& path);

struct HoverText {
  std::string markdown;  // Japanese
  TextRange range;       // what it describes
};
std::optional<HoverText> HoverAt(const ProjectModel& model, const std::string& path, TextPoint at);

struct CompletionItem {
  enum class Kind { Tag, Macro, PluginTag, Attribute, Value, Label, File, Folder } kind = Kind::Value;
  std::string label;  // also the text written
  std::string detail;
  std::string documentation;    // markdown, may be empty
  std::size_t replaceFrom = 0;  // bytes [replaceFrom, cursor) of the cursor's line are replaced
};
std::vector<CompletionItem> CompletionsAt(const ProjectModel& model, const std::string& path, TextPoint at);

// One signature per tag: "[bg storage method ...]", its attributes as parameters.
struct SignatureParameter {
  std::size_t start = 0;  // bytes [start, end) of the signature's label
  std::size_t end = 0;
  std::string documentation;
};
struct Signature {
  std::string label;
  std::string documentation;
  std::vector<SignatureParameter> parameters;
  int activeParameter = 0;
};
std::optional<Signature> SignatureAt(const ProjectModel& model, const std::string& path, TextPoint at);

// A quick fix for a finding of the file: replace one range of its line.
struct CodeAction {
  std::string title;  // Japanese, as the editor lists it
  TextRange edit;
  std::string replacement;
  bool preferred = false;
  const Finding* finding = nullptr;  // the model's, valid until the model changes
};
// The fixes of the findings on lines [firstLine, lastLine].
std::vector<CodeAction> CodeActionsOn(const ProjectModel& model, const std::string& path, int firstLine, int lastLine);

// Game variables (f., sf., tf.): the one the cursor stands on, and where the project uses it.
struct VariableAtCursor {
  std::string text;  // "f.score"
  VariableScope scope = VariableScope::F;
  std::string name;
  TextRange range;      // the use under the cursor
  TextRange nameRange;  // its name alone
};
std::optional<VariableAtCursor> VariableAt(const ProjectModel& model, const std::string& path, TextPoint at);
struct VariablePlace {
  TextRange range;  // the whole use
  TextRange name;   // the name alone (what a rename replaces)
  bool write = false;
  bool read = false;
};
// Every use in the scenario files (in the model's order) and the script files below others.
std::vector<VariablePlace> VariablePlaces(const ProjectModel& model, VariableScope scope, std::string_view name);
// Where the variable under the cursor is written and read.
std::optional<HoverText> VariableHover(const ProjectModel& model, const std::string& path, TextPoint at);

// Rename: a variable (every use), a label (its definition and every tag that moves to it) or a
// macro (its definitions and calls), as one set of edits over the project.
struct RenameTarget {
  enum class Kind { Variable, Label, Macro } kind = Kind::Variable;
  TextRange range;          // what the cursor stands on, as the rename replaces it there
  std::string placeholder;  // the name as it is now
};
std::optional<RenameTarget> RenameTargetAt(const ProjectModel& model, const std::string& path, TextPoint at);
struct TextEdit {
  TextRange range;
  std::string newText;
};
struct RenameResult {
  std::vector<TextEdit> edits;  // by file and place
  std::string error;            // Japanese: why nothing can be renamed; empty when it can
};
RenameResult RenameAt(const ProjectModel& model, const std::string& path, TextPoint at, std::string_view newName);

// Semantic tokens: what each part of a scenario file is, for colouring by meaning. Lines are the
// engine's (LF ends a line), bytes on them; sorted, never overlapping, never across a line.
enum class TokenType { Tag, Macro, Attribute, Value, Label, Variable, Parameter, Comment };
inline constexpr int kTokenTypeCount = 8;
namespace token_modifiers {
inline constexpr unsigned kDeclaration = 1;   // a label's definition
inline constexpr unsigned kModification = 2;  // a variable written
inline constexpr unsigned kEngine = 4;        // an engine tag (the protocol's defaultLibrary)
}  // namespace token_modifiers
struct SemanticToken {
  int line = 1;
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;
  TokenType type = TokenType::Tag;
  unsigned modifiers = 0;
};
std::vector<SemanticToken> SemanticTokensOf(const ProjectModel& model, const std::string& path);

// The text the features read for a file: the model's, without a byte-order mark.
std::string_view TextOf(const ProjectModel& model, const std::string& path);
// The 1-based line of a text, without its line end ("\n", "\r\n" or "\r"); empty past the end.
std::string_view LineOfText(std::string_view text, int line);

}  // namespace orvane::engine::features
