// Reading scenario files: byte-order mark, line ends, malformed UTF-8, chunk boundaries, and
// the comment, script-block and "@" rules of the line pipeline.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../unique_temp_folder.h"
#include "engine/line_pipeline.h"
#include "engine/scenario_reader.h"

namespace orvane::engine {
namespace {
namespace fs = std::filesystem;

class ScenarioReaderTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& bytes) {
    if (folder_.empty()) folder_ = MakeUniqueTempFolder("orvane_reader_");
    const fs::path p = folder_ / (std::to_string(counter_++) + ".ks");
    std::ofstream(p, std::ios::binary) << bytes;
    files_.push_back(p);
    return p;
  }
  struct Result {
    bool bom = false;
    std::vector<std::string> lines;
    bool invalid = false;
    long long invalidLine = 0;
  };
  Result read(const std::string& bytes, NewlineMode mode) {
    ScenarioFileReader reader(write(bytes), mode);
    Result r;
    r.bom = reader.consumeByteOrderMark();
    std::string line;
    while (reader.readLine(line)) r.lines.push_back(line);
    r.invalid = reader.stoppedAtInvalidUtf8();
    r.invalidLine = reader.invalidLineNumber();
    return r;
  }
  void TearDown() override {
    for (const auto& p : files_) fs::remove(p);
    if (!folder_.empty()) fs::remove(folder_);
  }

 private:
  int counter_ = 0;
  fs::path folder_;
  std::vector<fs::path> files_;
};

using Lines = std::vector<std::string>;

TEST_F(ScenarioReaderTest, LineEndsAndByteOrderMark) {
  struct Case {
    std::string bytes;
    NewlineMode mode;
    bool bom;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"\xEF\xBB\xBF[jump]\nb", NewlineMode::TranslateCrLf, true, {"[jump]", "b"}},
      {"[jump]\nb\n", NewlineMode::TranslateCrLf, false, {"[jump]", "b"}},
      {"a\r\nb\r\n", NewlineMode::TranslateCrLf, false, {"a", "b"}},
      {"a\r\nb\r\n", NewlineMode::KeepCr, false, {"a\r", "b\r"}},
      {"a\rb\n", NewlineMode::TranslateCrLf, false, {"a\rb"}},
      {"\n\n", NewlineMode::TranslateCrLf, false, {"", ""}},
      {"", NewlineMode::TranslateCrLf, false, {}},
      {"x\xEF\xBB\xBFy", NewlineMode::TranslateCrLf, false, {"x\xEF\xBB\xBFy"}},
  };
  for (const Case& c : cases) {
    const Result r = read(c.bytes, c.mode);
    EXPECT_EQ(r.bom, c.bom);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_FALSE(r.invalid);
  }
}

TEST_F(ScenarioReaderTest, DecodesAsTheGameDoesAndStopsOnlyAtNul) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes;
    Lines lines;
    long long damagedLine;   // the first ill-formed sequence or NUL; 0 for none
    long long replacedLine;  // the first ill-formed sequence when no NUL came before it
  };
  const std::vector<Case> cases = {
      // Shift-JIS: "[jump]", hiragana, "[p]": each byte that cannot start or go on a sequence is one U+FFFD.
      {"[jump]\n\x82\xA0\x82\xA2\n[p]\n", {"[jump]", fffd + fffd + fffd + fffd, "[p]"}, 2, 2},
      {"a\nbc\xFF"
       "d\ne",
       {"a", "bc" + fffd + "d", "e"},
       2,
       2},
      {"a\n\xE3\x81", {"a", fffd}, 2, 2},  // cut off by the end of the file
      {"\xE3\x81x", {fffd + "x"}, 1, 1},   // the maximal subpart is one U+FFFD
      {"\xF0\x80\x80 \xED\xA0\x80", {fffd + fffd + fffd + " " + fffd + fffd + fffd}, 1, 1},  // overlong, surrogate
      {std::string("a\nb\0c\nd", 7), {"a", "b"}, 2, 0},                                      // NUL ends reading
      {std::string("a\xFF\n\0z", 5), {"a" + fffd}, 1, 1},
      {"ok\n", {"ok"}, 0, 0},
  };
  for (const Case& c : cases) {
    ScenarioFileReader reader(write(c.bytes), NewlineMode::TranslateCrLf);
    Lines lines;
    std::string line;
    while (reader.readLine(line)) {
      // Known before the line is handed out, so the line's findings can come first.
      if (reader.firstReplacedLine() == static_cast<long long>(lines.size()) + 1) line += "<";
      lines.push_back(line);
    }
    if (c.replacedLine > 0) lines[static_cast<std::size_t>(c.replacedLine - 1)].pop_back();
    EXPECT_EQ(lines, c.lines) << c.bytes;
    EXPECT_EQ(reader.stoppedAtInvalidUtf8(), c.damagedLine > 0) << c.bytes;
    if (c.damagedLine > 0) {
      EXPECT_EQ(reader.invalidLineNumber(), c.damagedLine) << c.bytes;
    }
    EXPECT_EQ(reader.firstReplacedLine(), c.replacedLine) << c.bytes;
  }
}

