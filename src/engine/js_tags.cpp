/*
 * Finds the tag names a JavaScript text adds to the engine's tag tables, and which .js file below
 * a folder adds each one. JsRegisteredTags blanks out comments, finds every assignment sign and
 * reads the access chain on each side of it. A first pass notes variables assigned a tag table; a
 * second turns each "X.NAME =" whose X is a table or such a variable into a tag. A for-in loop
 * that copies by key into a table makes the names assigned into the looped table tags as well.
 * JsRegisteredTagFiles runs this over each .js file in a directory walk, and
 * CollectJsRegisteredTags keeps only the names.
 */
#include "engine/js_tags.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

// Bytes from 0x80 up count as name characters, so a UTF-8 name is read whole and never cut between
// its bytes.
bool IsIdentChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text with comments blanked out; string contents are kept.
std::string WithoutComments(std::string_view s) {
  // The copy keeps the input's length and its newlines, so positions found in the result hold for
  // the original text too.
  std::string out(s);
  std::size_t i = 0;
  while (i < out.size()) {
    const char c = out[i];
    // A quote starts a string that is stepped over unchanged. A backslash skips the byte after it.
    // Single and double quotes also end at a newline, while a backtick string runs across lines.
    if (c == '"' || c == '\'' || c == '`') {
      std::size_t j = i + 1;
      while (j < out.size() && out[j] != c && (c == '`' || out[j] != '\n')) j += out[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      // An unclosed block comment is blanked to the end of the text.
      const std::size_t end = out.find("*/", i + 2);
      const std::size_t stop = end == std::string::npos ? out.size() : end + 2;
      for (; i < stop; ++i) {
        if (out[i] != '\n') out[i] = ' ';
      }
    } else {
      ++i;
    }
  }
  return out;
}

// One step of an access chain: a name (".x" or "['x']") or a computed index ("[x]").
struct Step {
  std::string text;
  bool computed = false;
};

// Returns the text between matching quotes after trimming blanks, so " 'x' " gives "x". Anything
// else, and an empty quoted name, gives an empty view that callers treat as a computed index.
std::string_view Unquoted(std::string_view inner) {
  while (!inner.empty() && IsBlank(inner.front())) inner.remove_prefix(1);
  while (!inner.empty() && IsBlank(inner.back())) inner.remove_suffix(1);
  if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'' || inner.front() == '`') &&
      inner.back() == inner.front()) {
    return inner.substr(1, inner.size() - 2);
  }
  return {};
}

// The access chain that ends just before `end` (blanks allowed around dots), read backwards.
std::vector<Step> ChainBefore(std::string_view s, std::size_t end) {
  std::vector<Step> steps;
  std::size_t i = end;
  while (true) {
    while (i > 0 && IsBlank(s[i - 1])) --i;
    if (i == 0) break;
    if (s[i - 1] == ']') {
      const std::size_t open = s.rfind('[', i - 1);
      if (open == std::string_view::npos) break;
      // i - 1 is the ']' here, so the length i - open - 2 covers exactly the bytes between the
      // brackets.
      const std::string_view inner = s.substr(open + 1, i - open - 2);
      const std::string_view name = Unquoted(inner);
      if (!name.empty()) {
        steps.push_back({std::string(name), false});
      } else {
        std::string text(inner);
        while (!text.empty() && IsBlank(text.front())) text.erase(0, 1);
        while (!text.empty() && IsBlank(text.back())) text.pop_back();
        steps.push_back({text, true});
      }
      i = open;
    } else if (IsIdentChar(s[i - 1])) {
      std::size_t start = i;
      while (start > 0 && IsIdentChar(s[start - 1])) --start;
      steps.push_back({std::string(s.substr(start, i - start)), false});
      i = start;
      std::size_t k = i;
      while (k > 0 && IsBlank(s[k - 1])) --k;
      if (k > 0 && s[k - 1] == '.') {
        i = k - 1;
        continue;
      }
      break;
    } else {
      break;
    }
  }
  return {steps.rbegin(), steps.rend()};
}

