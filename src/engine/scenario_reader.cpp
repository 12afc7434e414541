#include "engine/scenario_reader.h"

#include <algorithm>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

constexpr std::size_t kChunkSize = 1 << 16;

void TranslateCrLf(std::string& bytes) {
    const std::size_t firstCr = bytes.find('\r');
    if (firstCr == std::string::npos) return;  // the usual case: LF line ends
    std::size_t out = firstCr;
    const std::size_t n = bytes.size();
    for (std::size_t i = firstCr; i < n; ++i) {
        if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n') continue;
        bytes[out++] = bytes[i];
    }
    bytes.resize(out);
}

}  // namespace

ScenarioFileReader::ScenarioFileReader(const std::filesystem::path& path, NewlineMode mode, std::string* copy)
    : in_(path, std::ios::binary), mode_(mode), copy_(copy) {
    open_ = in_.is_open();
    if (!open_) eof_ = true;
}

ScenarioFileReader ScenarioFileReader::FromText(std::string text, bool invalid, NewlineMode mode) {
    ScenarioFileReader reader(std::filesystem::path(), mode);
    reader.open_ = true;
    reader.eof_ = true;
    reader.invalid_ = invalid;
    if (mode == NewlineMode::TranslateCrLf) TranslateCrLf(text);
    reader.text_ = std::move(text);
    return reader;
}

bool ScenarioFileReader::fill() {
    if (eof_ || invalid_) return false;
    std::string raw = std::move(carry_);
    carry_.clear();
    const std::size_t before = raw.size();
    raw.resize(before + kChunkSize);
    in_.read(raw.data() + before, static_cast<std::streamsize>(kChunkSize));
    const auto got = static_cast<std::size_t>(in_.gcount());
    raw.resize(before + got);
    if (got == 0 || !in_) eof_ = true;

    if (mode_ == NewlineMode::TranslateCrLf) {
        // A CR at the very end may be the first half of a CR LF split across two reads.
        const bool heldCr = !eof_ && !raw.empty() && raw.back() == '\r';
        if (heldCr) raw.pop_back();
        TranslateCrLf(raw);
        if (heldCr) carry_.assign(1, '\r');
    }

    const Utf8Prefix prefix = ValidUtf8Prefix(raw);
    std::string_view valid(raw.data(), prefix.validLength);
    if (prefix.validLength < raw.size()) {
        if (prefix.truncated && !eof_) {
            carry_ = raw.substr(prefix.validLength) + carry_;
        } else {
            invalid_ = true;
            carry_.clear();
        }
    }
    if (pos_ > 0) {
        text_.erase(0, pos_);
        pos_ = 0;
    }
    text_.append(valid);
    if (copy_) copy_->append(valid);
    return true;
}

bool ScenarioFileReader::consumeByteOrderMark() {
    while (text_.size() - pos_ < 3 && fill()) {
    }
    if (text_.compare(pos_, 3, "\xEF\xBB\xBF") == 0) {
        pos_ += 3;
        return true;
    }
    return false;
}

bool ScenarioFileReader::readLine(std::string& line) {
    std::size_t searchFrom = pos_;
    for (;;) {
        const std::size_t lf = text_.find('\n', searchFrom);
        if (lf != std::string::npos) {
            line.assign(text_, pos_, lf - pos_);
            pos_ = lf + 1;
            ++lineFeedsConsumed_;
            return true;
        }
        const std::size_t scanned = text_.size() - pos_;
        if (!fill()) break;
        searchFrom = pos_ + scanned;
    }
    if (pos_ < text_.size()) {
        line.assign(text_, pos_, std::string::npos);
        pos_ = text_.size();
        return true;
    }
    return false;
}

}  // namespace orvane::engine
