#include "engine/scenario_completeness.h"

#include <system_error>

#include "engine/shown_name.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

bool HasKsExtension(const fs::path& p) { return lowerWide(p.extension().string()) == ".ks"; }

void NoteGap(KsFileListing& listing, const fs::path& path, const fs::path& root, const std::string& reason) {
  if (!listing.firstGap) listing.firstGap = UnreadScenario{ShownPath(path, root), reason};
}

// Why an entry could not be looked at, in the author's terms; the system's text is kept for
// anything less common.
std::string WhyNotRead(const char* what, const std::error_code& error) {
  if (error == std::errc::filename_too_long) return std::string(what) + "のパスが長すぎて読み込めません";
  if (error == std::errc::too_many_symbolic_link_levels) return std::string(what) + "のリンクが循環しています";
  if (error == std::errc::permission_denied) return std::string(what) + "へのアクセスが拒否されました";
  if (error == std::errc::no_such_file_or_directory) return std::string(what) + "が一覧の途中で消えました";
  return std::string(what) + "を読み込めませんでした (" + error.message() + ")";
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
    // An entry whose kind cannot be told may be a folder full of scenario files (one below a
    // path too long to open, a link that loops, one that vanished while listed): the listing is
    // not complete then. Only a link that points at nothing names no folder at all.
    if (linkError || (typeError && !(isLink && typeError == std::errc::no_such_file_or_directory))) {
      NoteGap(listing, entry.path(), root, WhyNotRead("項目", linkError ? linkError : typeError));
      continue;
    }
    if (fs::is_directory(status)) {
      if (isLink) {
        NoteGap(listing, entry.path(), root, "リンクのフォルダは読み込みません");
      } else {
        ListFolder(entry.path(), true, root, listing);
      }
      continue;
    }
    if (!takeFiles || !HasKsExtension(entry.path())) continue;
    if (fs::is_regular_file(status)) listing.files.push_back(entry.path());
  }
  if (ec) NoteGap(listing, folder, root, WhyNotRead("フォルダ", ec));
}

}  // namespace

std::string ShownPath(const fs::path& path, const fs::path& root) {
  const fs::path relative = path.lexically_relative(root);
  return EscapeControlCharacters((relative.empty() ? path : relative).generic_string());
}

void AppendKsFilesBelow(const fs::path& folder, bool skipTopLevel, const fs::path& root, KsFileListing& listing) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (ec && ec != std::errc::no_such_file_or_directory) NoteGap(listing, folder, root, WhyNotRead("フォルダ", ec));
    return;
  }
  ListFolder(folder, !skipTopLevel, root, listing);
}

}  // namespace orvane::engine
