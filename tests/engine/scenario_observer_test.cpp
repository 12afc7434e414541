// Passes that read the scan's reading of each scenario file get exactly the lines a reading
// without a scan gets: on one thread or two, from a kept text or from disk, from a file or from
// a text in memory.
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/scenario_observer.h"
#include "scan_fixture.h"

namespace orvane::engine::testing {
namespace {

// Everything an observer is told, as text: one record per line, then "end".
class TranscriptObserver : public ScenarioFileObserver {
 public:
  // Records are appended to a string the caller owns; the pass keeps that string in its map.
  explicit TranscriptObserver(std::string& out) : out_(out) {}
  void line(const ScenarioLine& line) override {
    out_ += std::to_string(line.number) + "|" + std::string(line.stored) + "|";
    // Skipped lines, such as comments or lines inside iscript, get only the marker.
    if (!line.kept) {
      out_ += "skipped\n";
      return;
    }
    out_ += std::string(line.working) + "|" + std::to_string(line.map->lineOffset(line.working.size())) + "|";
    // The tags of every batch, as a count and the first and last names.
    std::size_t count = line.tags.size();
    std::string first = line.tags.empty() ? "" : std::string(line.tags.front().inner(line.working));
    std::string last = line.tags.empty() ? "" : std::string(line.tags.back().inner(line.working));
    std::vector<TagMatch> more;
    // moreTagsAt 0 means no further batches. Otherwise each call finds up to 4096 tags from `from`
    // and returns where the next one starts, and the loop stops once that reaches the end of the
    // line.
    for (std::size_t from = line.moreTagsAt; from != 0;) {
      more.clear();
      const std::size_t next = FindTagMatches(line.working, from, 4096, more);
      count += more.size();
      if (!more.empty()) last = std::string(more.back().inner(line.working));
      from = next < line.working.size() ? next : 0;
    }
    // The scan's names and attributes of the first batch's tags.
    std::string read;
    for (const ScenarioTagRead& tag : line.read) {
      read.append(1, ' ').append(tag.name).append(tag.info ? "" : "?");
      if (tag.attributes) read.append(1, '=').append(std::to_string(tag.attributes->size()));
    }
    // The names from the scan's reading are added only when the first batch has fewer than four
    // tags. "?" marks a tag without info, and "=n" gives its attribute count.
    out_ += std::to_string(count) + ":" + first + ".." + last + (line.tags.size() < 4 ? read : "") + "\n";
    if (line.read.size() != line.tags.size()) out_ += "read differs from tags\n";
  }
  void end() override { out_ += "end\n"; }

