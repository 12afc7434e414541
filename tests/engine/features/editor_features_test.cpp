// The editor features over small annotated projects: "‸" in a file's text is the cursor, and
// every «…» is where the answer must point (the markers are taken out before the files are
// written). A table of cases per feature.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "annotated_project.h"
#include "engine/features/editor_features.h"
#include "engine/tag_catalogue.h"
#include "engine/text_predicates.h"
#include "scan_fixture.h"

namespace orvane::engine::features {
namespace {

// Formats a range as "path:line:byteStart-byteEnd", so ranges can be compared as strings and a
// failure prints them readably. For example, {"scenario/first.ks", 1, 1, 7} becomes
// "scenario/first.ks:1:1-7".
std::string Shown(const TextRange& r) {
  return r.relativePath + ":" + std::to_string(r.line) + ":" + std::to_string(r.byteStart) + "-" +
         std::to_string(r.byteEnd);
}

// Takes the vector by value and sorts the formatted strings, so two lists compare equal whatever
// order the features return their ranges in.
std::vector<std::string> Shown(std::vector<TextRange> ranges) {
  std::vector<std::string> out;
  for (const TextRange& r : ranges) out.push_back(Shown(r));
  std::sort(out.begin(), out.end());
  return out;
}

// Keeps the order the items came in, which matters where the labels are compared whole with
// EXPECT_EQ.
std::vector<std::string> Labels(const std::vector<CompletionItem>& items) {
  std::vector<std::string> labels;
  for (const CompletionItem& item : items) labels.push_back(item.label);
  return labels;
}

// Returns the first item with the label, or nullptr if none has it. The pointer points into the
// caller's vector, so it is only usable while that vector lives.
const CompletionItem* Item(const std::vector<CompletionItem>& items, std::string_view label) {
  for (const CompletionItem& item : items) {
    if (item.label == label) return &item;
  }
  return nullptr;
}

const std::string kSystem = "scenario/system.ks";
const std::string kFirst = "scenario/first.ks";

TEST(EditorFeatures, DefinitionPointsAtWhatTheCursorNames) {
  const struct {
    Files files;
    std::optional<TextRange> wholeFile;  // for targets that are files without text to mark
  } cases[] = {
      {{{kFirst, "*«middle»\n[jump target=\"*mi‸ddle\"]\n"}}},
      {{{kFirst, "[jump storage=\"second.ks\" target=\"*en‸d\"]\n"}, {"scenario/second.ks", "[s]\n*«end»\n"}}},
      {{{kFirst, "[gr‸eet]\n"}, {kSystem, "[macro name=\"«greet»\"]\n[endmacro]\n"}}},
      {{{kFirst, "[jump storage=\"sec‸ond.ks\"]\n"}, {"scenario/second.ks", "«»[s]\n"}}},
      {{{kFirst, "[bg storage=\"ro‸om.jpg\"]\n"}, {"bgimage/room.jpg", "x"}}, TextRange{"bgimage/room.jpg", 1, 0, 0}},
      {{{kFirst, "[plugin name=\"fo‸o\"]\n"}, {"others/plugin/foo/init.ks", "«»[return]\n"}}},
      {{{kFirst, "[bg storage=\"nothing‸.jpg\"]\n"}}},
      {{{kFirst, "[jump target=\"*nowh‸ere\"]\n"}}},
      {{{kFirst, "text ‸only\n"}}},
  };
  for (const auto& c : cases) {
    const Annotated project(c.files);
    const auto found = DefinitionAt(project.model(), project.path(), project.cursor());
    // The image has no place to mark, so its whole-file answer is given as a range. An empty mark
    // such as "«»[s]" instead stands for the start of a file, 1:0-0.
    std::optional<TextRange> expected = c.wholeFile;
    if (!project.marked().empty()) expected = project.marked().front();
    // The message shows the text of the file whose path sorts first in the map, which is not
    // always the one holding the cursor.
    EXPECT_EQ(found ? Shown(*found) : "none", expected ? Shown(*expected) : "none") << c.files.begin()->second;
  }
}

// The fourth argument is false here, and the expected ranges are only the jumps and calls
// themselves. A jump or call is marked as its whole tag, while a macro call is marked as its name
// only.
TEST(EditorFeatures, ReferencesListEveryJumpOrCall) {
  const Files cases[] = {
      // A label from its own line: the jumps of every file that lead to it.
      {{kFirst, "*st‸art\n«[jump target=*start]»\n«[call storage=first.ks target=*start]»\n"},
       {"scenario/second.ks", "«[link storage=\"first.ks\" target=\"*start\"]»\n[jump target=*start]\n*start\n"}},
      // The same from a jump's target.
      {{kFirst, "*end\n«[jump target=\"*e‸nd\"]»\n"}},
      // A macro: its calls in every file.
      {{kFirst, "[«greet»]\n[gr‸eet]\n"}, {kSystem, "[macro name=greet]\n[endmacro]\n[«greet»]\n"}},
  };
  for (const Files& files : cases) {
    Annotated project(files);
    std::vector<TextRange> expected = project.marked();
    // The cursor's own tag is one of the calls, though not marked to keep the cursor readable.
    if (files.begin()->second.find("[gr‸eet]") != std::string::npos) {
      expected.push_back({kFirst, 2, 1, 6});
    }
    // Both sides go through the sorting Shown, so only the set of ranges matters, not the order.
    EXPECT_EQ(Shown(ReferencesAt(project.model(), project.path(), project.cursor(), false)), Shown(expected))
        << files.begin()->second;
  }
}

// The symbols are checked by index, so they must come in the order they appear in the text. The
// label's name keeps its '*', while its selection covers only "start" (1:1-6).
TEST(EditorFeatures, SymbolsAreTheLabelsAndMacros) {
  const Annotated project(Files{{kFirst, "*«start»\n[macro name=\"«greet»\"]\n[endmacro]\n"}});
  const std::vector<Symbol> symbols = SymbolsOf(project.model(), kFirst);
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0].name, "*start");
  EXPECT_EQ(symbols[1].name, "greet");
  EXPECT_EQ(Shown(symbols[0].selection), Shown(project.marked()[0]));
  EXPECT_EQ(Shown(symbols[1].selection), Shown(project.marked()[1]));
}

