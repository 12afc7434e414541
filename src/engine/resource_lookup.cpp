#include "engine/resource_lookup.h"

#include <system_error>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace fs = std::filesystem;

namespace {

std::string NormalisedKey(std::string_view text) {
    std::string key = lowerWideV5(text);
    for (char& c : key) {
        if (c == '\\') c = '/';
    }
    return key;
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

AudioFileIndex::AudioFileIndex(const std::vector<std::string>& files) : used_(files.size(), 0) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string c = NormalisedKey(files[i]);
        names_[std::string(LastComponent(c))].push_back(i);
        paths_[std::move(c)].push_back(i);
    }
}

bool AudioFileIndex::contains(std::string_view requested) const {
    const std::string r = NormalisedKey(requested);
    if (paths_.count(r)) return true;
    return r.find('/') == std::string::npos && names_.count(r) != 0;
}

bool AudioFileIndex::use(std::string_view requested) {
    const std::string r = NormalisedKey(requested);
    bool found = false;
    if (const auto exact = paths_.find(r); exact != paths_.end()) {
        for (const std::size_t i : exact->second) used_[i] = 1;
        found = true;
    }
    if (r.find('/') == std::string::npos) {
        if (const auto named = names_.find(r); named != names_.end()) {
            for (const std::size_t i : named->second) used_[i] = 1;
            found = true;
        }
    }
    return found;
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
