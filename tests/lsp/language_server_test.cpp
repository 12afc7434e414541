// The server as an editor drives it: edits in any order end where a fresh server starts, the
// protocol's line ends, a project that cannot be read for a while, messages outside the protocol.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <filesystem>
#include <fstream>
#include <random>

#include "server_session.h"

namespace orvane::lsp {
namespace {
using testing::Session;
using testing::TempFolder;
using Described = std::vector<std::string>;

// The files random edits pick from. Each one exists on disk at the start, so closing it brings
// back its disk text.
const char* const kFiles[] = {"scenario/a.ks", "scenario/b.ks", "scenario/c.ks"};

// What a random edit puts together: macros (twice in one text, too), labels, jumps and calls.
const char* const kPieces[] = {
    "[macro name=\"foo\"]\n[endmacro]\n",
    "[macro name=\"bar\"]\n[endmacro]\n",
    "[macro name=\"foo\"]\n[endmacro]\n[macro name=\"foo\"]\n[endmacro]\n",
    "*x\n",
    "*y\n",
    "[foo]\n",
    "[bar]\n",
    "[jump storage=\"a.ks\" target=\"*y\"]\n",
    "[jump storage=\"b.ks\" target=\"*x\"]\n",
    "[jump target=\"*x\"]\n",
    "[bg storage=\"room.jpg\"]\n",
};

// The fresh server reads the editor's texts from disk, so that nothing of the update step
// takes part in what it finds.
TEST(LanguageServer, AfterAnyEditsTheDiagnosticsAreAFreshServers) {
  // The start state: a.ks uses foo, which no file defines, and bar, which c.ks defines, and it
  // jumps to *x in b.ks.
  const std::map<std::string, std::string> onDisk = {
      {"scenario/a.ks", "[foo]\n[bar]\n[jump storage=\"b.ks\" target=\"*x\"]\n*y\n"},
      {"scenario/b.ks", "*x\n"},
      {"scenario/c.ks", "[macro name=\"bar\"]\n[endmacro]\n"},
  };
  TempFolder project;
  for (const auto& [file, text] : onDisk) project.write(QString::fromStdString(file), text);
  Session edited(project);
  std::map<std::string, std::string> open;  // file -> the editor's text
  // A fixed seed keeps the run repeatable. A failure names the step, the file and the text.
  std::mt19937 random(20240611);
  for (int step = 0; step < 60; ++step) {
    const std::string file = kFiles[random() % std::size(kFiles)];
    const QString uri = project.uriOf(QString::fromStdString(file));
    std::string description;
    // Only an open file can be closed, on about one draw in five.
    if (open.count(file) && random() % 5 == 0) {
      edited.close(uri);
      open.erase(file);
      description = "closed";
    } else {
      std::string text;
      // Zero to four pieces are drawn, so an empty text is possible too.
      for (unsigned pieces = random() % 5; pieces > 0; --pieces) text += kPieces[random() % std::size(kPieces)];
      // An open is sent only for a file not yet open. An open file gets its whole text replaced
      // instead.
      if (open.count(file)) {
        edited.replace(uri, text);
      } else {
        edited.open(uri, text);
      }
      open[file] = text;
      description = "now:\n" + text;
    }
    // Each step builds a second folder that holds the open texts in place of the disk ones, which
    // is what a server started now would see.
    TempFolder saved;
    for (const auto& [name, text] : onDisk)
      saved.write(QString::fromStdString(name), open.count(name) ? open[name] : text);
    Session fresh(saved);
    // All three files are compared, not only the edited one, because macros, labels and jumps
    // reach across files.
    for (const char* name : kFiles) {
      ASSERT_EQ(edited.diagnosticsOf(project.uriOf(name)), fresh.diagnosticsOf(saved.uriOf(name)))
          << name << " after step " << step << ", " << file << " " << description;
    }
  }
}

TEST(LanguageServer, LinesEndAtCrLfAndLoneCrAsTheProtocolCountsThem) {
  const struct {
    std::string text;
    Described expected;
  } cases[] = {
      {"x\r[foo]\n[bar]\n", {"1:0-1:5 unknown-tag", "2:0-2:5 unknown-tag"}},
      {"x\r\n[foo]\r\n[bar]", {"1:0-1:5 unknown-tag", "2:0-2:5 unknown-tag"}},
      {"x\r\r[foo]\n", {"2:0-2:5 unknown-tag"}},
      {"[foo]\rあ[bar]", {"0:0-0:5 unknown-tag", "1:1-1:6 unknown-tag"}},
      {"; orvane-disable-next-line\rx\n[foo]\n", {"2:0-2:5 unknown-tag"}},
  };
  for (const auto& c : cases) {
    TempFolder project;
    // The disk copy is empty, so findings can only come from the opened text.
    project.write("scenario/a.ks", "");
    Session session(project);
    session.open(project.uriOf("scenario/a.ks"), c.text);
    EXPECT_EQ(session.diagnosticsOf(project.uriOf("scenario/a.ks")), c.expected) << c.text;
  }
}

TEST(LanguageServer, LocationsCountLinesAsTheProtocolDoes) {
  TempFolder project;
  const std::string text = "x\ry\n*here\n[jump target=\"*here\"]\r[jumq]\n";
  project.write("scenario/a.ks", text);
  Session session(project);
  const QString uri = project.uriOf("scenario/a.ks");
  const auto at = [&](int line, int character) {
    return QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}},
                       {"position", QJsonObject{{"line", line}, {"character", character}}}};
  };
  // Formats a range in the same "line:char-line:char" shape as the described diagnostics.
  const auto range = [](const QJsonValue& value) {
    const QJsonObject start = value.toObject().value("start").toObject();
    const QJsonObject end = value.toObject().value("end").toObject();
    return std::to_string(start.value("line").toInt()) + ":" + std::to_string(start.value("character").toInt()) + "-" +
           std::to_string(end.value("line").toInt()) + ":" + std::to_string(end.value("character").toInt());
  };
  const QJsonObject symbols =
      session.request("textDocument/documentSymbol", QJsonObject{{"textDocument", QJsonObject{{"uri", uri}}}});
  EXPECT_EQ(range(symbols.value("result").toArray().at(0).toObject().value("selectionRange")), "2:1-2:5");
  const QJsonObject definition = session.request("textDocument/definition", at(3, 16));
  EXPECT_EQ(range(definition.value("result").toObject().value("range")), "2:1-2:5");
  QJsonObject references = at(2, 2);
  references.insert("context", QJsonObject{{"includeDeclaration", false}});
  const QJsonArray found = session.request("textDocument/references", references).value("result").toArray();
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(range(found.at(0).toObject().value("range")), "3:0-3:21");
  QJsonObject actions{{"textDocument", QJsonObject{{"uri", uri}}},
                      {"range", QJsonObject{{"start", QJsonObject{{"line", 4}, {"character", 0}}},
                                            {"end", QJsonObject{{"line", 4}, {"character", 0}}}}},
                      {"context", QJsonObject{{"diagnostics", QJsonArray{}}}}};
  const QJsonArray fixes = session.request("textDocument/codeAction", actions).value("result").toArray();
  ASSERT_FALSE(fixes.isEmpty());
  const QJsonArray diagnostics = fixes.at(0).toObject().value("diagnostics").toArray();
  EXPECT_EQ(range(diagnostics.at(0).toObject().value("range")), "4:0-4:6");
  const QJsonArray edits =
      fixes.at(0).toObject().value("edit").toObject().value("changes").toObject().value(uri).toArray();
  EXPECT_EQ(range(edits.at(0).toObject().value("range")), "4:1-4:5");
}