// Each case checks that fragments appear somewhere in the markdown, not the whole text. The
// hovered range must equal the first mark. For a label on its own line the mark leaves out the
// '*', and for a jump target it includes it. A misspelt attribute ("storag") is still hovered.
TEST(EditorFeatures, HoverDescribesTagsAttributesLabelsMacrosAndPlugins) {
  const struct {
    Files files;
    std::vector<std::string> says;
  } cases[] = {
      {{{kFirst, "[«b‸g» storage=\"a.jpg\"]\n"}},
       {"**[bg]** 組み込みタグ（レイヤ・画像）", "背景画像を切り替えます。", "`storage`（必須）", "`time`",
        std::string(CatalogueEngineVersion())}},
      {{{kFirst, "[bg «sto‸rage»=\"a.jpg\"]\n"}}, {"**storage**（[bg] の属性）", "ファイル (bgimage)", "必須"}},
      {{{kFirst, "[bg storage=\"a.jpg\" «ti‸me»=500]\n"}}, {"数値", "既定値: `3000`"}},
      {{{kFirst, "[bg «stor‸ag»=\"a.jpg\"]\n"}}, {"[bg] はこの属性を受け取りません"}},
      {{{kFirst, "*«st‸art»\n[jump target=*start]\n"},
        {"scenario/second.ks", "[call storage=first.ks target=*start]\n"}},
       {"`*start` ラベル（scenario/first.ks 行 1 で定義）", "ここへ移動するタグ: 2 件", "scenario/first.ks 行 2 [jump]",
        "scenario/second.ks 行 1 [call]"}},
      {{{kFirst, "[jump target=\"«*st‸art»\"]\n*start\n"}}, {"行 2 で定義", "ここへ移動するタグ: 1 件"}},
      {{{kFirst, "[jump target=\"«*nowh‸ere»\"]\n"}}, {"scenario/first.ks に見つかりません"}},
      {{{kFirst, "[plugin name=\"«fo‸o»\"]\n"}, {"others/plugin/foo/init.ks", "[return]\n"}},
       {"プラグイン foo", "`others/plugin/foo/`（あります）", "`others/plugin/foo/init.ks`（ファイルがあります）"}},
      {{{kFirst, "[plugin name=\"«ba‸r»\"]\n"}},
       {"`others/plugin/bar/`（見つかりません）", "ファイルが見つかりません"}},
      {{{kFirst, "[«gre‸et»]\n"}, {kSystem, "[macro name=\"greet\"]\n[endmacro]\n"}},
       {"マクロ（scenario/system.ks 行 1 で定義）"}},
      {{{kFirst, "[macro name=\"«gre‸et»\"]\n[endmacro]\n[greet]\n[greet]\n"}}, {"呼び出し: 2 件"}},
      {{{kFirst, "[bg storage=\"«ro‸om.jpg»\"]\n"}}, {"参照先: `bgimage/room.jpg`", "ファイルが見つかりません"}},
  };
  for (const auto& c : cases) {
    const Annotated project(c.files);
    const auto hover = HoverAt(project.model(), project.path(), project.cursor());
    // ASSERT returns from the whole test, so a missing hover stops the cases after it from
    // running.
    ASSERT_TRUE(hover) << c.files.begin()->second;
    for (const std::string& part : c.says) {
      EXPECT_NE(hover->markdown.find(part), std::string::npos) << part << "\n--- in ---\n" << hover->markdown;
    }
    EXPECT_EQ(Shown(hover->range), Shown(project.marked().front())) << c.files.begin()->second;
  }
  // Text outside any tag gives no hover at all.
  const Annotated plain(Files{{kFirst, "just ‸text\n"}});
  EXPECT_FALSE(HoverAt(plain.model(), plain.path(), plain.cursor()));
}

