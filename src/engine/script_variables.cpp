#include "engine/script_variables.h"

#include <optional>

namespace orvane::engine {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool NameByte(std::string_view text, std::size_t at) {
  return at < text.size() && IsScriptNameByte(static_cast<unsigned char>(text[at]));
}
bool NameStartByte(std::string_view text, std::size_t at) {
  return NameByte(text, at) && !IsDigit(text[at]) && ScriptNameEnd(text, at) > at;
}

std::size_t NameEnd(std::string_view text, std::size_t at) { return ScriptNameEnd(text, at); }

// The code point of the UTF-8 sequence at `at` and its length (a stray byte is itself).
char32_t CodePointAt(std::string_view text, std::size_t at, std::size_t* length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (at + size > text.size()) size = 1;
  char32_t code = size == 1 ? lead : lead & (0x3F >> (size - 1));
  for (std::size_t i = 1; i < size; ++i) code = (code << 6) | (byte(at + i) & 0x3F);
  *length = size;
  return code;
}

// Punctuation and blanks outside ASCII, which end a name as ASCII punctuation does.
bool IsPunctuation(char32_t code) {
  return (code >= 0x80 && code <= 0xBF) || (code >= 0x2000 && code <= 0x206F) ||
         (code >= 0x3000 && code <= 0x303F && code != 0x3005 && code != 0x3006 && code != 0x3007) ||
         (code >= 0xFF01 && code <= 0xFF0F) || (code >= 0xFF1A && code <= 0xFF20) ||
         (code >= 0xFF3B && code <= 0xFF40) || (code >= 0xFF5B && code <= 0xFF65) || code == 0xFEFF;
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

// The name a quoted literal at `at` holds ('score'), when it is one: bytes [first, second).
std::optional<std::pair<std::size_t, std::size_t>> QuotedName(std::string_view text, std::size_t at) {
  if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
  const std::size_t end = SkipQuoted(text, at);
  if (end - at < 3 || text[end - 1] != text[at]) return std::nullopt;
  if (!NameStartByte(text, at + 1) || NameEnd(text, at + 1) != end - 1) return std::nullopt;
  return std::pair{at + 1, end - 1};
}

// The quoted name that ends just before `end` (blanks skipped), as in 'score' in f.
std::optional<std::pair<std::size_t, std::size_t>> QuotedNameBefore(std::string_view text, std::size_t end) {
  while (end > 0 && IsBlank(text[end - 1])) --end;
  if (end < 3 || (text[end - 1] != '"' && text[end - 1] != '\'')) return std::nullopt;
  const std::size_t open = text.rfind(text[end - 1], end - 2);
  if (open == std::string_view::npos) return std::nullopt;
  const auto name = QuotedName(text, open);
  return name && name->second + 1 == end ? name : std::nullopt;
}

// Whether the next thing after `at` (blanks skipped) is ")".
bool WhatClosesAt(std::string_view text, std::size_t at) {
  at = SkipBlanks(text, at);
  return at < text.size() && text[at] == ')';
}

enum class After { Nothing, Assign, Compound, DefaultAssign, Step, Default, Test };

After WhatFollows(std::string_view text, std::size_t at) {
  at = SkipBlanks(text, at);
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("++") || rest.starts_with("--")) return After::Step;
  if (rest.starts_with("||=") || rest.starts_with("??=") || rest.starts_with("&&=")) return After::DefaultAssign;
  if (rest.starts_with("||") || rest.starts_with("??")) return After::Default;
  if (rest.starts_with("&&") || (rest.starts_with("?") && !rest.starts_with("?."))) return After::Test;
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

namespace {

// Whether the character before `at` belongs to a name that runs on into `at`.
bool PrecededByName(std::string_view text, std::size_t at) {
  if (at == 0) return false;
  std::size_t start = at - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return ScriptNameEnd(text, start) >= at;
}

}  // namespace

std::size_t ScriptNameEnd(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      if (!IsScriptNameByte(c)) break;
      ++at;
      continue;
    }
    std::size_t length = 1;
    if (IsPunctuation(CodePointAt(text, at, &length))) break;
    at += length;
  }
  return at;
}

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
    const auto byte = static_cast<unsigned char>(c);
    if (!IsScriptNameByte(byte) || IsDigit(c)) {
      // Digits run on as a number ("0x1f" names nothing), as do the letters after them.
      ++i;
      while (IsDigit(c) && i < n && NameByte(text, i) && static_cast<unsigned char>(text[i]) < 0x80) ++i;
      continue;
    }
    if (i > 0 && static_cast<unsigned char>(text[i - 1]) >= 0x80 && PrecededByName(text, i)) {
      ++i;
      continue;
    }
    const std::size_t wordEnd = NameEnd(text, i);
    if (wordEnd == i) {  // punctuation outside ASCII
      ++i;
      continue;
    }
    const std::string_view word = text.substr(i, wordEnd - i);
    const std::size_t wordStart = i;
    i = wordEnd;
    // Only f, sf, tf and mp are of interest: other words are passed whole.
    if (word.size() > 2 || (c != 'f' && c != 's' && c != 't' && c != 'm')) continue;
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
      // f.hasOwnProperty('x') asks whether x is there: a read of x that expects it may not be.
      if (use.name == "hasOwnProperty" && end < n && text[end] == '(') {
        if (const auto tested = QuotedName(text, SkipBlanks(text, end + 1))) {
          use.nameStart = tested->first;
          use.name = text.substr(tested->first, tested->second - tested->first);
          use.end = tested->second + 1;
          use.defaulted = true;
          uses.push_back(use);
          i = tested->second + 1;
          continue;
        }
      }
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
    // What a condition reads as true or false: if (f.x), while (f.x), !f.x.
    std::size_t open = chainStart;
    while (open > 0 && IsBlank(text[open - 1])) --open;
    const bool negated = open > 0 && text[open - 1] == '!';
    const bool inCondition = open > 0 && text[open - 1] == '(' && WhatClosesAt(text, end) &&
                             (WordBefore(text, open - 1) == "if" || WordBefore(text, open - 1) == "while");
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
      use.tested = negated || inCondition || after == After::Test;
    }
    if (computed) {
      // f[k] = v may set any name; f[k] reads one no one can tell.
      use.name = {};
      use.nameStart = use.start;
      use.write = use.write && !deeper;
      use.read = !use.write;
    } else if (use.name.empty() && before == "in") {
      // 'x' in f asks whether x is there: a read of x that expects it may not be. Another
      // left side (for (k in mp)) reads the object whole.
      const std::size_t inAt = static_cast<std::size_t>(before.data() - text.data());
      if (const auto tested = QuotedNameBefore(text, inAt)) {
        use.start = tested->first - 1;
        use.nameStart = tested->first;
        use.name = text.substr(tested->first, tested->second - tested->first);
        use.end = tested->second + 1;
        use.read = true;
        use.write = false;
        use.defaulted = true;
        use.tested = false;
      } else {
        use.nameStart = use.start;
        use.read = true;
        use.write = false;
      }
    } else if (use.name.empty()) {
      // The object as a whole (JSON.stringify(sf), new Observer(mp)): a read of every name; an
      // assignment replaces the object, reading none and setting no name.
      use.nameStart = use.start;
      use.read = after != After::Assign;
      use.write = false;
    }
    uses.push_back(use);
    i = next;
  }
}

}  // namespace orvane::engine
