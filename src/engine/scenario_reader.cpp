#include "engine/scenario_reader.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

// Scenario files are rarely larger, so most are read with a single call.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// Drops every CR that stands right before an LF in text[from, end).
void TranslateCrLf(std::string& text, std::size_t from) {
  const std::size_t firstCr = text.find('\r', from);
  if (firstCr == std::string::npos) return;  // the usual case: LF line ends
  std::size_t out = firstCr;
  const std::size_t n = text.size();
  for (std::size_t i = firstCr; i < n; ++i) {
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') continue;
    text[out++] = text[i];
  }
  text.resize(out);
}

}  // namespace

ScenarioFileReader::ScenarioFileReader(const std::filesystem::path& path, NewlineMode mode, std::string* buffer)
    : in_(path, std::ios::binary), mode_(mode), text_(buffer ? *buffer : ownBuffer_) {
  text_.clear();
  open_ = in_.is_open();
  if (!open_) eof_ = true;
  // Sized to the file (and one byte more, to see its end in the same read), so that a small
  // file does not pay for clearing a whole block.
  nextBlock_ = kBlockSize;
  std::error_code ec;
  const std::uintmax_t size = open_ ? std::filesystem::file_size(path, ec) : 0;
  if (!ec && size < kBlockSize) nextBlock_ = static_cast<std::size_t>(size) + 1;
  if (!ec) expectedBytes_ = size;
}

ScenarioFileReader::ScenarioFileReader(std::string text, Utf8Damage damage, NewlineMode mode)
    : mode_(mode),
      ownBuffer_(std::move(text)),
      text_(ownBuffer_),
      nextBlock_(kBlockSize),
      open_(true),
      eof_(true),
      damage_(damage) {
  if (mode_ == NewlineMode::TranslateCrLf) TranslateCrLf(text_, 0);
}

void ScenarioFileReader::noteDamage(std::size_t at, bool replaced) {
  if (damage_.found) return;
  damage_.found = true;
  damage_.replaced = replaced;
  const auto* begin = text_.data() + pos_;
  damage_.line = lineFeedsConsumed_ + 1 + std::count(begin, static_cast<const char*>(text_.data() + at), '\n');
}

void ScenarioFileReader::stopAt(std::size_t nul) {
  noteDamage(nul, false);
  damage_.endedAtNul = true;
  stopped_ = true;
  carry_.clear();
  text_.resize(nul);
}

bool ScenarioFileReader::fill() {
  if (eof_ || stopped_) return false;
  if (pos_ > 0) {
    text_.erase(0, pos_);  // only the start of an unfinished line is left
    pos_ = 0;
    dropped_ = true;
  }
  const std::size_t rawStart = text_.size();
  text_.append(carry_);
  carry_.clear();
  const std::size_t before = text_.size();
  const std::size_t block = nextBlock_;
  nextBlock_ = kBlockSize;
  text_.resize(before + block);
  in_.read(text_.data() + before, static_cast<std::streamsize>(block));
  const auto got = static_cast<std::size_t>(in_.gcount());
  text_.resize(before + got);
  bytesRead_ += got;
  if (got == 0 || !in_) {
    eof_ = true;
    endedEarly_ = in_.bad() || bytesRead_ < expectedBytes_;
  }

  if (mode_ == NewlineMode::TranslateCrLf) {
    // A CR at the very end may be the first half of a CR LF split across two reads.
    const bool heldCr = !eof_ && text_.size() > rawStart && text_.back() == '\r';
    if (heldCr) text_.pop_back();
    TranslateCrLf(text_, rawStart);
    if (heldCr) carry_.assign(1, '\r');
  }

  const std::string_view raw = std::string_view(text_).substr(rawStart);
  const Utf8Prefix prefix = ValidUtf8Prefix(raw);
  const auto* nul = static_cast<const char*>(std::memchr(raw.data(), '\0', raw.size()));
  const std::size_t nulAt = nul ? static_cast<std::size_t>(nul - text_.data()) : std::string::npos;
  const std::size_t firstOther = rawStart + prefix.validLength;
  if (prefix.validLength < raw.size() && nulAt > firstOther) {
    // Decoded on from the first ill-formed byte, as the game decodes it; a sequence cut off by
    // the end of this block waits for the next one.
    std::string decoded;
    const std::string_view rest = raw.substr(prefix.validLength);
    const std::size_t consumed = AppendUtf8Replacing(rest, eof_, decoded);
    carry_.insert(0, rest.substr(consumed));
    if (consumed > 0) noteDamage(firstOther, true);
    text_.replace(firstOther, std::string::npos, decoded);
    if (nul) {
      const std::size_t decodedNul = decoded.find('\0');
      if (decodedNul != std::string::npos) stopAt(firstOther + decodedNul);
    }
  } else if (nul) {
    stopAt(nulAt);
  }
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

bool ScenarioFileReader::readLine(std::string_view& line) {
  std::size_t searchFrom = pos_;
  for (;;) {
    const char* base = text_.data();
    const void* lf = std::memchr(base + searchFrom, '\n', text_.size() - searchFrom);
    if (lf) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - base);
      line = std::string_view(base + pos_, at - pos_);
      pos_ = at + 1;
      ++lineFeedsConsumed_;
      return true;
    }
    const std::size_t scanned = text_.size() - pos_;
    if (!fill()) break;
    searchFrom = pos_ + scanned;
  }
  if (pos_ < text_.size()) {
    line = std::string_view(text_).substr(pos_);
    pos_ = text_.size();
    return true;
  }
  return false;
}

bool ScenarioFileReader::readLine(std::string& line) {
  std::string_view view;
  if (!readLine(view)) return false;
  line.assign(view);
  return true;
}

}  // namespace orvane::engine
