#pragma once
// Reads a scenario file line by line as validated UTF-8.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orvane::engine {

enum class NewlineMode {
  TranslateCrLf,  // CR LF arrives as LF, as a text-mode read delivers it (the main pass)
  KeepCr,         // bytes as stored; lines keep a trailing CR (macro pre-pass, label index)
};

// Decoding stops at the first byte sequence that is not well-formed UTF-8, or at the first NUL
// (no scenario text holds one; UTF-16 text read as UTF-8 is full of them): the text before it
// (a partial last line included) is delivered, the rest is treated as absent.
//
// The file is read in large blocks straight into one buffer and lines are handed out as views
// into it, so a line costs no copy. A caller reading many files lends the same buffer to each
// reader in turn; its capacity then serves the whole run.
class ScenarioFileReader {
 public:
  explicit ScenarioFileReader(const std::filesystem::path& path, NewlineMode mode, std::string* buffer = nullptr);
  // A reader over text that an earlier reader read and validated (see holdsWholeText);
  // `invalid` says that the earlier read stopped at a malformed sequence after it.
  ScenarioFileReader(std::string text, bool invalid, NewlineMode mode);
  ScenarioFileReader(const ScenarioFileReader&) = delete;
  ScenarioFileReader& operator=(const ScenarioFileReader&) = delete;

  bool isOpen() const { return open_; }

  // Consumes a leading U+FEFF; true when there was one. Call before the first line.
  bool consumeByteOrderMark();

  // Next line without its LF. False at the end of the readable text. The view stays valid
  // until the next call.
  bool readLine(std::string_view& line);
  bool readLine(std::string& line);

  // True once reading ended because of a malformed sequence or a NUL (after the last line came out).
  bool stoppedAtInvalidUtf8() const { return invalid_; }
  // True once reading ended before the file's end for another reason: a read error, or a file
  // that was shorter than when it was opened.
  bool endedEarly() const { return endedEarly_; }
  // The 1-based line that holds the first malformed byte.
  long long invalidLineNumber() const { return lineFeedsConsumed_ + 1; }

  // After the last line: whether the buffer still holds all text read, from the first byte
  // (it was read in one block), so that it can serve a second pass.
  bool holdsWholeText() const { return !dropped_; }

 private:
  bool fill();

  std::ifstream in_;
  NewlineMode mode_;
  std::string ownBuffer_;
  std::string& text_;  // validated text; what is not yet handed out starts at pos_
  std::size_t pos_ = 0;
  std::size_t nextBlock_;  // bytes the next read asks for
  bool open_ = false;
  bool eof_ = false;
  bool invalid_ = false;
  bool dropped_ = false;  // text handed out was dropped from the buffer to make room
  bool endedEarly_ = false;
  std::uintmax_t expectedBytes_ = 0;  // the file's size when opened; 0 when unknown
  std::uintmax_t bytesRead_ = 0;
  std::string carry_;                // raw bytes held back: a cut-off sequence or a CR waiting for its LF
  long long lineFeedsConsumed_ = 0;  // lines handed out that ended with LF
};

}  // namespace orvane::engine
