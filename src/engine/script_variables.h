#pragma once
// The game variables a piece of JavaScript uses: an [iscript] body, an expression the engine
// evaluates ([eval exp], cond, "&" values) or a script file of the project. The engine hands
// scripts its variable objects as f, sf, tf and mp; script files reach them through
// TYRANO.kag.stat.f (and mp) and TYRANO.kag.variable.sf / tf. Text in quotes and comments is
// not a use; a template literal's ${...} parts are code.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane::engine {

enum class VariableScope : std::uint8_t { F, Sf, Tf, Mp };

// "f", "sf", "tf" or "mp".
std::string_view ScopeWord(VariableScope scope);

struct ScriptUse {
  VariableScope scope = VariableScope::F;
  // The name after the scope's dot (f.a.b and f.a[0] use f.a), or in f["a"]; empty when the
  // scope object itself is used: by a computed key (f[k]) or whole (Object.assign(f, ...)).
  std::string_view name;
  std::size_t start = 0;  // the use on the text read: from the scope's word to the name's end
  std::size_t end = 0;
  std::size_t nameStart = 0;  // the name alone (for f["a"], inside the quotes)
  bool read = true;
  bool write = false;  // assigned, counted up or down, or deleted
  // Read so that a missing value does no harm: `f.x || 0`, `f.x ?? 0`, `typeof f.x`, a
  // comparison with undefined or null, or a test whether it is there ('x' in f,
  // f.hasOwnProperty('x')).
  bool defaulted = false;
  // Read as a truth value (if (f.x), !f.x, f.x && …, f.x ? a : b): a missing value is false.
  bool tested = false;
};

// Reads script text piece by piece (a body line by line): a block comment or a template literal
// left open goes on into the next piece.
class ScriptVariableReader {
 public:
  // Where the engine gives a script the bare scope objects (f.x, mp.x). In script files a bare
  // `f` is whatever the file names so; only the chains through the engine's objects count there,
  // and `f.x` only as a name (never the whole object).
  explicit ScriptVariableReader(bool bareScopes = true) : bareScopes_(bareScopes) {}

  // Appends the uses in `text` to `uses`, with offsets into `text`.
  void read(std::string_view text, std::vector<ScriptUse>& uses);
  // Forgets an open comment or template literal: the next piece starts fresh.
  void reset() {
    blockComment_ = false;
    templates_.clear();
  }

 private:
  bool bareScopes_ = true;
  bool blockComment_ = false;
  // Open template literals, innermost last: for each, the braces open in its current ${...}
  // part, or -1 while its text (not a ${...} part) is being read.
  std::vector<int> templates_;
};

// Whether a byte may continue a script name (ASCII letters, digits, "_", "$", and any byte of a
// non-ASCII character, so that Japanese names are names; ScriptNameEnd stops at punctuation).
inline bool IsScriptNameByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c >= 0x80;
}

// Where the script name that starts at `at` ends: past letters, digits, "_", "$" and non-ASCII
// characters other than punctuation and blanks (、。「」…, full-width symbols, U+3000).
std::size_t ScriptNameEnd(std::string_view text, std::size_t at);

}  // namespace orvane::engine
