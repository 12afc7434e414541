/*
 * Checks a project's game variables and macro calls across files. From every file's variable uses
 * and macro definitions it builds two indexes. One records which f, sf and tf names are written
 * and read, and whether a scope is written or read by key. The other records which parameters each
 * macro body reads, needs or treats as optional. VariableAdvice must be built from all files
 * before findingsOf reports, per file, reads of never-set variables, writes never read (only with
 * hints), and macro calls that pass unread attributes or omit required ones, with a spelling
 * suggestion where one fits. VariableAdviceKey sums up what a file adds to those indexes.
 */
#include "engine/variable_findings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/text_predicates.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kScopes = 3;  // f, sf, tf: the game's variables (mp is a macro's own)

bool IsGameScope(VariableScope scope) { return scope != VariableScope::Mp; }
// Reached only after IsGameScope, so Mp never indexes the kScopes-long arrays.
std::size_t IndexOf(VariableScope scope) { return static_cast<std::size_t>(scope); }

// Names compared as an author mistypes them: letter case and "_" aside.
std::string Loosely(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // "Score_Total" and "scoretotal" come out equal; only A-Z is lowered.
    if (c == '_') continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// Two neighbouring characters swapped ("scroe" for "score"): one slip of the fingers.
bool SwappedOnce(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t first = 0;
  while (first < a.size() && a[first] == b[first]) ++first;
  // Example: "scroe" and "score" first differ at 2, bytes 2 and 3 cross over, and the rests "e"
  // match, so the result is true. Equal strings leave first at the size and give false.
  return first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first] &&
         a.substr(first + 2) == b.substr(first + 2);
}

bool LooksMeant(std::string_view written, std::string_view candidate) {
  // A name is never a slip of itself. The three tests cover one extra, missing or wrong character,
  // one swap, and differences of case or underscores only.
  return written != candidate && (OneEditApart(written, candidate) || SwappedOnce(written, candidate) ||
                                  Loosely(written) == Loosely(candidate));
}

// The first of `candidates` (in their order) that `written` is probably a slip of, or empty.
template <typename Names>
std::string Suggestion(std::string_view written, const Names& candidates) {
  // Order decides ties: over writtenTexts or parameters.read the alphabetically first match wins,
  // and over a call's attributes the first written wins.
  for (const auto& candidate : candidates) {
    if (LooksMeant(written, candidate)) return std::string(candidate);
  }
  return {};
}

Finding MakeFinding(const FileVariableFacts& file, int line, const LineSpan& span, const char* rule,
                    std::string message) {
  Finding finding;
  finding.file = file.file;
  finding.relativePath = file.relativePath;
  finding.line = line;
  finding.span = span;
  finding.rule = rule;
  // The copy into authorMessage must come before message takes the text by move.
  finding.authorMessage = message;
  finding.message = std::move(message);
  return finding;
}

// What the project writes and reads of each game variable.
struct VariableIndex {
  std::array<std::unordered_set<std::string>, kScopes> written;
  std::array<std::unordered_set<std::string>, kScopes> read;
  std::array<bool, kScopes> writtenByKey{};  // f[k] = v somewhere: any name may be set
  std::array<bool, kScopes> readByKey{};     // f[k] or the whole object read: any name may be read
  std::set<std::string> writtenTexts;        // "f.score", sorted, for suggestions

  explicit VariableIndex(const std::vector<const FileVariableFacts*>& files) {
    for (const FileVariableFacts* file : files) {
      for (const VariableUse& use : file->uses) {
        if (!IsGameScope(use.scope)) continue;
        const std::size_t scope = IndexOf(use.scope);
        // An empty name is a use by key or of the whole object: it only sets the scope-wide flags.
        if (use.name.empty()) {
          writtenByKey[scope] = writtenByKey[scope] || use.write;
          readByKey[scope] = readByKey[scope] || use.read;
          continue;
        }
        // A name reaches writtenTexts only on its first write, so it appears once. Because the
        // texts carry their scope, a read of "f.score" can be matched to a written "sf.score" (one
        // insertion).
        if (use.write && written[scope].insert(use.name).second) {
          writtenTexts.insert(VariableText(use.scope, use.name));
        }
        if (use.read) read[scope].insert(use.name);
      }
    }
  }
};

