#include "engine/resource_lookup.h"

#include <system_error>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

std::string NormalisedKey(std::string_view text) {
    return ForwardSlashes(lowerWideV5(text));
}

}  // namespace

std::string_view LastComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool resourceExistsV5(const std::vector<std::string>& files, std::string_view requested) {
    const std::string r = NormalisedKey(requested);
    const bool bare = r.find('/') == std::string::npos;
    for (const std::string& entry : files) {
        const std::string c = NormalisedKey(entry);
        if (c == r) return true;
        if (bare && LastComponent(r) == LastComponent(c)) return true;
    }
    return false;
}

AudioFileIndex::AudioFileIndex(const std::vector<std::string>& files) {
    for (const std::string& entry : files) {
        std::string c = NormalisedKey(entry);
        names_.emplace(LastComponent(c));
        paths_.insert(std::move(c));
    }
}

bool AudioFileIndex::contains(std::string_view requested) const {
    const std::string r = NormalisedKey(requested);
    if (paths_.count(r)) return true;
    return r.find('/') == std::string::npos && names_.count(r) != 0;
}

void RequestedNameSet::add(std::string_view requested) {
    std::string r = NormalisedKey(requested);
    if (r.find('/') == std::string::npos) bare_.insert(r);
    exact_.insert(std::move(r));
}

bool RequestedNameSet::matches(std::string_view listedFile) const {
    const std::string c = NormalisedKey(listedFile);
    if (exact_.count(c)) return true;
    return bare_.count(std::string(LastComponent(c))) != 0;
}

bool ExistenceCache::exists(const fs::path& path) {
    auto [it, inserted] = known_.try_emplace(path.string(), false);
    if (inserted) {
        std::error_code ec;
        it->second = fs::exists(path, ec);
    }
    return it->second;
}

bool FolderNameCache::holdsFileNamed(const fs::path& folder, std::string_view name) {
    auto [it, inserted] = folders_.try_emplace(folder.string());
    if (inserted) {
        std::error_code ec;
        if (fs::is_directory(folder, ec)) {
            fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, ec);
            for (; !ec && walk != fs::recursive_directory_iterator(); walk.increment(ec)) {
                std::error_code typeError;
                if (walk->is_regular_file(typeError)) {
                    it->second.insert(lowerWideV5(walk->path().filename().string()));
                }
            }
        }
    }
    return it->second.count(lowerWideV5(name)) != 0;
}

}  // namespace orvane::engine
