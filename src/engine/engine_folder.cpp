/*
 * Locates the engine folder beside a data folder and reads which address rule applies, with a log
 * line saying what was found. ReadEngineFolder derives the game folder and checks for tyrano/. It
 * reads kag.js only for a version to name, and libs.js for the body of $.isHTTP. ReadAddressRule
 * finds that body with Braced and sets each rule flag by whether the body holds that word in
 * quotes. A file that cannot be read reads as empty text, which yields no version and no rule, so
 * the default rule stays.
 */
#include "engine/engine_folder.h"

#include <fstream>
#include <sstream>

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text from `open` (a "{") to its matching "}", quotes taken as the script takes them.
std::string_view Braced(std::string_view text, std::size_t open) {
  // Depth counts braces outside quotes only; inside a quote a backslash skips the next character.
  // Without a matching brace the result is empty, and the caller passes over that match.
  int depth = 0;
  char quote = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'' || c == '`') {
      quote = c;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return text.substr(open, i + 1 - open);
    }
  }
  return {};
}

bool HoldsLiteral(std::string_view body, std::string_view word) {
  for (const char quote : {'"', '\''}) {
    const std::string literal = std::string(1, quote) + std::string(word) + std::string(1, quote);
    if (body.find(literal) != std::string_view::npos) return true;
  }
  return false;
}

// "version: 520" in kag.js, as written; empty when there is none.
std::string EngineVersion(const std::string& kagJs) {
  // Example: `version : "520"` skips blanks after the word, needs the ':', skips blanks and
  // quotes, and takes the digit run "520". An occurrence without a ':' or without digits is passed
  // over for the next one.
  for (std::size_t at = kagJs.find("version"); at != std::string::npos; at = kagJs.find("version", at + 1)) {
    std::size_t i = at + 7;
    while (i < kagJs.size() && IsBlank(kagJs[i])) ++i;
    if (i >= kagJs.size() || kagJs[i] != ':') continue;
    ++i;
    while (i < kagJs.size() && (IsBlank(kagJs[i]) || kagJs[i] == '"' || kagJs[i] == '\'')) ++i;
    std::size_t end = i;
    while (end < kagJs.size() && kagJs[end] >= '0' && kagJs[end] <= '9') ++end;
    if (end > i) return kagJs.substr(i, end - i);
  }
  return {};
}

std::string RuleText(const EngineAddressRule& rule) {
  return rule.file ? "http・file で始まる名前をアドレスとして読む" : "http で始まる名前だけをアドレスとして読む";
}

}  // namespace

bool ReadAddressRule(std::string_view libsJs, EngineAddressRule& rule) {
  // "$.isHTTP = function (v) { … }", in any spacing.
  for (std::size_t at = libsJs.find("isHTTP"); at != std::string_view::npos; at = libsJs.find("isHTTP", at + 1)) {
    std::size_t i = at + 6;
    while (i < libsJs.size() && IsBlank(libsJs[i])) ++i;
    if (i >= libsJs.size() || (libsJs[i] != '=' && libsJs[i] != ':')) continue;
    const std::size_t function = libsJs.find("function", i);
    const std::size_t open = libsJs.find('{', i);
    // "function" must come before the first "{" after the name, so a match whose next brace opens
    // something else is passed over.
    if (function == std::string_view::npos || open == std::string_view::npos || function > open) continue;
    const std::string_view body = Braced(libsJs, open);
    if (body.empty()) continue;
    rule.http = HoldsLiteral(body, "http");
    rule.file = HoldsLiteral(body, "file");
    return true;
  }
  return false;
}

EngineFolder ReadEngineFolder(const fs::path& dataFolder) {
  EngineFolder engine;
  std::error_code ec;
  fs::path data = fs::absolute(dataFolder, ec).lexically_normal();
  if (ec) data = dataFolder.lexically_normal();
  // A trailing separator leaves an empty filename after lexically_normal; stepping up makes
  // "/g/data/" and "/g/data" both give game folder "/g".
  if (!data.has_filename()) data = data.parent_path();
  engine.gameFolder = data.parent_path();
  const fs::path tyrano = engine.gameFolder / "tyrano";
  engine.present = !engine.gameFolder.empty() && fs::is_directory(tyrano, ec);
  // `engine.rule` still holds the default here, so this names the current engine's rule, which is
  // followed when tyrano/ or $.isHTTP is absent.
  const std::string current = "現行エンジンの規則 (" + RuleText(engine.rule) + ")";
  if (!engine.present) {
    engine.logLine = "[INFO] データフォルダの隣にエンジンフォルダ (tyrano) がないため、" + current +
                     "に従います。エンジンフォルダ内のファイルは検査しません";
    return engine;
  }
  const std::string version = EngineVersion(ReadText(tyrano / "plugins" / "kag" / "kag.js"));
  const std::string named = "[INFO] エンジンフォルダ: " + tyrano.string() +
                            (version.empty() ? std::string() : " (kag.js version " + version + ")");
  EngineAddressRule rule;
  if (ReadAddressRule(ReadText(tyrano / "libs.js"), rule)) {
    engine.rule = rule;
    engine.logLine = named + "。libs.js の $.isHTTP に従い、" + RuleText(rule) + "ものとして検査します";
  } else {
    engine.logLine = named + "。libs.js に $.isHTTP が見つからないため、" + current + "に従います";
  }
  return engine;
}

}  // namespace orvane::engine