// Reads forward from a name through ".name" and "[...]" steps. A bracket step is cut at the first
// ']'. `endOut` receives the position where reading stopped.
std::vector<Step> ChainAfter(std::string_view s, std::size_t start, std::size_t* endOut = nullptr) {
  std::vector<Step> steps;
  std::size_t i = start;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i < s.size() && IsIdentChar(s[i])) {
      std::size_t j = i;
      while (j < s.size() && IsIdentChar(s[j])) ++j;
      steps.push_back({std::string(s.substr(i, j - i)), false});
      i = j;
    } else {
      break;
    }
    std::size_t k = i;
    while (k < s.size() && IsBlank(s[k])) ++k;
    if (k < s.size() && s[k] == '.') {
      i = k + 1;
      continue;
    }
    if (k < s.size() && s[k] == '[') {
      const std::size_t close = s.find(']', k);
      if (close == std::string_view::npos) break;
      const std::string_view name = Unquoted(s.substr(k + 1, close - k - 1));
      steps.push_back({std::string(name.empty() ? s.substr(k + 1, close - k - 1) : name), name.empty()});
      i = close + 1;
      continue;
    }
    break;
  }
  if (endOut) *endOut = i;
  return steps;
}

// Quoted steps join with dots and computed ones keep their brackets. So "TYRANO['kag'].tag" and
// "TYRANO.kag.tag" give the same text, which is what IsTagTable compares against.
std::string Joined(const std::vector<Step>& steps, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
    if (i) text += '.';
    text += steps[i].computed ? "[" + steps[i].text + "]" : steps[i].text;
  }
  return text;
}

bool IsTagTable(const std::string& path) {
  return path == "TYRANO.kag.ftag.master_tag" || path == "TYRANO.kag.tag" ||
         path == "tyrano.plugin.kag.ftag.master_tag" || path == "tyrano.plugin.kag.tag";
}

// Positions of assignment "=" signs (not ==, =>, <=, +=, ...).
std::vector<std::size_t> Assignments(std::string_view s) {
  std::vector<std::size_t> at;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] != '=') continue;
    if (s[i + 1] == '=' || s[i + 1] == '>') continue;
    const char b = s[i - 1];
    if (b == '=' || b == '!' || b == '<' || b == '>' || b == '+' || b == '-' || b == '*' || b == '/' || b == '%' ||
        b == '&' || b == '|' || b == '^' || b == '?' || b == ':') {
      continue;
    }
    at.push_back(i);
  }
  return at;
}

}  // namespace