// A macro as its definitions tell it (a name defined twice reads what either body reads).
struct MacroParameters {
  bool readsAll = false;
  std::set<std::string> read;      // every parameter the body reads
  std::set<std::string> required;  // those it needs: read without a default where it is needed
  // Those the body tests for (typeof, 'x' in mp, a default, a condition, if (mp.x)) or sets
  // itself: it knows they may be missing.
  std::set<std::string> optional;
};

std::unordered_map<std::string, MacroParameters> MacroIndex(const std::vector<const FileVariableFacts*>& files) {
  std::unordered_map<std::string, MacroParameters> macros;
  for (const FileVariableFacts* file : files) {
    for (const MacroDefinitionFacts& definition : file->macros) {
      // Definitions with the same name merge: readsAll holds if any of them reads all.
      macros[definition.name].readsAll |= definition.readsAll;
    }
    for (const VariableUse& use : file->uses) {
      if (use.scope != VariableScope::Mp || use.macro < 0 || use.name.empty()) continue;
      // use.macro indexes this file's own macro list, and parameters are credited by macro name,
      // so several definitions share one entry.
      MacroParameters& macro = macros[file->macros[static_cast<std::size_t>(use.macro)].name];
      if (use.read) macro.read.insert(use.name);
      // A use that writes, defaults, conditions or tests a parameter marks it optional; a plain
      // read not flagged optional marks it required.
      if (use.write || use.defaulted || use.condition || use.tested) {
        macro.optional.insert(use.name);
      } else if (use.read && !use.optional) {
        macro.required.insert(use.name);
      }
    }
  }
  for (auto& [name, macro] : macros) {
    // Optional wins: a parameter tested at one use and read bare at another is not required,
    // whatever the order of the uses.
    for (const std::string& optional : macro.optional) macro.required.erase(optional);
  }
  return macros;
}

void NeverSet(const FileVariableFacts& file, const VariableIndex& index, std::vector<Finding>& out) {
  std::unordered_map<std::string, std::string> suggestions;  // by the name read: one search per name
  for (const VariableUse& use : file.uses) {
    // Skipped: uses by key, uses that do not read, uses that also write, defaulted reads and
    // handed uses.
    if (!IsGameScope(use.scope) || use.name.empty() || !use.read || use.write || use.defaulted || use.handed) continue;
    const std::size_t scope = IndexOf(use.scope);
    // A write by key anywhere in the scope could have set this name, so nothing in that scope is
    // reported.
    if (index.writtenByKey[scope] || index.written[scope].count(use.name) || IsEngineVariable(use.scope, use.name)) {
      continue;
    }
    const std::string text = VariableText(use.scope, use.name);
    auto known = suggestions.find(text);
    // One suggestion search per distinct text in the file, however often that text is read.
    if (known == suggestions.end()) known = suggestions.emplace(text, Suggestion(text, index.writtenTexts)).first;
    const std::string& suggestion = known->second;
    std::string message = text + " はプロジェクトのどこでも値が設定されていません";
    if (!suggestion.empty()) message += "（もしかして " + suggestion + "）";
    Finding& finding = out.emplace_back(MakeFinding(file, use.line, use.span, rules::kVariableNeverSet, message));
    // Written as "f.name", the use can be replaced by the candidate as it stands.
    const bool dotted = use.nameStart == use.span.byteStart + ScopeWord(use.scope).size() + 1;
    if (dotted) finding.source = text;
    if (!suggestion.empty()) {
      finding.hintValue = text;
      finding.hintPath = suggestion;
      finding.hintReason = "変数名の綴り違い";
      if (dotted) finding.hintReplacement = suggestion;
    }
  }
}

