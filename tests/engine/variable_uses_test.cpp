// The uses of game variables and macro parameters that scripts and scenario lines hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script_variables.h"
#include "engine/variable_uses.h"

namespace orvane::engine {
namespace {

// "f.a w", "f.b r", "f.c rd" (read with a default), "f.d rt" (as a truth value), "f.e rw",
// "f [k] w" (a computed key).
std::string Describe(VariableScope scope, std::string_view name, bool read, bool write, bool defaulted,
                     bool tested = false) {
  // The flag letters always come in the order r, w, d, t, so "rwd" and "rdt" are the only
  // spellings a case can expect. With no flag set the text still ends in the space, which is why
  // "tf = {}" expects "tf [k] " with a trailing space.
  std::string text(ScopeWord(scope));
  text += name.empty() ? " [k]" : "." + std::string(name);
  text += " ";
  if (read) text += "r";
  if (write) text += "w";
  if (defaulted) text += "d";
  if (tested) text += "t";
  return text;
}

// A fresh reader per call means no open comment or template carries over from an earlier case.
// With bareScopes false, as the script-file test shows, a scope name on its own no longer counts,
// while names read through it still do.
std::vector<std::string> ScriptUses(std::string_view text, bool bareScopes = true) {
  ScriptVariableReader reader(bareScopes);
  std::vector<ScriptUse> uses;
  reader.read(text, uses);
  std::vector<std::string> out;
  // The whole vector is compared, so the order the reader reports uses in is part of every
  // expectation. In "tf.a=1;sf.b=tf.a" that order is tf.a, sf.b, tf.a, following the text.
  for (const ScriptUse& use : uses) {
    out.push_back(Describe(use.scope, use.name, use.read, use.write, use.defaulted, use.tested));
  }
  return out;
}

// Both the script table and the scenario table use this type: name labels a failing case, and uses
// is the expected list in order.
struct ScriptCase {
  const char* name;
  const char* text;
  std::vector<std::string> uses;
};

TEST(ScriptVariables, ReadsWritesAndDefaultsAsTheScriptUsesThem) {
  // A member or element write such as "f.a.b = 1" only reads f.a, since the variable itself is not
  // replaced. typeof, "=== undefined", "in" and hasOwnProperty test whether a value is there, so
  // they count as reads with a default. Conditions add t, and "!f.b ||" gives both d and t.
  const std::vector<ScriptCase> cases = {
      {"assignment", "f.a = 1", {"f.a w"}},
      {"comparison", "f.a == 1", {"f.a r"}},
      {"compound", "f.a += 2", {"f.a rw"}},
      {"increment after", "f.a++", {"f.a rw"}},
      {"decrement before", "--tf.a", {"tf.a rw"}},
      {"delete", "delete sf.a", {"sf.a w"}},
      {"default by or", "f.a || 0", {"f.a rd"}},
      {"default by nullish", "f.a ?? 0", {"f.a rd"}},
      {"typeof", "typeof f.a == 'undefined'", {"f.a rd"}},
      {"compared with undefined", "f.a === undefined", {"f.a rd"}},
      {"default assignment", "f.a ||= 1", {"f.a rwd"}},
      {"member of a variable", "f.a.b = 1", {"f.a r"}},
      {"element of a variable", "f.a[0] = 1", {"f.a r"}},
      {"called", "f.a.push(1)", {"f.a r"}},
      {"quoted key", "f['a'] = 1", {"f.a w"}},
      {"computed key", "f[k] = 1", {"f [k] w"}},
      {"computed key read", "x = tf[f.k]", {"tf [k] r", "f.k r"}},
      {"several", "tf.a=1;sf.b=tf.a", {"tf.a w", "sf.b w", "tf.a r"}},
      {"macro parameter", "mp.face", {"mp.face r"}},
      {"Japanese name", "f.好感度 = 1", {"f.好感度 w"}},
      {"string", "x = 'f.a' + \"f.b\"", {}},
      {"line comment", "x = 1 // f.a", {}},
      {"block comment", "/* f.a */ f.b", {"f.b r"}},
      {"template", "`f.a ${f.b} f.c`", {"f.b r"}},
      {"other object", "obj.f.a = 1; self.tf = 2", {}},
      {"longer name", "ff.a = 1; f_x.b = 2", {}},
      {"engine objects", "TYRANO.kag.stat.f.a = 1; TYRANO.kag.variable.sf.b++", {"f.a w", "sf.b rw"}},
      {"engine object read with default", "typeof TYRANO.kag.stat.f.a", {"f.a rd"}},
      {"tested with in", "if ('a' in mp && mp.a == 1)", {"mp.a rd", "mp.a r"}},
      {"truth values",
       "if (mp.a) x = !f.b || tf.c && sf.d ? 1 : 2; while ( f.e ) {}",
       {"mp.a rt", "f.b rdt", "tf.c rt", "sf.d rt", "f.e rt"}},
      {"object read whole", "for (k in mp) {}", {"mp [k] r"}},
      {"object replaced", "tf = {}", {"tf [k] "}},
      {"tested with hasOwnProperty", "tf.hasOwnProperty('a')", {"tf.a rd"}},
      {"punctuation ends a name", "sf.system、tf.b", {"sf.system r", "tf.b r"}},
  };
  // All cases run in one loop, so each failure is labelled with its case name.
  for (const ScriptCase& c : cases) EXPECT_EQ(ScriptUses(c.text), c.uses) << c.name;
}

TEST(ScriptVariables, ScriptFilesCountOnlyNamesAndTheEngineObjects) {
  // A script file's own `f` (a parameter, a local) is not the game's: only names through it count.
  EXPECT_EQ(ScriptUses("function g(f) { return f; }", false), std::vector<std::string>{});
  // A computed key through the engine object still counts as a write of the whole scope, shown as
  // "f [k] w".
  EXPECT_EQ(ScriptUses("f.a = 1; TYRANO.kag.stat.f[k] = 2", false), (std::vector<std::string>{"f.a w", "f [k] w"}));
}

TEST(ScriptVariables, CommentsAndTemplatesGoOnIntoTheNextLine) {
  ScriptVariableReader reader;
  std::vector<ScriptUse> uses;
  reader.read("/* f.a", uses);
  reader.read("f.b */ f.c = `", uses);
  reader.read("f.d ${tf.e}`; f.g", uses);
  std::vector<std::string> names;
  // Only scope and name are compared here, so the flags don't matter to this test.
  for (const ScriptUse& use : uses) names.push_back(std::string(ScopeWord(use.scope)) + "." + std::string(use.name));
  EXPECT_EQ(names, (std::vector<std::string>{"f.c", "tf.e", "f.g"}));
}

// The uses of a scenario text, "f.a w" with " cond", " handed", " opt", " in <macro>" after it.
std::vector<std::string> LineUses(std::string_view text) {
  // Read and write are cleared for a handed use, which is why "f.a  handed opt" has two spaces. A
  // macro index below zero means the use is outside every macro; otherwise it indexes
  // facts.macros, whose names come out lowercased ("Show" gives "show").
  const FileVariableFacts facts = ScenarioTextVariables("scenario/a.ks", text);
  std::vector<std::string> out;
  for (const VariableUse& use : facts.uses) {
    std::string item = Describe(use.scope, use.name, use.read && !use.handed, use.write && !use.handed, use.defaulted);
    if (use.condition) item += " cond";
    if (use.handed) item += " handed";
    if (use.optional) item += " opt";
    if (use.macro >= 0) item += " in " + facts.macros[static_cast<std::size_t>(use.macro)].name;
    out.push_back(item);
  }
  return out;
}

TEST(VariableFileReader, EveryWriteAndReadFormOfAScenario) {
  const std::vector<ScriptCase> cases = {
      {"eval", "[eval exp=\"f.a = f.b + 1\"]", {"f.a w", "f.b r"}},
      {"eval on an @ line", "@eval exp=\"f.a=1\"", {"f.a w"}},
      {"iscript body", "[iscript]\nf.a = sf.b\n[endscript]", {"f.a w", "sf.b r"}},
      {"iscript by @", "@iscript\ntf.a++\n@endscript", {"tf.a rw"}},
      {"clearvar", "[clearvar exp=f.a]", {"f.a w"}},
      {"edit", "[edit name=f.name][commit]", {"f.name w"}},
      {"dialog", "[dialog type=input name=\"tf.answer\"]", {"tf.answer w"}},
      {"cond", "[jump target=*x cond=\"f.ok\"]", {"f.ok r cond"}},
      {"if and elsif", "[if exp=\"f.a==1\"]\n[elsif exp='f.b']", {"f.a r cond", "f.b r cond"}},
      {"emb", "[emb exp=\"f.name\"]", {"f.name r"}},
      {"entity value", "[bg storage=&f.bg]", {"f.bg r"}},
      {"button expressions", "[button exp=\"f.a=1\" preexp=\"f.b\"]", {"f.a w", "f.b r"}},
      {"plain text value", "[ptext text=\"f.a\" layer=0]", {}},
      {"comment line", "; [eval exp=f.a=1]", {}},
      {"block comment", "/*\n[eval exp=f.a=1]\n*/", {}},
      {"value handed to a macro", "[my_macro v=\"f.a\"]", {"f.a  handed opt"}},
      {"macro parameters",
       "[macro name=Show]\n[chara_show name=%name time=%time|500]\n[endmacro]\n%name",
       {"mp.name r in show", "mp.time rd opt in show"}},
      {"macro parameter in a script",
       "[macro name=m]\n[iscript]\nf.a = mp.x || 1\n[endscript]\n[endmacro]",
       {"f.a w in m", "mp.x rd in m"}},
      {"comment line in a script body", "[iscript]\n; f.a = 1\n  // f.b = 1\n[endscript]", {}},
  };
  // In the macro-parameter case the "%name" after [endmacro] yields nothing: only the uses inside
  // the body are tied to the macro.
  for (const ScriptCase& c : cases) EXPECT_EQ(LineUses(c.text), c.uses) << c.name;
}

TEST(VariableFileReader, PlacesUsesOnTheAuthorsLine) {
  const FileVariableFacts facts =
      ScenarioTextVariables("scenario/a.ks", "\xEF\xBB\xBFx\r\n  @eval exp=\"f.aa = 好+f.b\"\r\n");
  ASSERT_EQ(facts.uses.size(), 2u);
  const VariableUse& read = facts.uses[1];
  EXPECT_EQ(read.line, 2);
  // "  @eval exp=\"f.aa = 好+f.b\"": f.b starts after "好+" (3 bytes, one UTF-16 unit).
  EXPECT_EQ(read.span.byteStart, 24u);
  EXPECT_EQ(read.span.byteEnd, 27u);
  EXPECT_EQ(read.span.utf16Start, 22u);
  // The span covers "f.b", while nameStart and nameEnd cover only "b".
  EXPECT_EQ(read.nameStart, 26u);
  EXPECT_EQ(read.nameEnd, 27u);
}

TEST(VariableFileReader, MacroCallsKeepTheirAttributes) {
  const FileVariableFacts facts =
      ScenarioTextVariables("scenario/a.ks", "[p][Chara_In face=a cond=\"f.x\" *]\n[bg storage=x]");
  // Neither [p] nor [bg storage=x] produces a call: Chara_In is the only one.
  ASSERT_EQ(facts.calls.size(), 1u);
  const MacroCallFacts& call = facts.calls[0];
  // The call name is stored lowercased, while nameSpan still points at "Chara_In" in the text
  // (bytes 4–12, after "[p][").
  EXPECT_EQ(call.name, "chara_in");
  // cond and the bare "*" are not kept as attributes; the "*" shows up as passesAll instead.
  // "face" starts at byte 13, after "[p][Chara_In ".
  ASSERT_EQ(call.attributes.size(), 1u);
  EXPECT_EQ(call.attributes[0].name, "face");
  EXPECT_EQ(call.attributes[0].span.byteStart, 13u);
  EXPECT_TRUE(call.passesAll);
  EXPECT_EQ(call.nameSpan.byteStart, 4u);
  EXPECT_EQ(call.nameSpan.byteEnd, 12u);
}

}  // namespace
}  // namespace orvane::engine