// A folder that cannot be read for a while (made unreadable here in a way that holds for root
// too: a file or a link to itself where the folder was).
TEST(LanguageServer, AProjectThatCannotBeReadForAWhileKeepsWhatItHadAndIsReadAgain) {
  namespace fs = std::filesystem;
  // Event types follow the protocol's file change kinds: 1 created, 2 changed, 3 deleted. With
  // replaceWithFile an empty file takes the folder's place; otherwise a relative link named after
  // the folder points at itself.
  const struct {
    const char* folder;
    bool replaceWithFile;  // else a link to itself
    int eventType;
    bool recoverByEdit;  // else by an event
  } cases[] = {
      {"sound", true, 1, false},
      {"sound", true, 3, true},
      {"scenario", false, 2, false},
      {"scenario", false, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + (c.recoverByEdit ? " recovered by an edit" : " recovered by an event"));
    TempFolder project;
    project.write("scenario/a.ks", "[foo]\n");
    project.write("scenario/b.ks", "*x\n");
    project.write("sound/a.ogg", "");
    Session session(project);
    const QString a = project.uriOf("scenario/a.ks");
    const Described before = session.diagnosticsOf(a);
    ASSERT_EQ(before, Described{"0:0-0:5 unknown-tag"});

    const fs::path folder = fs::path(project.path().toStdString()) / c.folder;
    const fs::path kept = folder.string() + ".away";
    // The real folder is moved aside, not deleted, so it can be put back with its contents.
    fs::rename(folder, kept);
    if (c.replaceWithFile) {
      project.write(c.folder, "");
    } else {
      fs::create_symlink(c.folder, folder);
    }
    const QString folderUri = project.uriOf(c.folder);
    // The event is sent twice, yet only one message is shown. The server keeps its earlier
    // diagnostics and still answers hover.
    session.watched(folderUri, c.eventType);
    session.watched(folderUri, c.eventType);
    EXPECT_EQ(session.diagnosticsOf(a), before);
    EXPECT_EQ(session.shownMessages.size(), 1u);
    const QJsonObject hover =
        session.request("textDocument/hover", QJsonObject{{"textDocument", QJsonObject{{"uri", a}}},
                                                          {"position", QJsonObject{{"line", 0}, {"character", 2}}}});
    EXPECT_TRUE(hover.value("result").isObject());

    // Changed on disk meanwhile; seen once the folder can be read again.
    const fs::path scenario = c.replaceWithFile ? folder.parent_path() / "scenario" : kept;
    // No bar macro exists in this project, so the new unknown-tag finding proves the file was read
    // again.
    std::ofstream(scenario / "b.ks", std::ios::binary | std::ios::trunc) << "[bar]\n";
    // Removes the file or link and moves the real folder back.
    fs::remove(folder);
    fs::rename(kept, folder);
    if (c.recoverByEdit) {
      session.open(a, "[foo]\n");
    } else {
      session.watched(folderUri, c.eventType);
    }
    EXPECT_EQ(session.diagnosticsOf(project.uriOf("scenario/b.ks")), Described{"0:0-0:5 unknown-tag"});
    EXPECT_EQ(session.diagnosticsOf(a), before);
    // Recovering shows no second message.
    EXPECT_EQ(session.shownMessages.size(), 1u);
  }
}

