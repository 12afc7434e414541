/*
 * Models how the engine turns a tag's attribute value into a file request. Predicates classify a
 * value as computed, as a real address, or as a name the engine's own address test takes for one.
 * BuildEnginePath joins the value with the tag's folder as PathBuild says and resolves "." and
 * "..". It then splits the result into a path below data/ (inRoot) or a path left outside it.
 * AssignLedgerPathText turns that result into the ledger's backslash form.
 */
#include "engine/engine_paths.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvane::engine {
namespace {

std::string_view Trimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r' || v.front() == '\n'))
    v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r' || v.back() == '\n'))
    v.remove_suffix(1);
  return v;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

// The engine's own test for a value it uses unchanged: an address, "./data…" or "/…".
bool EngineTakesAsIs(std::string_view v) { return IsAddressValue(v) || v.starts_with("./data") || v.starts_with("/"); }

bool IsDataFolderName(std::string_view segment) {
  static constexpr std::array<std::string_view, 8> names = {"scenario", "image", "fgimage", "bgimage",
                                                            "video",    "sound", "bgm",     "others"};
  for (std::string_view n : names) {
    if (n == segment) return true;
  }
  return false;
}

std::string Joined(std::string_view a, std::string_view b) {
  std::string out(a);
  if (!out.empty() && !b.empty()) out += '/';
  out.append(b);
  return out;
}

}  // namespace

bool IsEngineDynamic(std::string_view value) {
  const std::string_view v = Trimmed(value);
  if (v.empty()) return false;
  // Only the first character is tested for the prefix signs, while "[" or "{" count anywhere in
  // the value.
  if (v.front() == '&' || v.front() == '%' || v.front() == '`') return true;
  // A plain loop: find_first_of looks up every character in the set one call at a time.
  return std::any_of(v.begin(), v.end(), [](char c) { return c == '[' || c == '{'; });
}

bool IsAddressValue(std::string_view value) {
  const std::string_view v = Trimmed(value);
  for (std::string_view scheme : {"http:", "https:", "file:", "data:"}) {
    if (StartsWithIgnoringAsciiCase(v, scheme)) return true;
  }
  if (v.find("://") != std::string_view::npos) return true;
  // A letter followed by ':' as the first two characters, as in "C:/x", reads as a drive letter.
  return v.size() >= 2 && v[1] == ':' && IsAsciiLetter(v[0]);
}

bool EngineReadsAsAddress(std::string_view value, const EngineAddressRule& rule) {
  // The engine compares the first four letters exactly: "HTTP…" is a name like any other.
  const std::string_view v = Trimmed(value);
  return (rule.http && v.starts_with("http")) || (rule.file && v.starts_with("file"));
}

std::string_view WithoutQuery(std::string_view value) {
  const std::size_t at = value.find_first_of("?#");
  return at == std::string_view::npos ? value : value.substr(0, at);
}

bool ResolveDotSegments(std::string_view path, std::string& resolved) {
  std::vector<std::string_view> segments;
  bool above = false;
  std::size_t start = 0;
  // `<=` lets the segment after the last "/" be read, or the whole path when there is none; empty
  // segments from leading, doubled or trailing "/" are dropped. Example: "data/a/./../b" gives
  // "data/b" and true; "../x" gives "x" and false.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part == "..") {
      if (segments.empty()) {
        above = true;
      } else {
        segments.pop_back();
      }
    } else if (!part.empty() && part != ".") {
      segments.push_back(part);
    }
    start = end + 1;
  }
  resolved.clear();
  for (std::string_view s : segments) {
    if (!resolved.empty()) resolved += '/';
    resolved.append(s);
  }
  return !above;
}