void NeverRead(const FileVariableFacts& file, const VariableIndex& index, std::vector<Finding>& out) {
  for (const VariableUse& use : file.uses) {
    // Only called when hints are asked for; uses by key and handed writes are skipped.
    if (!IsGameScope(use.scope) || use.name.empty() || !use.write || use.handed) continue;
    const std::size_t scope = IndexOf(use.scope);
    // A read by key or of the whole object anywhere in the scope may read this name, so the write
    // is not reported.
    if (index.readByKey[scope] || index.read[scope].count(use.name) || IsEngineVariable(use.scope, use.name)) continue;
    out.push_back(MakeFinding(file, use.line, use.span, rules::kVariableNeverRead,
                              VariableText(use.scope, use.name) + " に値を設定していますが、どこでも読まれていません"));
  }
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void MacroCalls(const FileVariableFacts& file, const std::unordered_map<std::string, MacroParameters>& macros,
                std::vector<Finding>& out) {
  // Reused across calls and cleared before each use, so their storage is kept.
  std::vector<std::string> passed;
  std::vector<std::string> candidates;
  for (const MacroCallFacts& call : file.calls) {
    const auto macro = macros.find(call.name);
    if (macro == macros.end()) continue;  // the engine's, a plugin's, or nothing the project defines
    const MacroParameters& parameters = macro->second;
    passed.clear();
    for (const MacroCallAttribute& attribute : call.attributes) passed.push_back(attribute.name);
    // A body that reads all attributes accepts any name, so no attribute counts as unused; missing
    // required ones are still checked below.
    if (!parameters.readsAll) {
      for (const MacroCallAttribute& attribute : call.attributes) {
        if (parameters.read.count(attribute.name)) continue;
        // What the attribute was probably meant to be: a parameter the body reads and the call lacks.
        candidates.clear();
        // Example: the body reads {color, size} and the call passes colr="red". colr is unread,
        // the candidates are color and size, and OneEditApart("colr", "color") picks "color".
        for (const std::string& name : parameters.read) {
          if (!Contains(passed, name)) candidates.push_back(name);
        }
        const std::string suggestion = Suggestion(attribute.name, candidates);
        std::string message = "マクロ " + call.name + " の本文は属性 " + attribute.name + " を読みません";
        if (!suggestion.empty()) message += "（もしかして " + suggestion + "）";
        Finding& finding =
            out.emplace_back(MakeFinding(file, call.line, attribute.span, rules::kMacroParameterUnused, message));
        finding.source = attribute.name;
        if (!suggestion.empty()) {
          finding.hintValue = attribute.name;
          finding.hintPath = suggestion;
          finding.hintReason = "属性名の綴り違い";
          finding.hintReplacement = suggestion;
        }
      }
    }
    // A call that hands its own caller's attributes on ("*") may pass anything.
    if (call.passesAll) continue;
    // Each required parameter the call does not name gives one finding, placed at the macro name.
    for (const std::string& name : parameters.required) {
      if (Contains(passed, name)) continue;
      candidates.clear();
      for (const MacroCallAttribute& attribute : call.attributes) {
        // The search runs the other way here: among the call's attributes the body does not read,
        // it looks for a slip of the missing name, shown as "colr → color".
        if (!parameters.read.count(attribute.name)) candidates.push_back(attribute.name);
      }
      const std::string suggestion = Suggestion(name, candidates);
      std::string message = "マクロ " + call.name + " の本文が読む属性 " + name + " をこの呼び出しは渡していません";
      if (!suggestion.empty()) message += "（もしかして " + suggestion + " → " + name + "）";
      out.push_back(MakeFinding(file, call.line, call.nameSpan, rules::kMacroParameterMissing, message));
    }
  }
}

}  // namespace

std::string VariableText(VariableScope scope, std::string_view name) {
  // "f" and "score" give "f.score", the form used in messages and in writtenTexts.
  std::string text(ScopeWord(scope));
  text += '.';
  text += name;
  return text;
}

bool IsEngineVariable(VariableScope scope, std::string_view name) {
  // tf.system holds the back log and sf.system the engine's saved state; sf.record the read
  // marks of labels (Config.tjs: autoRecordLabel); tf.dialog_value what an input [dialog]
  // without a name receives.
  switch (scope) {
    case VariableScope::Tf:
      return name == "system" || name == "dialog_value";
    case VariableScope::Sf:
      return name == "system" || name == "record";
    case VariableScope::F:
    case VariableScope::Mp:
      break;
  }
  return false;
}

std::vector<ScriptFile> ReadScriptFiles(const fs::path& root) {
  std::vector<ScriptFile> scripts;
  const fs::path others = root / "others";
  std::error_code ec;
  // Without an others directory, or when it cannot be checked, there are no scripts.
  if (!fs::is_directory(others, ec)) return scripts;
  std::vector<fs::path> paths;
  fs::recursive_directory_iterator walk(others, fs::directory_options::skip_permission_denied, ec);
  // A walk error ends the walk and keeps what was found; an entry whose type cannot be read is
  // skipped.
  for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
    std::error_code typeError;
    // The extension is compared without case, so "a.JS" counts.
    if (walk->is_regular_file(typeError) && LowerAscii(walk->path().extension().string()) == ".js") {
      paths.push_back(walk->path());
    }
  }
  // Sorted so the scripts come back in the same order whatever order the directory walk yields.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file whose read fails (bad) is left out.
    if (in.bad()) continue;
    // Paths are relative to root with "/" separators, e.g. "others/plugin/x/main.js".
    scripts.push_back({path.lexically_relative(root).generic_string(), std::move(text)});
  }
  return scripts;
}