// The expected list is built from the catalogue in its own order, and EXPECT_EQ checks the
// completions in that same order. The size and "cond" checks keep the test from passing on an
// empty or trimmed attribute list.
TEST(EditorFeatures, CompletionAfterATagNameOffersEveryAttributeTheTagTakes) {
  const Annotated project(Files{{kFirst, "[bg ‸\n"}});
  const std::vector<CompletionItem> items = CompletionsAt(project.model(), project.path(), project.cursor());
  std::vector<std::string> expected;
  for (const TagAttribute* attribute : AttributesTakenBy(*FindTagInfo("bg"))) expected.emplace_back(attribute->name);
  EXPECT_EQ(Labels(items), expected);
  EXPECT_GT(expected.size(), 5u);
  EXPECT_NE(std::find(expected.begin(), expected.end(), "cond"), expected.end());
  ASSERT_TRUE(Item(items, "storage"));
  EXPECT_EQ(Item(items, "storage")->detail, "ファイル (bgimage)・必須");
  EXPECT_EQ(Item(items, "time")->detail, "数値・既定値 3000");
  // "[bg " is 4 bytes, so the replacement starts right at the cursor.
  EXPECT_EQ(Item(items, "storage")->replaceFrom, 4u);
}

// has must all appear and lacks must all be absent. With exactly set, the labels must also form
// the same set as has, ignoring order and duplicates.
TEST(EditorFeatures, CompletionOffersWhatFitsWhereTheCursorIs) {
  const struct {
    Files files;
    std::vector<std::string> has;
    std::vector<std::string> lacks;
    bool exactly = false;
  } cases[] = {
      // Attributes already written are not offered again; the one being typed is.
      {{{kFirst, "[bg storage=\"a.jpg\" ‸]\n"}}, {"time", "method"}, {"storage"}},
      {{{kFirst, "[bg ‸storage=\"a.jpg\"]\n"}}, {"storage"}, {}},
      // A tag that hands its attributes on takes the other tag's too.
      {{{kFirst, "[playse ‸\n"}}, {"storage", "loop", "seek"}, {}},
      {{{kFirst, "@bg ‸\n"}}, {"storage"}, {}},
      // Values: an enum's choices, true and false, files of the folder the engine reads, labels.
      {{{kFirst, "[playbgm target=\"‸\"]\n"}}, {"bgm", "se"}, {}, true},
      {{{kFirst, "[bg wait=‸]\n"}}, {"true", "false"}, {}, true},
      {{{kFirst, "[bg storage=\"‸\"]\n"}, {"bgimage/room.jpg", "x"}, {"bgimage/sub/a.jpg", "x"}},
       {"room.jpg", "sub/"},
       {},
       true},
      {{{kFirst, "[bg storage=\"sub/‸\"]\n"}, {"bgimage/sub/a.jpg", "x"}}, {"a.jpg"}, {}, true},
      {{{kFirst, "*start\n[jump target=\"‸\"]\n*end\n"}}, {"*start", "*end"}, {}, true},
      {{{kFirst, "[jump storage=\"second.ks\" target=\"*‸\"]\n"}, {"scenario/second.ks", "*other\n"}},
       {"*other"},
       {},
       true},
      // Tag names: the engine's, macros and plugin tags.
      {{{kFirst, "[‸\n"}, {kSystem, "[macro name=greet]\n[endmacro]\n"}}, {"bg", "jump", "greet"}, {}},
      // Outside a tag, or in a tag nobody describes: nothing.
      {{{kFirst, "text ‸\n"}}, {}, {}, true},
      {{{kFirst, "[nosuchtag ‸\n"}}, {}, {}, true},
  };
  // The first file's annotated text is used only as a failure message.
  for (const auto& c : cases) {
    const Annotated project(c.files);
    const std::vector<std::string> labels = Labels(CompletionsAt(project.model(), project.path(), project.cursor()));
    const std::string where = c.files.begin()->second;
    for (const std::string& label : c.has) {
      EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label << " in " << where;
    }
    for (const std::string& label : c.lacks) {
      EXPECT_EQ(std::find(labels.begin(), labels.end(), label), labels.end()) << label << " in " << where;
    }
    if (c.exactly) {
      EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()), std::set<std::string>(c.has.begin(), c.has.end()))
          << where;
    }
  }
}

