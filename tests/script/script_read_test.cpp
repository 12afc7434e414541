// The script read from a project's files: which files, in which order, and bad text that loses
// nothing and never throws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../unique_temp_folder.h"
#include "script/script_read.h"

namespace orvane::script {
namespace {
namespace fs = std::filesystem;

class Project {
 public:
  Project() : root_(MakeUniqueTempFolder("orvane_script_")) { fs::create_directories(root_ / "scenario"); }
  ~Project() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void file(const std::string& relative, const std::string& bytes) {
    fs::create_directories((root_ / relative).parent_path());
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
  p.file("scenario/notes.txt", "#mio\n「no」");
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
  EXPECT_EQ(script.speakers[0].files, 4);
}

TEST(ScriptRead, BadTextIsReadAsTheGameDecodesIt) {
  Project p;
  // Shift-JIS text: its ASCII name line still names the speaker; the bytes that are not UTF-8
  // show as replacement characters, one for each ill-formed sequence.
  p.file("scenario/sjis.ks", "#mio\n\x82\xA0\x82\xA2\n");
  p.file("scenario/huge.ks", "#mio\n" + std::string(200000, 'x') + "[p]\n");
  const Script script = ReadProjectScript(p.root());
  ASSERT_EQ(script.lines, 2u);
  ASSERT_EQ(script.files.size(), 2u);
  const ScriptFile& huge = script.files[0];
  const ScriptFile& sjis = script.files[1];
  ASSERT_EQ(huge.lines.size(), 1u);
  EXPECT_EQ(huge.lines[0].characters, 200000);
  ASSERT_EQ(sjis.lines.size(), 1u);
  EXPECT_GT(sjis.lines[0].characters, 0);
  EXPECT_NE(sjis.textOf(sjis.lines[0]).find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(ScriptRead, AProjectWithoutScenarioGivesAnEmptyScript) {
  const Script script = ReadProjectScript("/nonexistent/orvane/project");
  EXPECT_TRUE(script.files.empty());
  EXPECT_EQ(script.lines, 0u);
}

}  // namespace
}  // namespace orvane::script