TEST_F(ScenarioReaderTest, IllFormedSequenceAcrossReadBlocks) {
  const std::size_t block = std::size_t{1} << 20;
  std::string bytes(block - 1, 'a');
  bytes += "\xE3\x81";  // two bytes of a sequence that the next block shows to be cut off
  bytes += "x\n[p]\n";
  bytes += std::string(block, 'b');
  const Result r = read(bytes, NewlineMode::TranslateCrLf);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], std::string(block - 1, 'a') + "\xEF\xBF\xBDx");
  EXPECT_EQ(r.lines[1], "[p]");
  EXPECT_EQ(r.lines[2].size(), block);
  EXPECT_TRUE(r.invalid);
  EXPECT_EQ(r.invalidLine, 1);
}

TEST_F(ScenarioReaderTest, SequencesAndLineEndsSplitAcrossReadChunks) {
  const std::size_t chunk = 1 << 16;
  std::string bytes(chunk - 1, 'a');
  bytes += "\r\n";  // CR is the last byte of the first chunk
  bytes += std::string(chunk - 2, 'b');
  bytes += "\xE3\x81\x82";  // a three-byte character across the next boundary
  bytes += "\nend";
  const Result r = read(bytes, NewlineMode::TranslateCrLf);
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], std::string(chunk - 1, 'a'));
  EXPECT_EQ(r.lines[1], std::string(chunk - 2, 'b') + "\xE3\x81\x82");
  EXPECT_EQ(r.lines[2], "end");
  EXPECT_FALSE(r.invalid);
}

TEST(LinePipeline, CommentsScriptBlocksAndCommandLines) {
  struct Case {
    Lines input;
    Lines working;  // the lines that go on to tag extraction
  };
  const std::vector<Case> cases = {
      {{"  ; [jump]", "text ; [jump]"}, {"text ; [jump]"}},
      {{"a /* b */ c /* d */ e"}, {"a  c /* d */ e"}},
      {{"[l]/*", "x", "y */ [p]"}, {"[l]", " [p]"}},
      {{"[iscript]", "[jump]", "[endscript]", "[p]"}, {"[iscript]", "[endscript]", "[p]"}},
      {{"[iscript]f.a=1[endscript]", "[jump]", "@endscript", "[p]"},
       {"[iscript]f.a=1[endscript]", "[endscript]", "[p]"}},
      {{"@jump storage=a.ks target=*start"}, {"[jump storage=a.ks target=*start]"}},
      {{"  @wait time=200", "x @wait"}, {"[wait time=200]", "x @wait"}},
      {{"/* a", "; */ still open", "*/ [p]"}, {"", " [p]"}},
      {{""}, {""}},
  };
  for (const Case& c : cases) {
    ScenarioLinePipeline pipeline;
    Lines working;
    for (std::string line : c.input) {
      if (pipeline.prepare(line)) working.push_back(line);
    }
    EXPECT_EQ(working, c.working) << c.input.front();
  }
}

}  // namespace
}  // namespace orvane::engine
