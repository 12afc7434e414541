#include "engine/audio_files.h"

#include <stdexcept>
#include <system_error>

#include "engine/report_sections.h"
#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

bool IsAudioFile(const fs::path& p) {
    const std::string ext = lowerWideV5(p.extension().string());
    return ext == ".ogg" || ext == ".mp3" || ext == ".m4a" || ext == ".wav";
}

std::vector<std::string> ListAudioFiles(ScanContext& ctx, const fs::path& folder, AudioFolder which) {
    const bool se = which == AudioFolder::SoundEffects;
    ctx.logLine((se ? "[STAGE] SE列挙開始: " : "[STAGE] BGM列挙開始: ") + folder.string());
    std::vector<std::string> files;
    try {
        for (fs::recursive_directory_iterator walk(folder), end; walk != end; ++walk) {
            std::error_code typeError;  // a dangling or looping link is simply not a file
            if (walk->is_regular_file(typeError) && IsAudioFile(walk->path())) {
                files.push_back(ForwardSlashes(walk->path().lexically_relative(folder).generic_string()));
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
