// The script read from a project's files: which files, in which order, and bad text that loses
// nothing and never throws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../unique_temp_folder.h"
#include "engine/run_scanner.h"
#include "script/script_read.h"

namespace orvane::script {
namespace {
namespace fs = std::filesystem;

class Project {
 public:
  // Each Project gets its own temporary folder, with scenario created up front.
  Project() : root_(MakeUniqueTempFolder("orvane_script_")) { fs::create_directories(root_ / "scenario"); }
  ~Project() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing in the destructor.
    fs::remove_all(root_, ec);
  }
  void file(const std::string& relative, const std::string& bytes) {
    fs::create_directories((root_ / relative).parent_path());
    // Binary mode writes the given bytes exactly, CR LF included.
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

TEST(ScriptRead, ReadsTheScansFilesInTheScriptsOrder) {
  Project p;
  p.file("scenario/b.ks", "#mio\n「b」");
  p.file("scenario/a.ks", "\xEF\xBB\xBF#mio\r\n「a」\r\n");  // byte-order mark and CR LF
  p.file("scenario/sub/c.ks", "#mio\n「c」");
  p.file("others/plugin/p/init.ks", "#mio\n「p」");
  // Not a .ks file, so it is not listed.
  p.file("scenario/notes.txt", "#mio\n「no」");
  // Files directly in scenario come first, then its subfolder, then others, so a.ks precedes b.ks
  // whatever order they were written in.
  EXPECT_EQ(ListScriptFiles(p.root()), (std::vector<std::string>{"scenario/a.ks", "scenario/b.ks", "scenario/sub/c.ks",
                                                                 "others/plugin/p/init.ks"}));
  const Script script = ReadProjectScript(p.root());
  std::vector<std::string> texts;
  for (const ScriptFile& file : script.files) {
    for (const ScriptLine& line : file.lines) texts.push_back(file.name + " " + std::string(file.textOf(line)));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"scenario/a.ks 「a」", "scenario/b.ks 「b」", "scenario/sub/c.ks 「c」",
                                             "others/plugin/p/init.ks 「p」"}));
  ASSERT_EQ(script.speakers.size(), 1u);
  // The single speaker mio is counted in all 4 files.
  EXPECT_EQ(script.speakers[0].files, 4);
}

TEST(ScriptRead, BadTextIsReadAsTheGameDecodesIt) {
  Project p;
  // Shift-JIS text: its ASCII name line still names the speaker; the bytes that are not UTF-8
  // show as replacement characters, one for each ill-formed sequence.
  p.file("scenario/sjis.ks", "#mio\n\x82\xA0\x82\xA2\n");
  // A single 200000-character line, to check that a long line is counted in full.
  p.file("scenario/huge.ks", "#mio\n" + std::string(200000, 'x') + "[p]\n");
  const Script script = ReadProjectScript(p.root());
  // script.lines is the total number of spoken lines over all files.
  ASSERT_EQ(script.lines, 2u);
  ASSERT_EQ(script.files.size(), 2u);
  // huge.ks sorts before sjis.ks, so it is files[0].
  const ScriptFile& huge = script.files[0];
  const ScriptFile& sjis = script.files[1];
  ASSERT_EQ(huge.lines.size(), 1u);
  EXPECT_EQ(huge.lines[0].characters, 200000);
  ASSERT_EQ(sjis.lines.size(), 1u);
  EXPECT_GT(sjis.lines[0].characters, 0);
  // The ill-formed bytes must appear as the replacement character's UTF-8 bytes.
  EXPECT_NE(sjis.textOf(sjis.lines[0]).find("\xEF\xBF\xBD"), std::string::npos);
}

// "file:line speaker|text|characters voices" for every line of a script.
std::vector<std::string> Dump(const Script& script) {
  std::vector<std::string> rows;
  for (const ScriptFile& file : script.files) {
    for (const ScriptLine& line : file.lines) {
      std::string row = file.name + ":" + std::to_string(line.line) + " " + script.speakers[line.speaker].name + "|" +
                        std::string(file.textOf(line)) + "|" + std::to_string(line.characters);
      for (std::uint32_t i = line.firstSound; i < line.firstSound + line.soundCount; ++i) row += " " + file.voices[i];
      rows.push_back(row);
    }
  }
  return rows;
}

TEST(ScriptRead, AScanHandsThePassTheSameLinesOnOneOrTwoThreads) {
  Project p;
  p.file("scenario/first.ks",
         "[chara_new name=akane storage=a.png jname=あかね]\n[voconfig sebuf=2 name=akane vostorage=a{number}.ogg]\n"
         "[vostart]\n[jump storage=b.ks]\n");
  std::string many;
  for (int i = 0; i < 40; ++i) {
    many += "#akane\n「その" + std::to_string(i) + "」[l][r]\n[playse storage=voice/x" + std::to_string(i) +
            ".ogg buf=1]\n#ren\n[ruby text=よみ]読[p]\n";
  }
  // Each file gives 2 spoken lines per round, akane's and ren's, so 4 files times 40 rounds make
  // 320 rows. first.ks gives none.
  for (const char* name : {"scenario/b.ks", "scenario/c.ks", "scenario/sub/d.ks", "scenario/e.ks"}) p.file(name, many);
  const std::vector<std::string> alone = Dump(ReadProjectScript(p.root()));
  ASSERT_EQ(alone.size(), 4u * 80u);
  // The scan feeds a fresh pass on each reading mode, and joining its files must give the rows of
  // ReadProjectScript in the same order.
  for (const auto reading : {engine::ScanOptions::Reading::OneThread, engine::ScanOptions::Reading::TwoThreads}) {
    ScriptPass pass;
    engine::ScanOptions options;
    options.reading = reading;
    options.observers = {&pass};
    // The scan must succeed before its pass is compared.
    ASSERT_EQ(engine::RunScanner(p.root().string(), options), 0);
    EXPECT_EQ(Dump(JoinScript(pass.takeFiles())), alone);
  }
}

TEST(ScriptRead, AProjectWithoutScenarioGivesAnEmptyScript) {
  // A missing folder gives an empty script instead of throwing.
  const Script script = ReadProjectScript("/nonexistent/orvane/project");
  EXPECT_TRUE(script.files.empty());
  EXPECT_EQ(script.lines, 0u);
}

}  // namespace
}  // namespace orvane::script