std::unordered_set<std::string> JsRegisteredTags(std::string_view script) {
  std::unordered_set<std::string> tags;
  // Text that names neither table form cannot register a tag, and it costs no further parsing.
  if (script.find("master_tag") == std::string_view::npos && script.find("kag.tag") == std::string_view::npos) {
    return tags;
  }
  // Blanking comments keeps commented-out registrations from counting.
  const std::string s = WithoutComments(script);
  const std::vector<std::size_t> assignments = Assignments(s);

  // Variables that hold a tag table, and every "X.NAME =" by its table X.
  std::unordered_set<std::string> aliases;
  std::map<std::string, std::vector<std::string>> tableEntries;
  struct Assigned {
    std::vector<Step> left;
  };
  std::vector<Assigned> all;
  // Every assignment is read before any is judged, so "t.foo =" counts even when it comes before
  // "t = TYRANO.kag.ftag.master_tag" in the text. A variable is an alias when the right side is
  // one of the listed tables, or any chain of two or more steps ending in master_tag.
  for (std::size_t eq : assignments) {
    std::vector<Step> left = ChainBefore(s, eq);
    if (left.empty()) continue;
    const std::vector<Step> right = ChainAfter(s, eq + 1);
    if (left.size() == 1 && !left[0].computed && !right.empty()) {
      const std::string value = Joined(right, right.size());
      if (IsTagTable(value) || (right.size() >= 2 && right.back().text == "master_tag")) aliases.insert(left[0].text);
    }
    all.push_back({std::move(left)});
  }
  for (const Assigned& a : all) {
    // Each "PREFIX.NAME =" is recorded under its PREFIX whether or not PREFIX is a table, because
    // the loop pass below may copy that prefix into a table. For "t.mytag = {...}" with t an
    // alias, "mytag" becomes a tag.
    if (a.left.size() < 2 || a.left.back().computed) continue;
    const std::string table = Joined(a.left, a.left.size() - 1);
    tableEntries[table].push_back(a.left.back().text);
    if (IsTagTable(table) || aliases.count(table)) tags.insert(LowerAscii(a.left.back().text));
  }

  // for (var key in TABLE) { ... master_tag[key] = ... }: the names of TABLE are tags.
  for (std::size_t at = s.find("for"); at != std::string::npos; at = s.find("for", at + 3)) {
    // Only "for" as a whole word counts, so "format" or "fore" is passed over.
    if ((at > 0 && IsIdentChar(s[at - 1])) || (at + 3 < s.size() && IsIdentChar(s[at + 3]))) continue;
    std::size_t i = at + 3;
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i >= s.size() || s[i] != '(') continue;
    const std::size_t close = s.find(')', i);
    if (close == std::string::npos) continue;
    std::istringstream head(s.substr(i + 1, close - i - 1));
    std::vector<std::string> words;
    for (std::string w; head >> w;) words.push_back(w);
    // The head must then be exactly three space-separated words, "KEY in TABLE", as in "for (var k
    // in list)".
    if (!words.empty() && (words[0] == "var" || words[0] == "let" || words[0] == "const")) words.erase(words.begin());
    if (words.size() != 3 || words[1] != "in") continue;
    const std::string& key = words[0];
    const std::string& table = words[2];
    // Only the 2000 bytes from the closing parenthesis are searched for a copy such as
    // "master_tag[k] = list[k]". The last step must be computed and equal the loop key, and the
    // steps before it must name a table or an alias.
    const std::string_view body = std::string_view(s).substr(close, 2000);
    bool copies = false;
    for (std::size_t eq : Assignments(body)) {
      const std::vector<Step> left = ChainBefore(body, eq);
      if (left.size() < 2 || !left.back().computed || left.back().text != key) continue;
      const std::string into = Joined(left, left.size() - 1);
      if (IsTagTable(into) || aliases.count(into)) copies = true;
    }
    if (!copies) continue;
    const auto entries = tableEntries.find(table);
    // TABLE must match the joined prefix of earlier "TABLE.NAME =" assignments exactly; a table
    // filled some other way yields nothing.
    if (entries == tableEntries.end()) continue;
    for (const std::string& name : entries->second) tags.insert(LowerAscii(name));
  }
  return tags;
}

std::unordered_map<std::string, fs::path> JsRegisteredTagFiles(const fs::path& othersDir) {
  std::unordered_map<std::string, fs::path> tags;
  std::error_code ec;
  // A missing folder, or one that is not a directory, gives an empty map. An error during the walk
  // ends it, keeping the tags found so far.
  if (!fs::is_directory(othersDir, ec)) return tags;
  fs::recursive_directory_iterator walk(othersDir, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
    std::error_code typeError;
    // The extension is compared lower-cased, so ".JS" files are read too.
    if (!walk->is_regular_file(typeError) || LowerAscii(walk->path().extension().string()) != ".js") continue;
    std::ifstream in(walk->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // try_emplace leaves an existing entry in place, so each tag keeps the first file in walk
    // order that registers it.
    for (const std::string& tag : JsRegisteredTags(text.str())) tags.try_emplace(tag, walk->path());
  }
  return tags;
}

// Built from JsRegisteredTagFiles, so both give the same set of names.
std::unordered_set<std::string> CollectJsRegisteredTags(const fs::path& othersDir) {
  std::unordered_set<std::string> tags;
  for (auto& entry : JsRegisteredTagFiles(othersDir)) tags.insert(entry.first);
  return tags;
}

}  // namespace orvane::engine