 private:
  std::string& out_;
};

// One transcript per file; begin() notes its thread and order.
class TranscriptPass : public ScenarioObserver {
 public:
  // The calling thread and the file order are noted. transcripts[file] creates the string the new
  // observer writes into.
  std::unique_ptr<ScenarioFileObserver> begin(std::string_view file) override {
    beganOn.insert(std::this_thread::get_id());
    order.emplace_back(file);
    return std::make_unique<TranscriptObserver>(transcripts[std::string(file)]);
  }
  std::map<std::string, std::string> transcripts;  // the map's nodes never move
  std::vector<std::string> order;
  std::set<std::thread::id> beganOn;
};

std::string ManyTags(int count) {
  std::string line;
  // ManyTags(9000) yields 9001 tags on one line, more than a single batch of 4096.
  for (int i = 0; i < count; ++i) line += "[r]あ";
  return line + "[last]\n";
}

void WriteProject(TempProject& project) {
  // first.ks mixes a byte-order mark, CRLF endings, a line comment, a block comment, an @ line, an
  // iscript block and a "]" inside a quoted value.
  project.file("scenario/first.ks",
               "\xEF\xBB\xBF*start\r\n[cm]text[p]\r\n; [comment]\r\n/* [a]\r\n[b] */[c]\r\n@jump target=*x\r\n"
               "[iscript]\r\nf.x = '[no]';\r\n[endscript]\r\n#yuko:smile\r\n  [glink text=\"a]b\" target=*y]");
  project.file("scenario/long.ks", "*top\n" + ManyTags(9000) + "[s]\n");
  project.file("scenario/sjis.ks", "[p]\n\x82\xa0[l]\n");
  // The length 13 counts the NUL after [cm], so [l] lies past it.
  project.file("scenario/nul.ks", std::string("[p]\n[cm]\0[l]\n", 13));
  project.file("scenario/empty.ks", "");
  project.file("scenario/sub/nested.ks", "[call storage=first.ks]\n");
  project.file("others/plugin/p/init.ks", "[macro name=go][jump storage=first.ks][endmacro]\n");
  // These eight files bring the total to 15, together with the seven above.
  for (int i = 0; i < 8; ++i) project.file("scenario/s" + std::to_string(i) + ".ks", "*a\n[jump target=*a]\n");
}

TranscriptPass Scan(const fs::path& root, ScanOptions::Reading reading) {
  TranscriptPass pass;
  ScanOptions options;
  options.reading = reading;
  // The options hold a pointer to the local pass, which is used only while RunScanner runs.
  options.observers = {&pass};
  RunScanner(root.string(), options);
  return pass;
}

TEST(ScenarioObserver, ScanOnEitherThreadGivesTheLinesOfAReadingWithoutScan) {
  TempProject project;
  WriteProject(project);
  const TranscriptPass one = Scan(project.root(), ScanOptions::Reading::OneThread);
  const TranscriptPass two = Scan(project.root(), ScanOptions::Reading::TwoThreads);
  ASSERT_EQ(one.transcripts.size(), 15u);
  EXPECT_EQ(one.order, two.order);
  // Even with two threads, begin is called only on the test's own thread.
  EXPECT_EQ(two.beganOn, std::set<std::thread::id>{std::this_thread::get_id()});
  for (const auto& [file, transcript] : one.transcripts) {
    TranscriptPass alone;
    // ObserveScenarioFile reads one file without a scan. Each transcript must match it, and the
    // two-thread transcript too.
    EXPECT_TRUE(ObserveScenarioFile(project.root() / file, file, alone));
    EXPECT_EQ(transcript, alone.transcripts[file]) << file;
    EXPECT_EQ(transcript, two.transcripts.at(file)) << file;
  }
  EXPECT_TRUE(one.transcripts.count("others/plugin/p/init.ks"));
  EXPECT_TRUE(one.transcripts.count("scenario/sub/nested.ks"));
}

// What each reader must agree on, line by line.
TEST(ScenarioObserver, LinesAsTheEngineReadsThem) {
  TempProject project;
  WriteProject(project);
  const TranscriptPass scan = Scan(project.root(), ScanOptions::Reading::Auto);
  const std::string& first = scan.transcripts.at("scenario/first.ks");
  EXPECT_EQ(first,
            "1|*start|*start|6|0:..\n"
            "2|[cm]text[p]|[cm]text[p]|11|2:cm..p cm p\n"
            "3|; [comment]|skipped\n"
            "4|/* [a]||0|0:..\n"
            "5|[b] */[c]|[c]|9|1:c..c c?\n"
            "6|@jump target=*x|[jump target=*x]|16|1:jump target=*x..jump target=*x jump=1\n"
            "7|[iscript]|[iscript]|9|1:iscript..iscript iscript\n"
            "8|f.x = '[no]';|skipped\n"
            "9|[endscript]|[endscript]|11|1:endscript..endscript endscript\n"
            "10|#yuko:smile|#yuko:smile|11|0:..\n"
            "11|  [glink text=\"a]b\" target=*y]|  [glink text=\"a]b\" target=*y]|30|1:glink text=\"a]b\" "
            "target=*y..glink text=\"a]b\" target=*y glink=2\n"
            "end\n");
  EXPECT_NE(scan.transcripts.at("scenario/long.ks").find("2|"), std::string::npos);
  // All 9001 tags on the long line are counted across batches, from the first r to last.
  EXPECT_NE(scan.transcripts.at("scenario/long.ks").find("|9001:r..last\n"), std::string::npos);
  // The bytes that are not UTF-8 appear as replacement characters, and the [l] after them is still
  // read.
  EXPECT_EQ(scan.transcripts.at("scenario/sjis.ks"),
            "1|[p]|[p]|3|1:p..p p\n2|\xEF\xBF\xBD\xEF\xBF\xBD[l]|\xEF\xBF\xBD\xEF\xBF\xBD[l]|9|1:l..l l\nend\n");
  EXPECT_EQ(scan.transcripts.at("scenario/nul.ks"), "1|[p]|[p]|3|1:p..p p\n2|[cm]|[cm]|4|1:cm..cm cm\nend\n");
  EXPECT_EQ(scan.transcripts.at("scenario/empty.ks"), "end\n");
}

TEST(ScenarioObserver, TextInMemoryReadsAsTheSameBytesOnDisk) {
  TempProject project;
  WriteProject(project);
  for (const char* file : {"scenario/first.ks", "scenario/long.ks", "scenario/empty.ks"}) {
    TranscriptPass fromDisk, fromText;
    ObserveScenarioFile(project.root() / file, file, fromDisk);
    // The same bytes read from memory must give the same transcript as from disk.
    ObserveScenarioText(ReadBytes(project.root() / file), file, fromText);
    EXPECT_EQ(fromDisk.transcripts[file], fromText.transcripts[file]) << file;
  }
  TranscriptPass missing;
  // A missing file returns false, yet its observer is still begun and told end.
  EXPECT_FALSE(ObserveScenarioFile(project.root() / "scenario/gone.ks", "scenario/gone.ks", missing));
  EXPECT_EQ(missing.transcripts["scenario/gone.ks"], "end\n");
}

}  // namespace
}  // namespace orvane::engine::testing
