/*
 * Works out where the github and SARIF paths start. A given --path-prefix is normalized, and when
 * the scanned folder ends with it, the folder above becomes the source root. Otherwise the nearest
 * git work tree above the folder supplies both the prefix and the root, and failing that, paths
 * start at the scanned folder.
 */
#include "cli/path_prefix.h"

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace orvane::cli {

std::string NormalizePathPrefix(std::string_view text) {
  std::vector<std::string> parts;
  std::string part;
  // Empty segments from doubled or leading separators are dropped, as are "." segments; ".." is
  // kept as it stands.
  const auto flush = [&] {
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
  };
  for (const char c : text) {
    if (c == '/' || c == '\\') {
      flush();
    } else {
      part.push_back(c);
    }
  }
  flush();
  std::string prefix;
  for (const std::string& p : parts) prefix += p + "/";
  return prefix;
}

std::optional<fs::path> GitWorkTreeOf(const fs::path& folder) {
  std::error_code ec;
  // Walks up one parent at a time and stops at the filesystem root, whose parent_path is itself.
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    if (fs::exists(at / ".git", ec)) return at;
    if (at == at.root_path()) break;
  }
  return std::nullopt;
}

PathPrefix ChoosePathPrefix(const fs::path& root, const std::optional<std::string>& given) {
  PathPrefix chosen;
  if (given) {
    chosen.prefix = NormalizePathPrefix(*given);
    // The folder the paths start from is known only when the scanned folder ends with them.
    fs::path base = root;
    bool matches = true;
    const fs::path relative = NormalizePathPrefix(*given);
    std::vector<fs::path> parts(relative.begin(), relative.end());
    // Matches the prefix segments against the root from its last folder upward. With root
    // /w/game/data and prefix "game/data/", base ends at /w, which becomes the source root; with
    // "other/data/", matching stops and sourceRoot stays empty.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
      if (it->empty()) continue;
      if (base.filename() != *it) {
        matches = false;
        break;
      }
      base = base.parent_path();
    }
    if (matches) chosen.sourceRoot = base.string();
    chosen.said = chosen.prefix.empty()
                      ? "github / sarif のパス: 解析したフォルダからのパス (--path-prefix が空です)"
                      : "github / sarif のパス: 前に " + chosen.prefix + " を付けます (--path-prefix)";
    return chosen;
  }
  if (const auto top = GitWorkTreeOf(root)) {
    // Root /w/game/data under work tree /w gives "game/data" and the prefix "game/data/"; a root
    // equal to /w gives "." and an empty prefix.
    const fs::path relative = root.lexically_relative(*top);
    chosen.prefix = NormalizePathPrefix(relative.generic_string());
    chosen.sourceRoot = top->string();
    chosen.said = "github / sarif のパス: git の作業ツリー " + top->string() + " からのパス (" +
                  (chosen.prefix.empty() ? std::string("接頭辞なし") : "接頭辞 " + chosen.prefix) + ")";
    return chosen;
  }
  chosen.sourceRoot = root.string();
  chosen.said =
      "github / sarif のパス: 解析したフォルダからのパス (git の作業ツリーではありません。"
      "リポジトリの中のパスは --path-prefix で指定できます)";
  return chosen;
}

}  // namespace orvane::cli