// The error codes are JSON-RPC's: -32600 for an invalid request and -32601 for an unknown method.
// A non-string method, an id that is an object, null or boolean, a missing or wrong jsonrpc
// version, or no method all get an invalid-request answer. A usable id is echoed back; otherwise
// the answer's id is null. A message carrying a result is a response to the server and gets no
// answer at all.
TEST(LanguageServer, MessagesThatAreNotJsonRpcRequestsAreInvalidRequests) {
  TempFolder project;
  project.write("scenario/a.ks", "[cm]\n");
  Session session(project);
  const struct {
    const char* json;
    QJsonValue id;  // of the answer; undefined for none
    int code;
  } cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":5})", 1, -32600},
      {R"({"jsonrpc":"2.0","method":7})", QJsonValue::Null, -32600},
      {R"({"jsonrpc":"2.0","id":{"n":1},"method":"textDocument/hover"})", QJsonValue::Null, -32600},
      {R"({"jsonrpc":"2.0","id":null,"method":"shutdown"})", QJsonValue::Null, -32600},
      {R"({"jsonrpc":"2.0","id":true,"method":"shutdown"})", QJsonValue::Null, -32600},
      {R"({"id":2,"method":"shutdown"})", 2, -32600},
      {R"({"jsonrpc":"1.0","id":"x","method":"shutdown"})", "x", -32600},
      {R"({"jsonrpc":"2.0","params":{}})", QJsonValue::Null, -32600},
      {R"({"jsonrpc":"2.0","id":3,"result":null})", QJsonValue::Undefined, 0},  // an answer to the server
      {R"({"jsonrpc":"2.0","id":4,"method":"orvane/none"})", 4, -32601},
  };
  for (const auto& c : cases) {
    // raw sends the object as it is and returns every answer the server produced.
    const std::vector<QJsonObject> answers = session.raw(QJsonDocument::fromJson(c.json).object());
    if (c.id.isUndefined()) {
      EXPECT_TRUE(answers.empty()) << c.json;
      continue;
    }
    ASSERT_EQ(answers.size(), 1u) << c.json;
    EXPECT_EQ(answers[0].value("id"), c.id) << c.json;
    EXPECT_EQ(answers[0].value("error").toObject().value("code").toInt(), c.code) << c.json;
  }
  // Still serving, and not shut down by any of the above.
  EXPECT_FALSE(session
                   .request("textDocument/documentSymbol",
                            QJsonObject{{"textDocument", QJsonObject{{"uri", project.uriOf("scenario/a.ks")}}}})
                   .contains("error"));
}

