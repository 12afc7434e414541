// Game variables in the editor (references, hover), rename of variables, labels and macros over
// the whole project, and semantic tokens.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "annotated_project.h"
#include "engine/features/cursor_target.h"
#include "engine/features/editor_features.h"

namespace orvane::engine::features {
namespace {

// Formats the ranges the same way as the editor-features tests and sorts them, so only the set of
// ranges is compared.
std::vector<std::string> Shown(const std::vector<TextRange>& ranges) {
  std::vector<std::string> out;
  for (const TextRange& r : ranges) {
    out.push_back(r.relativePath + ":" + std::to_string(r.line) + ":" + std::to_string(r.byteStart) + "-" +
                  std::to_string(r.byteEnd));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// With true, the write in "f.score = 0" counts as a reference too. "f.scores", "f.other" and the
// f.score inside the JS comment are not marked, and the bracket form "f['score']" is marked whole.
TEST(VariableFeatures, ReferencesAreEveryWriteAndReadInScenarioAndScriptFiles) {
  const Annotated project(Files{
      {"scenario/a.ks", "[eval exp=\"«f.score» = 0\"]\n[if exp=\"«f.sc‸ore» > 1 && f.other\"]\n"},
      {"scenario/b.ks", "[iscript]\n«f.score»++\n[endscript]\n[emb exp=\"«f['score']»\"]\n"},
      {"others/js/x.js", "TYRANO.kag.stat.«f.score» += 1; // f.score\n"},
  });
  EXPECT_EQ(Shown(ReferencesAt(project.model(), project.path(), project.cursor(), true)), Shown(project.marked()));
}

TEST(VariableFeatures, HoverSaysWhereTheVariableIsWrittenAndRead) {
  const Annotated project(Files{
      {"scenario/a.ks", "[eval exp=\"f.score = 0\"]\n[if exp=\"f.sc‸ore > 1\"]\n[emb exp=\"f.score\"]\n"},
  });
  const auto hover = HoverAt(project.model(), project.path(), project.cursor());
  ASSERT_TRUE(hover.has_value());
  EXPECT_NE(hover->markdown.find("**f.score** ゲーム変数"), std::string::npos) << hover->markdown;
  EXPECT_NE(hover->markdown.find("値を設定している場所: 1 件\n- scenario/a.ks 行 1"), std::string::npos);
  EXPECT_NE(hover->markdown.find("読んでいる場所: 2 件\n- scenario/a.ks 行 2\n- scenario/a.ks 行 3"),
            std::string::npos);
  const Annotated unset(Files{{"scenario/a.ks", "[emb exp=\"tf.n‸ame\"]\n"}});
  const auto never = HoverAt(unset.model(), unset.path(), unset.cursor());
  ASSERT_TRUE(never.has_value());
  EXPECT_NE(never->markdown.find("プロジェクトのどこでも値を設定していません"), std::string::npos);
}

// The project's texts after a rename's edits.
std::map<std::string, std::string> Renamed(const ProjectModel& model, const RenameResult& result) {
  std::map<std::string, std::string> texts;
  // Back to front, so that an edit does not move the ones before it.
  std::vector<TextEdit> edits = result.edits;
  std::reverse(edits.begin(), edits.end());
  for (const TextEdit& edit : edits) {
    const std::string& path = edit.range.relativePath;
    // A file is loaded from the model the first time one of its edits comes up. A path the model
    // does not have starts empty.
    if (!texts.count(path)) texts[path] = std::string(model.textOf(path).value_or(""));
    std::string& text = texts[path];
    std::size_t start = 0;
    for (int line = 1; line < edit.range.line; ++line) start = text.find('\n', start) + 1;
    text.replace(start + edit.range.byteStart, edit.range.byteEnd - edit.range.byteStart, edit.newText);
  }
  // Only the files that some edit touched are returned, which matches the expected maps listing
  // only changed files.
  return texts;
}

// One rename case. name is printed when a check fails.
struct RenameCase {
  const char* name;
  Files files;
  std::string newName;
  std::map<std::string, std::string> renamed;  // the files the rename changes, as they become
};

// These cases show what a rename leaves alone: "f.scores", the "// f.score" comment, the "|タイトル"
// after a label, "[chara_inside]", c.ks's own *start, and b.ks's jump without storage. A new label
// name given without '*' still produces "*opening".
TEST(Rename, OneEditOverTheProjectForAVariableALabelOrAMacro) {
  const std::vector<RenameCase> cases = {
      {"a variable, in scenario and script files",
       {{"scenario/a.ks", "[eval exp=\"f.score = 0\"]\n[if exp=\"f.sc‸ore > 1 && f.scores\"]\n"},
        {"scenario/b.ks", "[iscript]\nf.score++ // f.score\n[endscript]\n[emb exp=\"f['score']\"]\n"},
        {"others/js/x.js", "TYRANO.kag.stat.f.score += 1;\n"}},
       "f.points",
       {{"scenario/a.ks", "[eval exp=\"f.points = 0\"]\n[if exp=\"f.points > 1 && f.scores\"]\n"},
        {"scenario/b.ks", "[iscript]\nf.points++ // f.score\n[endscript]\n[emb exp=\"f['points']\"]\n"},
        {"others/js/x.js", "TYRANO.kag.stat.f.points += 1;\n"}}},
      {"a label, from its definition",
       {{"scenario/a.ks", "*st‸art|タイトル\n[jump target=\"*start\"]\n"},
        {"scenario/b.ks",
         "[call storage=\"a.ks\" target=*start]\n[link storage=a.ks target=\"*start\"]x[endlink]\n"
         "[jump target=*start]\n"},
        {"scenario/c.ks", "*start\n"}},
       "*opening",
       {{"scenario/a.ks", "*opening|タイトル\n[jump target=\"*opening\"]\n"},
        {"scenario/b.ks",
         "[call storage=\"a.ks\" target=*opening]\n[link storage=a.ks target=\"*opening\"]x[endlink]\n"
         "[jump target=*start]\n"}}},
      {"a label, from a jump to it",
       {{"scenario/a.ks", "*start\n"}, {"scenario/b.ks", "[jump storage=a.ks target=\"*st‸art\"]\n"}},
       "opening",
       {{"scenario/a.ks", "*opening\n"}, {"scenario/b.ks", "[jump storage=a.ks target=\"*opening\"]\n"}}},
      {"a macro, from a call",
       {{"scenario/m.ks", "[macro name=\"chara_in\"]\n[endmacro]\n"},
        {"scenario/a.ks", "[chara‸_in face=a]\n@chara_in\n[chara_inside]\n"}},
       "enter",
       {{"scenario/m.ks", "[macro name=\"enter\"]\n[endmacro]\n"},
        {"scenario/a.ks", "[enter face=a]\n@enter\n[chara_inside]\n"}}},
  };
  for (const RenameCase& c : cases) {
    const Annotated project(c.files);
    const RenameResult result = RenameAt(project.model(), project.path(), project.cursor(), c.newName);
    // An empty error means the rename succeeded.
    EXPECT_EQ(result.error, "") << c.name;
    EXPECT_EQ(Renamed(project.model(), result), c.renamed) << c.name;
  }
}

// Each refusal must carry its exact message and no edits.
TEST(Rename, WhatCannotBeRenamedOrUsedAsAName) {
  const struct {
    const char* name;
    std::string text;
    std::string newName;
    std::string error;
  } cases[] = {
      {"plain text", "こんに‸ちは[p]\n", "x", "ここには名前を変えられる変数・ラベル・マクロがありません"},
      {"another scope", "[eval exp=\"f.‸a = 1\"]\n", "sf.a", "変数の種類（f. sf. tf.）は名前の変更では変えられません"},
      {"not a name", "[eval exp=\"f.‸a = 1\"]\n", "a b",
       "変数名には英数字・_・$・日本語だけが使えます（数字で始めることはできません）"},
      {"a label with a bar", "*a‸\n", "b|c", "ラベル名には空白や | [ ] \" ' ` = * を使えません"},
      {"an engine tag's name", "[macro name=\"m‸y\"][endmacro]\n", "jump",
       "[jump] はエンジンのタグです。同じ名前のマクロは呼ばれません"},
  };
  for (const auto& c : cases) {
    const Annotated project(Files{{"scenario/a.ks", c.text}});
    const RenameResult result = RenameAt(project.model(), project.path(), project.cursor(), c.newName);
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_TRUE(result.edits.empty()) << c.name;
  }
  // The placeholder and the range leave out the label's '*', so the range is 1:1-6.
  const Annotated label(Files{{"scenario/a.ks", "*sta‸rt\n"}});
  const auto target = RenameTargetAt(label.model(), label.path(), label.cursor());
  ASSERT_TRUE(target.has_value());
  EXPECT_EQ(target->kind, RenameTarget::Kind::Label);
  EXPECT_EQ(target->placeholder, "start");
  EXPECT_EQ(Shown({target->range}), std::vector<std::string>{"scenario/a.ks:1:1-6"});
}

// Indexes the array by the enum's underlying value, so the names must stay in the order of
// TokenType's values, one per value.
std::string TypeName(TokenType type) {
  static const char* const names[] = {"tag",   "macro",    "attribute", "value",
                                      "label", "variable", "parameter", "comment"};
  return names[static_cast<int>(type)];
}

// Each token is shown as "line type text" plus its modifiers, with the text cut from its line. The
// list is compared in order. A declared label drops its '*' and the part after '|'. The cond value
// is split into a variable and " > 1" with its leading space. "&tf.name" is split into "&" and a
// variable. The macro call carries no +engine.
TEST(SemanticTokens, EachPartOfAScenarioByWhatItMeans) {
  const Annotated project(Files{
      {"scenario/m.ks", "[macro name=\"greet\"][chara_show name=%who][endmacro]\n"},
      {"scenario/a.ks",
       "; a comment\n"
       "*start|はじめ\n"
       "[bg storage=\"room.jpg\" cond=\"f.day > 1\"]\n"
       "@greet who=&tf.name\n"
       "[jump target=*start]/* gone */\n"
       "[iscript]\n"
       "f.day = 1\n"
       "[endscript]\n"},
  });
  // The view points into the model's text, so it is usable only while the project lives.
  const std::string_view text = TextOf(project.model(), "scenario/a.ks");
  std::vector<std::string> shown;
  for (const SemanticToken& token : SemanticTokensOf(project.model(), "scenario/a.ks")) {
    const std::string_view line = EngineLineOfText(text, token.line);
    std::string item = std::to_string(token.line) + " " + TypeName(token.type) + " " +
                       std::string(line.substr(token.byteStart, token.byteEnd - token.byteStart));
    if (token.modifiers & token_modifiers::kDeclaration) item += " +declaration";
    if (token.modifiers & token_modifiers::kModification) item += " +modification";
    if (token.modifiers & token_modifiers::kEngine) item += " +engine";
    shown.push_back(item);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "1 comment ; a comment",
                       "2 label start +declaration",
                       "3 tag bg +engine",
                       "3 attribute storage",
                       "3 value room.jpg",
                       "3 attribute cond",
                       "3 variable f.day",
                       "3 value  > 1",
                       "4 macro greet",
                       "4 attribute who",
                       "4 value &",
                       "4 variable tf.name",
                       "5 tag jump +engine",
                       "5 attribute target",
                       "5 label *start",
                       "5 comment /* gone */",
                       "6 tag iscript +engine",
                       "7 variable f.day +modification",
                       "8 tag endscript +engine",
                   }));
  const auto macro = SemanticTokensOf(project.model(), "scenario/m.ks");
  const auto parameter =
      std::find_if(macro.begin(), macro.end(), [](const SemanticToken& t) { return t.type == TokenType::Parameter; });
  ASSERT_NE(parameter, macro.end());
  // The parameter token includes the '%' of "%who", which makes it 4 bytes.
  EXPECT_EQ(parameter->byteEnd - parameter->byteStart, 4u);  // "%who"
}

}  // namespace
}  // namespace orvane::engine::features
