#pragma once
// The audio files of the sound and BGM folders, and what happens to the unreferenced ones.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scan_context.h"

namespace orvane::engine {

enum class AudioFolder { SoundEffects, Bgm };

// Relative paths ("/" separators) of the audio files below `folder`, the root's sound or BGM
// folder as `which` says, in walk order.
// A walk that fails is logged and rethrown: the run cannot go on without the list.
std::vector<std::string> ListAudioFiles(ScanContext& ctx, const std::filesystem::path& folder, AudioFolder which);

bool IsAudioFile(const std::filesystem::path& p);

}  // namespace orvane::engine