std::vector<FileVariableFacts> ReadScriptVariables(const fs::path& root) {
  std::vector<FileVariableFacts> facts;
  for (ScriptFile& script : ReadScriptFiles(root)) {
    facts.push_back(ScriptFileVariables(std::move(script.relativePath), script.text));
  }
  return facts;
}

struct VariableAdvice::Index {
  VariableIndex variables;
  std::unordered_map<std::string, MacroParameters> macros;

  // Both indexes are built once from every file; findingsOf only reads them.
  explicit Index(const std::vector<const FileVariableFacts*>& files) : variables(files), macros(MacroIndex(files)) {}
};

VariableAdvice::VariableAdvice(const std::vector<const FileVariableFacts*>& files)
    : index_(std::make_unique<Index>(files)) {}
// Defined here, where Index is a complete type, because the std::unique_ptr member must be able to
// destroy it.
VariableAdvice::~VariableAdvice() = default;
VariableAdvice::VariableAdvice(VariableAdvice&&) noexcept = default;
VariableAdvice& VariableAdvice::operator=(VariableAdvice&&) noexcept = default;

std::vector<Finding> VariableAdvice::findingsOf(const FileVariableFacts& file, bool hints) const {
  std::vector<Finding> findings;
  // Script files feed the indexes but get no findings of their own.
  if (file.script) return findings;
  NeverSet(file, index_->variables, findings);
  if (hints) NeverRead(file, index_->variables, findings);
  MacroCalls(file, index_->macros, findings);
  // By place: the places are sorted, then each finding moved once.
  std::vector<std::size_t> order(findings.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A stable sort, so findings at the same place keep the order never-set, never-read, macro
  // calls.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const Finding& x = findings[a];
    const Finding& y = findings[b];
    return x.line != y.line ? x.line < y.line : x.span.byteStart < y.span.byteStart;
  });
  std::vector<Finding> sorted;
  sorted.reserve(findings.size());
  // Each finding is moved once, straight into its sorted place.
  for (std::size_t i : order) sorted.push_back(std::move(findings[i]));
  return sorted;
}

std::string VariableAdviceKey(const FileVariableFacts& file) {
  // Mirrors what VariableIndex and MacroIndex take from a file.
  std::vector<std::string> entries;
  for (const MacroDefinitionFacts& definition : file.macros) {
    // "m name *" marks a definition that reads all attributes.
    entries.push_back("m " + definition.name + (definition.readsAll ? " *" : ""));
  }
  for (const VariableUse& use : file.uses) {
    std::string entry(ScopeWord(use.scope));
    if (use.scope == VariableScope::Mp) {
      if (use.macro < 0 || use.name.empty()) continue;
      // Same split as MacroIndex: " o" for an optional use, " q" for a read that would be
      // required.
      const bool optional = use.write || use.defaulted || use.condition || use.tested;
      entry += " " + file.macros[static_cast<std::size_t>(use.macro)].name + " " + use.name + (use.read ? " r" : "") +
               (optional                    ? " o"
                : use.read && !use.optional ? " q"
                                            : "");
    } else {
      // "f score r w" stands for a use that reads and writes; uses by key keep an empty name.
      entry += " " + use.name + (use.read ? " r" : "") + (use.write ? " w" : "");
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end());
  // Sorted and deduplicated, so two files that differ only in the order or repetition of uses get
  // the same key.
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  std::string key;
  for (const std::string& entry : entries) key.append(entry).append(1, '\n');
  return key;
}

std::vector<Finding> VariableFindings(const std::vector<const FileVariableFacts*>& files, bool hints) {
  // One VariableAdvice over all files; each file's sorted findings are then appended in file
  // order.
  const VariableAdvice advice(files);
  std::vector<Finding> findings;
  for (const FileVariableFacts* file : files) {
    for (Finding& finding : advice.findingsOf(*file, hints)) findings.push_back(std::move(finding));
  }
  return findings;
}

}  // namespace orvane::engine