// An empty active means no signature is expected. Otherwise the parameter's start and end are byte
// offsets into the label, and slicing the label with them must give the active attribute's name.
// For example, in "[bg storage ..." the slice at 4-11 is "storage".
TEST(EditorFeatures, SignatureListsTheAttributesAndMarksTheOneBeingTyped) {
  const struct {
    std::string text;
    std::string active;  // empty: no signature
  } cases[] = {
      {"[bg ‸", "storage"},                          // the required one comes first
      {"[bg storage=\"a.jpg\" ti‸", "time"},         // being typed
      {"[bg storage=\"a.jpg\" time=5‸00]", "time"},  // its value being typed
      {"[bg storage=\"a.jpg\" ‸]", "method"},        // the first one still to write
      {"[nosuchtag ‸", ""},
      {"text ‸", ""},
  };
  for (const auto& c : cases) {
    const Annotated project(Files{{kFirst, c.text + "\n"}});
    const auto signature = SignatureAt(project.model(), project.path(), project.cursor());
    if (c.active.empty()) {
      EXPECT_FALSE(signature) << c.text;
      continue;
    }
    ASSERT_TRUE(signature) << c.text;
    EXPECT_TRUE(signature->label.starts_with("[bg storage method wait time")) << signature->label;
    EXPECT_TRUE(signature->label.ends_with(" cond]")) << signature->label;
    EXPECT_EQ(signature->parameters.size(), AttributesTakenBy(*FindTagInfo("bg")).size());
    // This is checked before indexing so that a bad activeParameter fails the test instead of
    // reading past the vector.
    ASSERT_LT(signature->activeParameter, static_cast<int>(signature->parameters.size()));
    const SignatureParameter& active = signature->parameters[signature->activeParameter];
    EXPECT_EQ(signature->label.substr(active.start, active.end - active.start), c.active) << c.text;
  }
}

