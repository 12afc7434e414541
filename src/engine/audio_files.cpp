#include "engine/audio_files.h"

#include <stdexcept>
#include <system_error>

#include "engine/report_sections.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

bool IsAudioFileText(std::string_view text) {
  // The extension as path::extension() sees it: from the last dot of the file name, unless
  // that dot starts the name. No character outside ASCII lower-cases into these four, so an
  // ASCII comparison is the full case-insensitive one.
  const std::size_t nameStart = text.rfind('/') + 1;  // npos + 1 == 0
  const std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos || dot <= nameStart || text.size() - dot != 4) return false;
  const std::string ext = LowerAscii(text.substr(dot));
  return ext == ".ogg" || ext == ".mp3" || ext == ".m4a" || ext == ".wav";
}

}  // namespace

bool IsAudioFile(const fs::path& p) { return IsAudioFileText(p.native()); }

std::vector<std::string> ListAudioFiles(ScanContext& ctx, const fs::path& folder, AudioFolder which) {
  const bool se = which == AudioFolder::SoundEffects;
  ctx.logLine((se ? "[STAGE] SE列挙開始: " : "[STAGE] BGM列挙開始: ") + folder.string());
  std::vector<std::string> files;
  // The listings are kept for the existence checks and fix candidates of the same run.
  const bool walked = ctx.folders.walkFiles(se ? "sound" : "bgm", [&files](std::string_view relative) {
    if (IsAudioFileText(relative)) files.push_back(ForwardSlashes(relative));
  });
  if (walked) {
    ctx.logLine((se ? "[STAGE] SE列挙完了: " : "[STAGE] BGM列挙完了: ") + std::to_string(files.size()) + " ファイル");
    return files;
  }
  // Walked again the standard way, which says what went wrong.
  files.clear();
  // The walk joins every entry to `folder`, so the relative path is the rest of its text.
  const std::size_t folderLength = folder.native().size();
  try {
    for (fs::recursive_directory_iterator walk(folder), end; walk != end; ++walk) {
      std::error_code typeError;  // a dangling or looping link is simply not a file
      if (walk->is_regular_file(typeError) && IsAudioFile(walk->path())) {
        std::string_view relative = std::string_view(walk->path().native()).substr(folderLength);
        while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
        files.push_back(ForwardSlashes(relative));
      }
    }
  } catch (const std::exception& e) {
    ctx.logLine((se ? "[ERROR] SE列挙失敗: " : "[ERROR] BGM列挙失敗: ") + folder.string() + " / " + e.what());
    throw;
  }
  ctx.logLine((se ? "[STAGE] SE列挙完了: " : "[STAGE] BGM列挙完了: ") + std::to_string(files.size()) + " ファイル");
  return files;
}

}  // namespace orvane::engine
