// The story map read through a scan equals the map read without one: the scan hands its own
// reading of each file to the story's pass, on one thread or with a reading thread, and the
// facts of a file do not depend on the order or the thread the files were read on.
#include <gtest/gtest.h>

#include <string>

#include "../engine/scan_fixture.h"
#include "engine/run_scanner.h"
#include "engine/scenario_observer.h"
#include "story/story_build.h"
#include "story/story_facts.h"
#include "story/story_map.h"

namespace orvane::story {
namespace {

using engine::testing::TempProject;
namespace fs = std::filesystem;

// Every rule at once, in more files than the reading thread holds ahead, with a line of more
// tags than one batch holds and a jump closing a loop at the end of it.
void WriteProject(TempProject& project) {
  project.file("scenario/first.ks",
               "[iscript]\ntf.go = '*secret';\n[endscript]\n[call storage=system/m.ks]\n[goend]\n[pick]\n"
               "[jump storage=&f.s target=*y cond=f.b]\n[s]\n*mine\n[s]\n");
  project.file("scenario/system/m.ks",
               "[macro name=goend]\n[jump target=*end]\n[endmacro]\n[macro name=pick]\n[glink target=*mine text=x]\n"
               "[endmacro]\n[return]\n*end\n[s]\n");
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "[eval exp=\"f.a=1\"]";
  project.file("scenario/long.ks", "*spin\n" + many + "[jump target=*spin]\n*lost\n[s]\n");
  for (int i = 0; i < 9; ++i) {
    const std::string n = std::to_string(i);
    project.file("scenario/s" + n + ".ks",
                 "*y\n[link target=*z" + n + "]go[endlink]\n[s]\n*z" + n + "\n[s]\n*gone\n[s]\n");
  }
  project.file("scenario/b.ks", "*secret\n[jump storage=s0.ks target=*y]\n");
  project.file("others/plugin/p/init.ks", "[macro name=tl][jump storage=s1.ks target=%to][endmacro]\n");
  project.file("others/plugin/p/x.js", "start('long.ks');\n");
}

StoryMap ThroughScan(const fs::path& root, engine::ScanOptions::Reading reading) {
  StoryPass pass;
  engine::ScanOptions options;
  options.reading = reading;
  options.observers = {&pass};
  engine::RunScanner(root.string(), options);
  return BuildStoryMap(pass.takeFacts(), root);
}

TEST(StoryFacts, AScansReadingGivesTheMapOfAReadingWithoutScan) {
  TempProject project;
  WriteProject(project);
  const std::string alone = StoryMapJson(BuildStoryMap(project.root()));
  ASSERT_NE(alone.find("\"rule\": \"endless-loop\", \"file\": \"scenario/long.ks\""), std::string::npos) << alone;
  ASSERT_NE(alone.find("\"label\": \"lost\""), std::string::npos) << alone;
  EXPECT_EQ(StoryMapJson(ThroughScan(project.root(), engine::ScanOptions::Reading::OneThread)), alone);
  EXPECT_EQ(StoryMapJson(ThroughScan(project.root(), engine::ScanOptions::Reading::TwoThreads)), alone);
  // The findings carry the lines they stand on, kept although the other lines were not.
  const StoryMap map = ThroughScan(project.root(), engine::ScanOptions::Reading::TwoThreads);
  for (const StoryFinding& finding : map.findings) EXPECT_FALSE(finding.lineText.empty()) << finding.message;
}

// A file read from an editor's buffer gives the facts of the same text on disk.
TEST(StoryFacts, TextInMemoryAndFileOnDiskGiveTheSameFacts) {
  TempProject project;
  WriteProject(project);
  for (const char* file : {"scenario/first.ks", "scenario/long.ks", "scenario/system/m.ks"}) {
    ScenarioFileFacts fromDisk, fromText;
    fromDisk.path = fromText.path = file;
    auto diskReader = ReadStoryFacts(fromDisk);
    engine::ObserveScenarioFile(project.root() / file, *diskReader);
    auto textReader = ReadStoryFacts(fromText);
    engine::ObserveScenarioText(engine::testing::ReadBytes(project.root() / file), *textReader);
    const fs::path root = project.root();
    std::vector<ScenarioFileFacts> one, other;
    one.push_back(std::move(fromDisk));
    other.push_back(std::move(fromText));
    EXPECT_EQ(StoryMapJson(BuildStoryMap(std::move(one), root)), StoryMapJson(BuildStoryMap(std::move(other), root)))
        << file;
  }
}

// Only the lines a finding may stand on are kept: labels, the first content line and the jumps
// of sections that run on without waiting.
TEST(StoryFacts, KeepsOnlyTheLinesAFindingNeeds) {
  ScenarioFileFacts facts;
  auto reader = ReadStoryFacts(facts);
  engine::ObserveScenarioText(
      "; note\n[cm]\n*a\nText shown.[p]\n[jump target=*a]\n*b\n[bg storage=x.png]\n[jump target=*b]\n", *reader);
  std::vector<int> kept;
  for (const auto& [line, text] : facts.lineTexts) kept.push_back(line);
  EXPECT_EQ(kept, (std::vector<int>{2, 3, 6, 8}));
  EXPECT_EQ(facts.lineText(8), "[jump target=*b]");
  ASSERT_EQ(facts.sections.size(), 3u);
  EXPECT_TRUE(facts.sections[1].hasText);
  EXPECT_TRUE(facts.sections[2].runsOn());
  ASSERT_EQ(facts.sections[2].tags.size(), 1u);  // [bg] draws no edge and is not kept
}

}  // namespace
}  // namespace orvane::story
