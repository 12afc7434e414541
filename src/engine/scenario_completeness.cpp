#include "engine/scenario_completeness.h"

#include <system_error>

#include "engine/shown_name.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

bool HasKsExtension(const fs::path& p) { return lowerWide(p.extension().string()) == ".ks"; }

void NoteGap(KsFileListing& listing, const fs::path& path, const fs::path& root, const char* reason) {
  if (!listing.firstGap) listing.firstGap = UnreadScenario{ShownPath(path, root), reason};
}

void ListFolder(const fs::path& folder, bool takeFiles, const fs::path& root, KsFileListing& listing) {
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
    const fs::directory_entry& entry = *entries;
    std::error_code linkError;
    const bool isLink = entry.is_symlink(linkError);
    std::error_code typeError;
    const fs::file_status status = entry.status(typeError);
    if (fs::is_directory(status)) {
      if (isLink) {
        NoteGap(listing, entry.path(), root, "リンクのフォルダは読み込みません");
      } else {
        ListFolder(entry.path(), true, root, listing);
      }
      continue;
    }
    if (!takeFiles || !HasKsExtension(entry.path())) continue;
    if (fs::is_regular_file(status)) {
      listing.files.push_back(entry.path());
    } else if (typeError && typeError != std::errc::no_such_file_or_directory) {
      NoteGap(listing, entry.path(), root, "ファイルの種類を確認できませんでした");  // a dangling link has no text
    }
  }
  if (ec) NoteGap(listing, folder, root, "フォルダを一覧できませんでした");
}

}  // namespace

std::string ShownPath(const fs::path& path, const fs::path& root) {
  const fs::path relative = path.lexically_relative(root);
  return EscapeControlCharacters((relative.empty() ? path : relative).generic_string());
}

void AppendKsFilesBelow(const fs::path& folder, bool skipTopLevel, const fs::path& root, KsFileListing& listing) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  ListFolder(folder, !skipTopLevel, root, listing);
}

}  // namespace orvane::engine
