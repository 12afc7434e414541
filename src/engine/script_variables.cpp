#include "engine/script_variables.h"

#include <optional>

namespace orvane::engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool NameByte(std::string_view text, std::size_t at) {
  return at < text.size() && IsScriptNameByte(static_cast<unsigned char>(text[at]));
}
bool NameStartByte(std::string_view text, std::size_t at) { return NameByte(text, at) && !IsDigit(text[at]); }

std::size_t NameEnd(std::string_view text, std::size_t at) {
  while (NameByte(text, at)) ++at;
  return at;
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

// Past a quoted string that starts at `at` (its quote): after the closing quote, or the end.
std::size_t SkipQuoted(std::string_view text, std::size_t at) {
  const char quote = text[at++];
  while (at < text.size() && text[at] != quote) at += text[at] == '\\' ? 2 : 1;
  return at < text.size() ? at + 1 : text.size();
}

// Past a bracketed part that starts at `at` (its "["): after the matching "]", or the end.
std::size_t SkipBrackets(std::string_view text, std::size_t at) {
  int depth = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"' || c == '\'' || c == '`') {
      at = SkipQuoted(text, at);
      continue;
    }
    if (c == '[') ++depth;
    if (c == ']' && --depth == 0) return at + 1;
    ++at;
  }
  return at;
}

// The word ending just before `end` (after skipping blanks back), or empty.
std::string_view WordBefore(std::string_view text, std::size_t end) {
  while (end > 0 && IsBlank(text[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && NameByte(text, start - 1)) --start;
  return text.substr(start, end - start);
}

std::string_view TwoBefore(std::string_view text, std::size_t end) {
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return end >= 2 ? text.substr(end - 2, 2) : std::string_view();
}

std::optional<VariableScope> ScopeOfWord(std::string_view word) {
  if (word == "f") return VariableScope::F;
  if (word == "sf") return VariableScope::Sf;
  if (word == "tf") return VariableScope::Tf;
  if (word == "mp") return VariableScope::Mp;
  return std::nullopt;
}

enum class After { Nothing, Assign, Compound, DefaultAssign, Step, Default };

After WhatFollows(std::string_view text, std::size_t at) {
  at = SkipBlanks(text, at);
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("++") || rest.starts_with("--")) return After::Step;
  if (rest.starts_with("||=") || rest.starts_with("??=") || rest.starts_with("&&=")) return After::DefaultAssign;
  if (rest.starts_with("||") || rest.starts_with("??")) return After::Default;
  for (std::string_view op : {"===", "!==", "==", "!="}) {
    if (!rest.starts_with(op)) continue;
    const std::size_t other = SkipBlanks(text, at + op.size());
    const std::string_view word = text.substr(other, NameEnd(text, other) - other);
    return word == "undefined" || word == "null" ? After::Default : After::Nothing;
  }
  for (std::string_view op : {">>>=", "**=", "<<=", ">>=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="}) {
    if (rest.starts_with(op)) return After::Compound;
  }
  if (rest.starts_with("=") && !rest.starts_with("=>")) return After::Assign;
  return After::Nothing;
}

}  // namespace

std::string_view ScopeWord(VariableScope scope) {
  switch (scope) {
    case VariableScope::F:
      return "f";
    case VariableScope::Sf:
      return "sf";
    case VariableScope::Tf:
      return "tf";
    case VariableScope::Mp:
      break;
  }
  return "mp";
}

