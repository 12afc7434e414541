// The advice on game variables and macro parameters over a whole project.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../unique_temp_folder.h"
#include "engine/variable_findings.h"

namespace orvane::engine {
namespace {

using Files = std::map<std::string, std::string>;  // path below the root -> text

// "scenario/a.ks:3 variable-never-set f.x はプロジェクトの…", one per finding, in order.
std::vector<std::string> FindingsOf(const Files& files, bool hints = false) {
  // Facts for every non-.js file, read as scenario text, come first, then the .js files as script
  // files. Each group follows the map's path order.
  std::vector<FileVariableFacts> facts;
  for (const auto& [path, text] : files) {
    if (!path.ends_with(".js")) facts.push_back(ScenarioTextVariables(path, text));
  }
  for (const auto& [path, text] : files) {
    if (path.ends_with(".js")) facts.push_back(ScriptFileVariables(path, text));
  }
  // Pointers are taken only after facts is complete, so no later growth can move the elements they
  // point at.
  std::vector<const FileVariableFacts*> all;
  for (const FileVariableFacts& file : facts) all.push_back(&file);
  std::vector<std::string> out;
  // hints decides whether hint-level rules such as variable-never-read are produced. Each finding
  // becomes "path:line rule message".
  for (const Finding& finding : VariableFindings(all, hints)) {
    out.push_back(finding.relativePath + ":" + std::to_string(finding.line) + " " + finding.rule + " " +
                  finding.authorMessage);
  }
  return out;
}

struct ProjectCase {
  const char* name;
  Files files;
  std::vector<std::string> findings;
};

// The spaces around the rule name let the pieces join straight onto "path:line" and the variable
// name.
const std::string kNeverSet = " variable-never-set ";
const std::string kNotSetText = " はプロジェクトのどこでも値が設定されていません";

TEST(VariableFindings, VariableNeverSet) {
  // A read draws variable-never-set only when no file sets the variable. Eval, a script body, an
  // input tag, a script file (computed keys included), a macro's name= and engine-set names all
  // count as setting it. Quoted text, // comments and ;-commented lines do not. The finding sits
  // on the reading line, once per read. A suggestion follows when a set name is one edit away,
  // differs by case or underscore, or sits in another scope.
  const std::vector<ProjectCase> cases = {
      {"set by eval", {{"scenario/a.ks", "[eval exp=\"f.score = 0\"]\n[if exp=\"f.score > 1\"]"}}, {}},
      {"set in a script body",
       {{"scenario/a.ks", "[iscript]\nsf.clear = true\n[endscript]\n[jump cond=sf.clear]"}},
       {}},
      {"set by an input", {{"scenario/a.ks", "[edit name=f.who]\n[commit]\n[emb exp=f.who]"}}, {}},
      {"set in another file", {{"scenario/a.ks", "[emb exp=f.x]"}, {"scenario/b.ks", "@eval exp=f.x=1"}}, {}},
      {"set only in a script file",
       {{"scenario/a.ks", "[emb exp=f.x]"}, {"others/plugin/p/main.js", "TYRANO.kag.stat.f.x = 1;"}},
       {}},
      {"set by a computed key in a script file",
       {{"scenario/a.ks", "[emb exp=f.x]"}, {"others/js/load.js", "for (k in d) TYRANO.kag.stat.f[k] = d[k];"}},
       {}},
      {"handed to a macro", {{"scenario/a.ks", "[set_var name=f.x]\n[emb exp=f.x]"}}, {}},
      {"set by the engine", {{"scenario/a.ks", "[eval exp=\"tf.system.backlog = []\"][emb exp=sf.record]"}}, {}},
      {"read with a default",
       {{"scenario/a.ks", "[eval exp=\"f.n = (f.count || 0) + 1\"]\n[if exp=\"typeof f.m\"]"}},
       {}},
      {"read in a condition",
       {{"scenario/a.ks", "\n[jump target=*end cond=\"f.flag\"]"}},
       {"scenario/a.ks:2" + kNeverSet + "f.flag" + kNotSetText}},
      {"read in a script body",
       {{"scenario/a.ks", "[iscript]\nalert(tf.name)\n[endscript]"}},
       {"scenario/a.ks:2" + kNeverSet + "tf.name" + kNotSetText}},
      {"read by an entity, once per read",
       {{"scenario/a.ks", "[bg storage=&f.bg]\n[image storage=&f.bg layer=0]"}},
       {"scenario/a.ks:1" + kNeverSet + "f.bg" + kNotSetText, "scenario/a.ks:2" + kNeverSet + "f.bg" + kNotSetText}},
      {"one edit away",
       {{"scenario/a.ks", "[eval exp=\"f.score = 1\"]\n[emb exp=\"f.scroe\"]"}},
       {"scenario/a.ks:2" + kNeverSet + "f.scroe" + kNotSetText + "（もしかして f.score）"}},
      {"case and underscore",
       {{"scenario/a.ks", "[eval exp=\"sf.clearA = 1\"]\n[if exp=\"sf.clear_a\"]"}},
       {"scenario/a.ks:2" + kNeverSet + "sf.clear_a" + kNotSetText + "（もしかして sf.clearA）"}},
      {"another scope",
       {{"scenario/a.ks", "[eval exp=\"f.day = 1\"]\n[emb exp=\"tf.day\"]"}},
       {"scenario/a.ks:2" + kNeverSet + "tf.day" + kNotSetText + "（もしかして f.day）"}},
      {"quotes and comments in a script are no use",
       {{"scenario/a.ks", "[iscript]\nvar s = 'f.a = 1'; // f.a = 2\n[endscript]\n[emb exp=f.a]"}},
       {"scenario/a.ks:4" + kNeverSet + "f.a" + kNotSetText}},
      {"a commented line sets nothing",
       {{"scenario/a.ks", ";[eval exp=f.a=1]\n[emb exp=f.a]"}},
       {"scenario/a.ks:2" + kNeverSet + "f.a" + kNotSetText}},
  };
  // Streaming the case name makes a failing case identify itself.
  for (const ProjectCase& c : cases) EXPECT_EQ(FindingsOf(c.files), c.findings) << c.name;
}

TEST(VariableFindings, VariableNeverReadIsAHintOnlyWhenAsked) {
  // f.a is set here and read by the script, f.b is both set and read, and tf.unused is set by edit
  // and never read.
  const Files files = {{"scenario/a.ks", "[eval exp=\"f.a = 1; f.b = 2\"]\n[emb exp=f.b]\n[edit name=tf.unused]"},
                       {"others/js/x.js", "TYRANO.kag.variable.sf.c = TYRANO.kag.stat.f.a;"}};
  // Without hints the never-read rule yields nothing, so the result is empty.
  EXPECT_EQ(FindingsOf(files), std::vector<std::string>{});
  // f.a is read by the script file; sf.c is set there (no finding is ever placed in a script).
  EXPECT_EQ(FindingsOf(files, true),
            std::vector<std::string>{
                "scenario/a.ks:3 variable-never-read tf.unused に値を設定していますが、どこでも読まれていません"});
  EXPECT_EQ(SeverityOf(rules::kVariableNeverRead), Severity::Hint);
}

TEST(VariableFindings, MacroParameters) {
  // The chara_in body reads %name plainly, %time with the default 500, %face, and mp.wait only
  // inside a condition.
  const std::string macro =
      "[macro name=chara_in]\n"
      "[chara_show name=%name time=%time|500]\n"
      "[chara_face name=%name face=%face]\n"
      "[if exp=\"mp.wait == 'true'\"][wa][endif]\n"
      "[endmacro]\n";
  const std::string unused = " macro-parameter-unused マクロ chara_in の本文は属性 ";
  const std::string missing = " macro-parameter-missing マクロ chara_in の本文が読む属性 ";
  const std::vector<ProjectCase> cases = {
      {"every parameter passed", {{"scenario/m.ks", macro}, {"scenario/a.ks", "[chara_in name=a face=b]"}}, {}},
      {"defaults, conditions and optional attributes need no value",
       {{"scenario/m.ks", macro}, {"scenario/a.ks", "[chara_in name=a face=b time=1 wait=true]"}},
       {}},
      {"a parameter the body never reads",
       {{"scenario/m.ks", macro}, {"scenario/a.ks", "[chara_in name=a face=b face_id=c]"}},
       {"scenario/a.ks:1" + unused + "face_id を読みません"}},
      {"a parameter the body needs",
       {{"scenario/m.ks", macro}, {"scenario/a.ks", "[chara_in face=b]"}},
       {"scenario/a.ks:1" + missing + "name をこの呼び出しは渡していません"}},
      {"one edit away",
       {{"scenario/m.ks", macro}, {"scenario/a.ks", "[chara_in name=a fase=b]"}},
       {"scenario/a.ks:1" + missing + "face をこの呼び出しは渡していません（もしかして fase → face）",
        "scenario/a.ks:1" + unused + "fase を読みません（もしかして face）"}},
      {"the body reads every attribute",
       {{"scenario/m.ks", "[macro name=pass][bg *][endmacro]"}, {"scenario/a.ks", "[pass storage=a.jpg time=1]"}},
       {}},
      {"a script reads mp whole",
       {{"scenario/m.ks", "[macro name=dump][iscript]\nfor (k in mp) {}\n[endscript][endmacro]"},
        {"scenario/a.ks", "[dump anything=1]"}},
       {}},
      {"a caller hands its own attributes on",
       {{"scenario/m.ks", macro + "[macro name=outer][chara_in *][endmacro]"}, {"scenario/a.ks", "[outer name=x]"}},
       {}},
      {"a script reads a parameter",
       {{"scenario/m.ks", "[macro name=m][iscript]\nf.v = mp.value\n[endscript][endmacro]"},
        {"scenario/a.ks", "[m]\n[eval exp=f.r=f.v]"}},
       {"scenario/a.ks:1 macro-parameter-missing マクロ m の本文が読む属性 value をこの呼び出しは渡していません"}},
      {"the body tests for a parameter or sets it",
       {{"scenario/m.ks",
         "[macro name=m][if exp=\"('face' in mp)\"][chara_face name=a face=%face][endif]\n"
         "[iscript]\nmp.list = []; mp.list.push(1); if (typeof mp.thumb != 'undefined') f.t = mp.thumb\n[endscript]"
         "[endmacro]"},
        {"scenario/a.ks", "[m]"}},
       {}},
      {"not a macro of the project", {{"scenario/a.ks", "[plugin_tag anything=1][bg storage=a.jpg]"}}, {}},
  };
  // Cases run independently, and each compares the full ordered list of finding lines.
  for (const ProjectCase& c : cases) EXPECT_EQ(FindingsOf(c.files), c.findings) << c.name;
}

TEST(VariableFindings, ASuggestionReplacesTheUseAsWritten) {
  std::vector<FileVariableFacts> facts;
  // In the second line, f.scroe starts at byte 9, after "[if exp=\"", and ends before byte 16. The
  // span counts bytes within the line as written.
  facts.push_back(ScenarioTextVariables("scenario/a.ks", "[eval exp=\"f.score=1\"]\n[if exp=\"f.scroe>1\"]"));
  // The braced list builds the vector of fact pointers in place.
  const std::vector<Finding> findings = VariableFindings({&facts[0]}, false);
  ASSERT_EQ(findings.size(), 1u);
  const auto span = ReplacementSpan(findings[0]);
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->byteStart, 9u);
  EXPECT_EQ(span->byteEnd, 16u);
  EXPECT_EQ(findings[0].hintReplacement, "f.score");
  EXPECT_TRUE(IsAdvisory(findings[0].rule));
}

TEST(VariableFindings, ReadsTheScriptFilesBelowOthers) {
  // ReadScriptVariables looks below others and picks .js files whatever the extension's case, so
  // main.JS is read and note.txt is skipped.
  const std::filesystem::path root = MakeUniqueTempFolder("orvane_variables_");
  std::filesystem::create_directories(root / "others" / "plugin" / "p");
  std::filesystem::create_directories(root / "scenario");
  // The temporary ofstream closes at the end of the statement, so the text is on disk before
  // ReadScriptVariables reads it.
  std::ofstream(root / "others" / "plugin" / "p" / "main.JS") << "TYRANO.kag.stat.f.fromPlugin = 1;\n";
  std::ofstream(root / "others" / "note.txt") << "TYRANO.kag.stat.f.notAScript = 1;\n";
  const std::vector<FileVariableFacts> scripts = ReadScriptVariables(root);
  ASSERT_EQ(scripts.size(), 1u);
  // The relative path uses forward slashes from the root, and the recorded name drops the f. scope
  // prefix.
  EXPECT_EQ(scripts[0].relativePath, "others/plugin/p/main.JS");
  ASSERT_EQ(scripts[0].uses.size(), 1u);
  EXPECT_EQ(scripts[0].uses[0].name, "fromPlugin");
  EXPECT_TRUE(scripts[0].uses[0].write);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvane::engine
