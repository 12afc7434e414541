#pragma once
// Reads a scenario file line by line as validated UTF-8.
#include <filesystem>
#include <fstream>
#include <string>

namespace orvane::engine {

enum class NewlineMode {
    TranslateCrLf,  // CR LF arrives as LF, as a text-mode read delivers it (the main pass)
    KeepCr,         // bytes as stored; lines keep a trailing CR (macro pre-pass, label index)
};

// Decoding stops at the first byte sequence that is not well-formed UTF-8: the text before
// it (a partial last line included) is delivered, the rest is treated as absent.
class ScenarioFileReader {
public:
    // With `copy`, the validated bytes as delivered (as stored in KeepCr mode) are also appended there, so a second pass can
    // take the text from memory (see FromText).
    ScenarioFileReader(const std::filesystem::path& path, NewlineMode mode, std::string* copy = nullptr);

    // A reader over text already read and validated by an earlier reader's copy; `invalid` says
    // that the earlier read stopped at a malformed sequence after this text.
    static ScenarioFileReader FromText(std::string text, bool invalid, NewlineMode mode);

    bool isOpen() const { return open_; }

    // Consumes a leading U+FEFF; true when there was one. Call before the first line.
    bool consumeByteOrderMark();

    // Next line without its LF. False at the end of the readable text.
    bool readLine(std::string& line);

    // True once reading ended because of a malformed sequence (after the last line came out).
    bool stoppedAtInvalidUtf8() const { return invalid_; }
    // The 1-based line that holds the first malformed byte.
    long long invalidLineNumber() const { return lineFeedsConsumed_ + 1; }

private:
    bool fill();

    std::ifstream in_;
    NewlineMode mode_;
    std::string* copy_ = nullptr;
    bool open_ = false;
    bool eof_ = false;
    bool invalid_ = false;
    std::string text_;   // validated text not yet handed out, from pos_
    std::size_t pos_ = 0;
    std::string carry_;  // raw bytes held back: a cut-off sequence or a CR waiting for its LF
    long long lineFeedsConsumed_ = 0;  // lines handed out that ended with LF
};

}  // namespace orvane::engine