void ScriptVariableReader::read(std::string_view text, std::vector<ScriptUse>& uses) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (blockComment_) {
      const std::size_t close = text.find("*/", i);
      if (close == std::string_view::npos) return;
      blockComment_ = false;
      i = close + 2;
      continue;
    }
    if (!templates_.empty() && templates_.back() < 0) {
      // The text of a template literal, up to its end or its next ${...} part.
      while (i < n && text[i] != '`' && !(text[i] == '$' && i + 1 < n && text[i + 1] == '{')) {
        i += text[i] == '\\' ? 2 : 1;
      }
      if (i >= n) return;
      if (text[i] == '`') {
        templates_.pop_back();
        ++i;
      } else {
        templates_.back() = 0;
        i += 2;
      }
      continue;
    }
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/') return;
    if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      blockComment_ = true;
      i += 2;
      continue;
    }
    if (c == '"' || c == '\'') {
      i = SkipQuoted(text, i);
      continue;
    }
    if (c == '`') {
      templates_.push_back(-1);
      ++i;
      continue;
    }
    if (!templates_.empty() && (c == '{' || c == '}')) {
      int& braces = templates_.back();
      if (c == '{') {
        ++braces;
      } else if (braces == 0) {
        braces = -1;  // back to the template's text
      } else {
        --braces;
      }
      ++i;
      continue;
    }
    if (!NameStartByte(text, i) || (i > 0 && NameByte(text, i - 1))) {
      ++i;
      continue;
    }
    const std::size_t wordEnd = NameEnd(text, i);
    const std::string_view word = text.substr(i, wordEnd - i);
    const std::size_t wordStart = i;
    i = wordEnd;
    const auto scope = ScopeOfWord(word);
    if (!scope) continue;
    // Where the chain that leads to the scope object starts, for what stands before it.
    std::size_t chainStart = wordStart;
    if (wordStart > 0 && text[wordStart - 1] == '.') {
      // A member: only the engine's own objects hold the variables.
      const std::string_view owner = WordBefore(text, wordStart - 1);
      const bool engineObject = ((*scope == VariableScope::F || *scope == VariableScope::Mp) && owner == "stat") ||
                                ((*scope == VariableScope::Sf || *scope == VariableScope::Tf) && owner == "variable");
      if (!engineObject) continue;
      chainStart = static_cast<std::size_t>(owner.data() - text.data());
      while (chainStart > 0 && text[chainStart - 1] == '.') {
        const std::string_view before = WordBefore(text, chainStart - 1);
        if (before.empty()) break;
        chainStart = static_cast<std::size_t>(before.data() - text.data());
      }
    } else if (!bareScopes_ && (wordEnd >= n || text[wordEnd] != '.')) {
      continue;  // a script file's own `f`
    }
    ScriptUse use;
    use.scope = *scope;
    use.start = wordStart;
    std::size_t end = wordEnd;
    bool computed = false;
    if (end + 1 < n && text[end] == '.' && NameStartByte(text, end + 1)) {
      use.nameStart = end + 1;
      end = NameEnd(text, end + 1);
      use.name = text.substr(use.nameStart, end - use.nameStart);
    } else if (end < n && text[end] == '[') {
      const std::size_t key = SkipBlanks(text, end + 1);
      const std::size_t close = SkipBrackets(text, end);
      if (key < n && (text[key] == '"' || text[key] == '\'')) {
        const std::size_t keyEnd = SkipQuoted(text, key);
        const std::size_t after = SkipBlanks(text, keyEnd);
        const std::string_view literal = text.substr(key + 1, keyEnd - key - 2);
        if (keyEnd - key >= 2 && after < n && text[after] == ']' && !literal.empty() && NameStartByte(literal, 0) &&
            NameEnd(literal, 0) == literal.size()) {
          use.nameStart = key + 1;
          use.name = literal;
        } else {
          computed = true;
        }
      } else {
        computed = true;
      }
      end = close;
    }
    use.end = end;
    // Where reading goes on: after the name, or inside a computed key, which may use variables.
    const std::size_t next = computed ? wordEnd : end;
    // f.a.b, f.a[0] and f.a() use f.a: they read it, whatever they do with what it holds.
    bool deeper = false;
    while (end < n) {
      if (text[end] == '.' && NameStartByte(text, end + 1)) {
        end = NameEnd(text, end + 1);
      } else if (text[end] == '?' && end + 2 < n && text[end + 1] == '.' && NameStartByte(text, end + 2)) {
        end = NameEnd(text, end + 2);
      } else if (text[end] == '[') {
        end = SkipBrackets(text, end);
      } else if (text[end] == '(') {
        deeper = true;
        break;
      } else {
        break;
      }
      deeper = true;
    }
    const After after = WhatFollows(text, end);
    const std::string_view before = WordBefore(text, chainStart);
    const std::string_view signs = TwoBefore(text, chainStart);
    const bool typeOf = before == "typeof";
    const bool erased = before == "delete";
    const bool stepped = signs == "++" || signs == "--" || after == After::Step;
    if (deeper) {
      use.defaulted = typeOf;
    } else if (after == After::Assign || erased) {
      use.write = true;
      use.read = false;
    } else if (after == After::Compound || stepped) {
      use.write = true;
    } else if (after == After::DefaultAssign) {
      use.write = true;
      use.defaulted = true;
    } else {
      use.defaulted = typeOf || after == After::Default;
    }
    if (computed) {
      // f[k] = v may set any name; f[k] reads one no one can tell.
      use.name = {};
      use.nameStart = use.start;
      use.write = use.write && !deeper;
      use.read = !use.write;
    } else if (use.name.empty()) {
      // The object as a whole (for (k in mp), JSON.stringify(sf)): a read of every name; an
      // assignment replaces the object and sets no name.
      use.nameStart = use.start;
      use.read = true;
      use.write = false;
    }
    uses.push_back(use);
    i = next;
  }
}

}  // namespace orvane::engine