TEST(LanguageServer, PositionsOutsideTheDocumentAreInvalidParamsOrIgnored) {
  TempFolder project;
  project.write("scenario/a.ks", "[foo]\n[bar]");
  Session session(project);
  const QString uri = project.uriOf("scenario/a.ks");
  const QJsonObject document{{"uri", uri}};
  const auto position = [](const QJsonValue& line, const QJsonValue& character) {
    return QJsonObject{{"line", line}, {"character", character}};
  };
  const struct {
    const char* method;
    QJsonValue position;  // or range, for code actions
    int code;             // 0 for an answer
  } cases[] = {
      {"textDocument/hover", position(1, 2), 0},
      {"textDocument/hover", position(1, 999), 0},  // the line's end, as the protocol says
      {"textDocument/hover", position(2, 0), -32602},
      {"textDocument/hover", position(-1, 0), -32602},
      {"textDocument/hover", position(0, -1), -32602},
      {"textDocument/hover", position(0.5, 0), -32602},
      {"textDocument/hover", position("0", 0), -32602},
      {"textDocument/hover", position(QJsonValue::Null, 0), -32602},
      {"textDocument/hover", position(4294967296.0, 0), -32602},
      {"textDocument/hover", QJsonValue::Undefined, -32602},
      {"textDocument/definition", position(7, 0), -32602},
      {"textDocument/references", position(0, 1.25), -32602},
      {"textDocument/completion", position(3, 0), -32602},
      {"textDocument/codeAction", QJsonObject{{"start", position(0, 0)}, {"end", position(1, 0)}}, 0},
      {"textDocument/codeAction", QJsonObject{{"start", position(0, 0)}, {"end", position(5, 0)}}, -32602},
      {"textDocument/codeAction", QJsonObject{{"start", position(-2, 0)}, {"end", position(0, 0)}}, -32602},
  };
  for (const auto& c : cases) {
    // Every request carries a context, though only the code action reads it. The position goes in
    // as range or as position, depending on the method.
    QJsonObject params{{"textDocument", document}, {"context", QJsonObject{{"diagnostics", QJsonArray{}}}}};
    if (!c.position.isUndefined()) {
      params.insert(std::string_view(c.method) == "textDocument/codeAction" ? "range" : "position", c.position);
    }
    const QJsonObject answer = session.request(c.method, params);
    const QString described = QString(c.method) + " " + QJsonDocument(params).toJson(QJsonDocument::Compact);
    EXPECT_EQ(answer.value("error").toObject().value("code").toInt(), c.code) << described.toStdString();
    // A result is present exactly when no error code is expected.
    EXPECT_EQ(answer.contains("result"), c.code == 0) << described.toStdString();
  }

  // An edit at a place that is not in the text is logged and changes nothing.
  session.open(uri, "[foo]\n[bar]");
  const Described before = session.diagnosticsOf(uri);
  ASSERT_EQ(before.size(), 2u);
  const auto edit = [&](const QJsonValue& start, const QJsonValue& end, const QString& text) {
    session.notify(
        "textDocument/didChange",
        QJsonObject{{"textDocument", QJsonObject{{"uri", uri}, {"version", 2}}},
                    {"contentChanges",
                     QJsonArray{QJsonObject{{"range", QJsonObject{{"start", start}, {"end", end}}}, {"text", text}}}}});
  };
  // Each of the three edits below has a range outside the text or a fractional character. Each
  // must add one log entry and leave the text unchanged.
  const qsizetype logged = session.log.size();
  edit(position(-1, 0), position(0, 1), "x");
  edit(position(9, 0), position(9, 0), "x");
  edit(position(0, 0), position(0, 0.5), "x");
  EXPECT_EQ(session.log.size(), logged + 3);
  edit(position(1, 0), position(1, 5), "[cm]");  // still the text the client sent first
  EXPECT_EQ(session.diagnosticsOf(uri), Described{before[0]});
}

