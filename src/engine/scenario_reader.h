#pragma once
// Reads a scenario file line by line as validated UTF-8.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orvane::engine {

// The first place where a file's bytes were not plain UTF-8 text.
struct Utf8Damage {
  bool found = false;       // an ill-formed sequence or a NUL
  long long line = 0;       // the 1-based line that holds the first of them
  bool replaced = false;    // the first was an ill-formed sequence (read on), not a NUL (reading ended)
  bool endedAtNul = false;  // a NUL, first or later, ended the text
};

enum class NewlineMode {
  TranslateCrLf,  // CR LF arrives as LF, as a text-mode read delivers it (the main pass)
  KeepCr,         // bytes as stored; lines keep a trailing CR (macro pre-pass, label index)
};

// Text is decoded as the game's runtime decodes it: each ill-formed UTF-8 sequence becomes
// U+FFFD and reading goes on, so a Shift-JIS file still yields its ASCII tags, labels and
// macros. A NUL ends reading (no scenario text holds one; UTF-16 text read as UTF-8 is full of
// them): the text before it (a partial last line included) is delivered, the rest is absent.
//
// The file is read in large blocks straight into one buffer and lines are handed out as views
// into it, so a line costs no copy. A caller reading many files lends the same buffer to each
// reader in turn; its capacity then serves the whole run.
class ScenarioFileReader {
 public:
  explicit ScenarioFileReader(const std::filesystem::path& path, NewlineMode mode, std::string* buffer = nullptr);
  // A reader over text that an earlier reader read and decoded (see holdsWholeText), with
  // what that reader found.
  ScenarioFileReader(std::string text, Utf8Damage damage, NewlineMode mode);
  ScenarioFileReader(const ScenarioFileReader&) = delete;
  ScenarioFileReader& operator=(const ScenarioFileReader&) = delete;

  bool isOpen() const { return open_; }

  // Consumes a leading U+FEFF; true when there was one. Call before the first line.
  bool consumeByteOrderMark();

  // Next line without its LF. False at the end of the readable text. The view stays valid
  // until the next call.
  bool readLine(std::string_view& line);
  bool readLine(std::string& line);

  // True when the text read so far held an ill-formed sequence or a NUL; such a file was not
  // read as written (after the last line came out, this covers the whole file).
  bool stoppedAtInvalidUtf8() const { return damage_.found; }
  const Utf8Damage& damage() const { return damage_; }
  // True once reading ended before the file's end for another reason: a read error, or a file
  // that was shorter than when it was opened.
  bool endedEarly() const { return endedEarly_; }
  // True once a NUL ended the text.
  bool endedAtNul() const { return damage_.endedAtNul; }
  // The 1-based line that holds the first ill-formed sequence or NUL.
  long long invalidLineNumber() const { return damage_.line; }
  // The line of the first ill-formed sequence when no NUL came before it, else 0. Known before
  // that line is handed out.
  long long firstReplacedLine() const { return damage_.replaced ? damage_.line : 0; }

  // After the last line: whether the buffer still holds all text read, from the first byte
  // (it was read in one block), so that it can serve a second pass.
  bool holdsWholeText() const { return !dropped_; }

  // A reader over text (the second constructor) never moves or changes it: every line handed out
  // stays at the same offset from textStart(), and takeText() hands the text over when done.
  const char* textStart() const { return text_.data(); }
  std::string takeText() { return std::move(text_); }

 private:
  bool fill();
  void noteDamage(std::size_t at, bool replaced);
  void stopAt(std::size_t nul);

  std::ifstream in_;
  NewlineMode mode_;
  std::string ownBuffer_;
  std::string& text_;  // decoded text; what is not yet handed out starts at pos_
  std::size_t pos_ = 0;
  std::size_t nextBlock_;  // bytes the next read asks for
  bool open_ = false;
  bool eof_ = false;
  bool stopped_ = false;  // a NUL ended the text
  Utf8Damage damage_;
  bool dropped_ = false;  // text handed out was dropped from the buffer to make room
  bool endedEarly_ = false;
  std::uintmax_t expectedBytes_ = 0;  // the file's size when opened; 0 when unknown
  std::uintmax_t bytesRead_ = 0;
  std::string carry_;                // raw bytes held back: a cut-off sequence or a CR waiting for its LF
  long long lineFeedsConsumed_ = 0;  // lines handed out that ended with LF
};

}  // namespace orvane::engine