// Each case expects exactly one action for its rule. Its edit must cover the mark: "[bg «storag»"
// marks 1:4-10, and only those bytes are replaced.
TEST(EditorFeatures, QuickFixesReplaceWithTheCandidate) {
  const std::string nfd = "\xE3\x81\x8B\xE3\x82\x99";  // か + combining voiced mark
  const std::string nfc = "\xE3\x81\x8C";              // が
  const struct {
    Files files;
    std::string rule;
    std::string title;
    std::string replacement;
  } cases[] = {
      {{{kFirst, "[bg «storag»=\"room.jpg\"]\n"}, {"bgimage/room.jpg", "x"}},
       "unknown-attribute",
       "属性名「storag」を「storage」に直す",
       "storage"},
      {{{kFirst, "[«jmp» target=*a]\n*a\n"}}, "unknown-tag", "[jump] に置き換える", "jump"},
      {{{kFirst, "[bg storage=\"«room.jpg»\"]\n"}, {"bgimage/Room.jpg", "x"}},
       "missing-image",
       "「Room.jpg」に置き換える",
       "Room.jpg"},
      // Names that differ only in normalisation look the same: the title says why.
      {{{kFirst, "[bg storage=\"«" + nfd + ".jpg»\"]\n"}, {"bgimage/" + nfc + ".jpg", "x"}},
       "missing-image",
       "「" + nfc + ".jpg」に置き換える（Unicode正規化違い (NFD→NFC)）",
       nfc + ".jpg"},
  };
  for (const auto& c : cases) {
    const Annotated project(c.files);
    std::vector<CodeAction> fixes;
    // Several findings can sit on the same spot, so actions are kept only for the rule under test.
    for (CodeAction& action : CodeActionsOn(project.model(), kFirst, 1, 9)) {
      if (action.finding->rule == c.rule) fixes.push_back(std::move(action));
    }
    ASSERT_EQ(fixes.size(), 1u) << c.title;
    EXPECT_EQ(fixes[0].title, c.title);
    EXPECT_EQ(fixes[0].replacement, c.replacement);
    EXPECT_EQ(Shown(fixes[0].edit), Shown(project.marked().front())) << c.title;
    EXPECT_TRUE(fixes[0].preferred);
    // A second query with 2 as its first argument must give no actions, except in the unknown-tag
    // case, which the test exempts.
    EXPECT_TRUE(CodeActionsOn(project.model(), kFirst, 2, 9).empty() || c.rule == "unknown-tag") << c.title;
  }
}

// Accepts one insertion, deletion or substitution. "jupm" needs two substitutions, so it is
// rejected, and "j" is three letters short.
TEST(EditorFeatures, OneEditApartNamesAreCandidates) {
  EXPECT_TRUE(OneEditApart("jmp", "jump"));
  EXPECT_TRUE(OneEditApart("jumq", "jump"));
  EXPECT_TRUE(OneEditApart("jumpp", "jump"));
  EXPECT_FALSE(OneEditApart("jupm", "jump"));
  EXPECT_FALSE(OneEditApart("j", "jump"));
}

// Whatever the text and wherever the cursor, every feature answers without failing.
TEST(EditorFeatures, AnyPlaceInBrokenTextIsAnswered) {
  // The text holds unclosed quotes, empty names, stray bytes and a CRLF line, so that the features
  // run over malformed input.
  const std::string text =
      "[bg storage=\"unclosed\n@\n[\n[ ]\n[bg =\"x\" =]\n*\n[jump target=\"*\" storage=\"\"]\n"
      "[plugin name=]\n\xFF\xFE[\xE3\x81]\n[macro name=\"\"]\r\n[bg storage='a' wait=`\n";
  const Annotated project(Files{{kFirst, text}});
  const ProjectModel& model = project.model();
  // The loop runs past the text on both ends: lines -1 and 0, lines after the last one, and bytes
  // beyond each line's end. Passing means only that no call fails, since every result is thrown
  // away.
  for (int line = -1; line <= 14; ++line) {
    for (std::size_t byte = 0; byte < 40; ++byte) {
      const TextPoint at{line, byte};
      (void)DefinitionAt(model, kFirst, at);
      (void)ReferencesAt(model, kFirst, at, true);
      (void)HoverAt(model, kFirst, at);
      (void)CompletionsAt(model, kFirst, at);
      (void)SignatureAt(model, kFirst, at);
    }
  }
  (void)CodeActionsOn(model, kFirst, -5, 100);
  // A path that is not in the project gives no hover and no completions.
  EXPECT_FALSE(HoverAt(model, "scenario/none.ks", {1, 0}));
  EXPECT_TRUE(CompletionsAt(model, "scenario/none.ks", {1, 0}).empty());
}

}  // namespace
}  // namespace orvane::engine::features