// The story map's findings stand on the files as saved: each on its line whatever the line ends,
// put aside while an edit has moved or changed its words, drawn again at the next save, and
// silenced by a comment as any finding.
TEST(LanguageServer, TheStoryMapsFindingsFollowTheFilesAsSaved) {
  // In each case *orphan follows an [s] with nothing jumping to it. It is reported at 2:1-2:7
  // whatever the line ends, and with a byte order mark in front too. A disable comment naming the
  // rule silences it, and *next right after *start, with no [s] between them, is not reported.
  const struct {
    std::string first;
    Described expected;
  } cases[] = {
      {"*start\n[s]\n*orphan\n[s]\n", {"2:1-2:7 unreachable-label"}},
      {"*start\r\n[s]\r\n*orphan\r\n[s]\r\n", {"2:1-2:7 unreachable-label"}},
      {"\xEF\xBB\xBF*start\n[s]\n*orphan\n", {"2:1-2:7 unreachable-label"}},
      {"*start\n[s]\n; orvane-disable-next-line unreachable-label\n*orphan\n", {}},
      {"*start\n*next\n", {}},
  };
  for (const auto& c : cases) {
    TempFolder project;
    project.write("scenario/first.ks", c.first);
    // Nothing jumps to cut.ks, so its only label *x is reported as an unreachable file at 1:0-1:2.
    project.write("scenario/cut.ks", "; cut off\n*x\n");
    Session session(project);
    EXPECT_EQ(session.storyDiagnosticsOf(project.uriOf("scenario/first.ks")), c.expected) << c.first;
    EXPECT_EQ(session.storyDiagnosticsOf(project.uriOf("scenario/cut.ks")), Described{"1:0-1:2 unreachable-file"});
  }

  TempFolder project;
  const std::string saved = "*start\n[s]\n*orphan\n[s]\n";
  project.write("scenario/first.ks", saved);
  Session session(project);
  const QString first = project.uriOf("scenario/first.ks");
  ASSERT_EQ(session.storyDiagnosticsOf(first), Described{"2:1-2:7 unreachable-label"});
  // A line typed above the label moves it: the finding waits for the save. One typed below it
  // leaves it where it is.
  const std::string below = saved + "[jumq]\n";
  // Opening with a line added below the label leaves the saved finding in place, while the
  // ordinary diagnostics see the new [jumq] at once.
  session.open(first, below);
  EXPECT_EQ(session.storyDiagnosticsOf(first), Described{"2:1-2:7 unreachable-label"});
  EXPECT_EQ(session.diagnosticsOf(first), Described{"4:0-4:6 unknown-tag"});
  const std::string above = "; a note\n" + saved;
  session.replace(first, above);
  // A line typed above the label shifts it, so its finding is withdrawn until the next save.
  EXPECT_EQ(session.storyDiagnosticsOf(first), Described{});
  // The file is written before the save notice because the story map reads the saved file. The
  // finding then comes back one line lower.
  project.write("scenario/first.ks", above);
  session.notify("textDocument/didSave", QJsonObject{{"textDocument", QJsonObject{{"uri", first}}}});
  EXPECT_EQ(session.storyDiagnosticsOf(first), Described{"3:1-3:7 unreachable-label"});
  // A jump to it, saved: reached.
  const std::string reached = "*start\n[jump target=*orphan]\n*orphan\n[s]\n";
  session.replace(first, reached);
  project.write("scenario/first.ks", reached);
  session.notify("textDocument/didSave", QJsonObject{{"textDocument", QJsonObject{{"uri", first}}}});
  EXPECT_EQ(session.storyDiagnosticsOf(first), Described{});
  // With the jump saved, all three nodes of the story map count as reachable.
  const QJsonObject map = session.request("orvane/storyMap", QJsonObject{}).value("result").toObject();
  ASSERT_EQ(map.value("nodes").toArray().size(), 3);
  for (const QJsonValue node : map.value("nodes").toArray()) EXPECT_TRUE(node.toObject().value("reachable").toBool());
}

}  // namespace
}  // namespace orvane::lsp