// True for a plain relative path: no empty, "." or ".." segment, no leading "/".
bool IsPlainPath(std::string_view v) {
  if (v.empty() || v.front() == '/' || v.back() == '/') return false;
  std::size_t start = 0;
  while (start < v.size()) {
    std::size_t end = v.find('/', start);
    if (end == std::string_view::npos) end = v.size();
    const std::string_view part = v.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

EnginePath BuildEnginePath(std::string_view value, std::string_view folder, PathBuild build,
                           const EngineAddressRule& rule) {
  EnginePath result;
  BuildEnginePath(value, folder, build, result, rule);
  return result;
}

void BuildEnginePath(std::string_view value, std::string_view folder, PathBuild build, EnginePath& result,
                     const EngineAddressRule& rule) {
  // Every field is reset because a reused `result` keeps its strings' storage between calls.
  result.address = false;
  result.outside = false;
  result.readAsAddress = false;
  result.aboveGame = false;
  result.listed = false;
  result.inRoot.clear();
  result.game.clear();
  if (IsAddressValue(Trimmed(value))) {
    result.address = true;
    return;
  }
  // The browser drops a query or fragment before it asks for the file.
  const std::string_view v = Trimmed(WithoutQuery(Trimmed(value)));
  // A value that is only a query, such as "?v=1", empties to nothing and is marked outside.
  if (v.empty()) {
    result.outside = true;
    return;
  }
  // Only the tags that run the engine's address test take such a name as it is.
  if ((build == PathBuild::Concat || build == PathBuild::ParseStorage) && EngineReadsAsAddress(v, rule)) {
    result.readAsAddress = true;
    // Switching to FromGameFolder also keeps the fast path below from joining the name to the
    // folder.
    build = PathBuild::FromGameFolder;
  }
  // Nearly every value is a plain name in a data folder: joined as it is.
  const bool dataFolder = build == PathBuild::Concat || build == PathBuild::ConcatAlways ||
                          (build == PathBuild::ParseStorage && IsDataFolderName(folder.substr(0, folder.find('/'))));
  // Example: value "bg.png" and folder "bgimage" under Concat give inRoot "bgimage/bg.png" and
  // game "data/bgimage/bg.png" without resolving. Any "." or ".." segment, a leading "/" or a
  // leading "./data" takes the general path below.
  if (dataFolder && !folder.empty() && IsPlainPath(folder) && IsPlainPath(v) && !v.starts_with("./data")) {
    result.inRoot.append(folder).append(1, '/').append(v);
    result.game.append("data/").append(result.inRoot);
    return;
  }
  std::string requested;
  switch (build) {
    case PathBuild::Concat:
      // Example: "./data/bgimage/a.png" is kept as is and resolves to "data/bgimage/a.png", so
      // inRoot is "bgimage/a.png"; with an empty folder Joined gives "data/a.png".
      requested = EngineTakesAsIs(v) ? std::string(v) : Joined(Joined("data", folder), v);
      break;
    case PathBuild::ConcatAlways:
      requested = Joined(Joined("data", folder), v);
      break;
    case PathBuild::ParseStorage: {
      if (EngineTakesAsIs(v)) {
        requested = std::string(v);
        break;
      }
      const std::string_view first = folder.substr(0, folder.find('/'));
      // A folder whose first segment is not a data folder, such as "tyrano/images", is read from
      // the game folder, so the result lands outside data/.
      requested = Joined(IsDataFolderName(first) ? Joined("data", folder) : std::string(folder), v);
      break;
    }
    case PathBuild::FromGameFolder:
      requested = std::string(v);
      break;
  }
  if (!ResolveDotSegments(requested, result.game)) {
    result.outside = true;
    result.aboveGame = true;
    return;
  }
  // Only a path with a name after "data/" lies in the root; "data" alone or any other first
  // segment is outside.
  if (result.game.starts_with("data/") && result.game.size() > 5) {
    result.inRoot.assign(result.game, 5);
  } else {
    result.outside = true;
  }
}

std::string LedgerPathText(const EnginePath& path) {
  std::string text;
  AssignLedgerPathText(text, path);
  return text;
}

void AssignLedgerPathText(std::string& text, const EnginePath& path) {
  text.clear();
  if (path.address) return;
  // Example: an outside game path "tyrano/libs.js" becomes "..\tyrano\libs.js", and inRoot
  // "bgimage/a.png" becomes "bgimage\a.png".
  if (path.outside) text.append("../");
  text.append(path.outside ? path.game : path.inRoot);
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
}

}  // namespace orvane::engine
