#pragma once
// An output file written without newline translation, with an explicit flush to the OS.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::engine {

class TextSink {
public:
    TextSink() = default;
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;
    ~TextSink() { close(); }

    // Replaces the file. False (and errorText set) when it cannot be created.
    bool open(const std::filesystem::path& path, std::string* errorText = nullptr);
    bool isOpen() const { return file_ != nullptr; }
    void write(std::string_view text);
    void line(std::string_view text) {
        write(text);
        write("\n");
    }
    // Hands everything written so far to the OS, so it survives the process.
    void flush();
    void close();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace orvane::engine
