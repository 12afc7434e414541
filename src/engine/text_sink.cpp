#include "engine/text_sink.h"

#include <cerrno>
#include <cstring>

namespace orvane::engine {

bool TextSink::open(const std::filesystem::path& path, std::string* errorText) {
    close();
#ifdef _WIN32
    file_ = _wfopen(path.c_str(), L"wb");
#else
    file_ = std::fopen(path.c_str(), "wb");
#endif
    if (!file_) {
        if (errorText) *errorText = std::strerror(errno);
        return false;
    }
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    return true;
}

void TextSink::write(std::string_view text) {
    if (file_ && !text.empty()) std::fwrite(text.data(), 1, text.size(), file_);
}

void TextSink::flush() {
    if (file_) std::fflush(file_);
}

void TextSink::close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace orvane::engine
