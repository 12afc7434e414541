// The server as an editor drives it: edits in any order end where a fresh server starts.
#include <gtest/gtest.h>

#include <random>

#include "server_session.h"

namespace orvane::lsp {
namespace {
using testing::Session;
using testing::TempFolder;
using Described = std::vector<std::string>;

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
  const std::map<std::string, std::string> onDisk = {
      {"scenario/a.ks", "[foo]\n[bar]\n[jump storage=\"b.ks\" target=\"*x\"]\n*y\n"},
      {"scenario/b.ks", "*x\n"},
      {"scenario/c.ks", "[macro name=\"bar\"]\n[endmacro]\n"},
  };
  TempFolder project;
  for (const auto& [file, text] : onDisk) project.write(QString::fromStdString(file), text);
  Session edited(project);
  std::map<std::string, std::string> open;  // file -> the editor's text
  std::mt19937 random(20240611);
  for (int step = 0; step < 60; ++step) {
    const std::string file = kFiles[random() % std::size(kFiles)];
    const QString uri = project.uriOf(QString::fromStdString(file));
    std::string description;
    if (open.count(file) && random() % 5 == 0) {
      edited.close(uri);
      open.erase(file);
      description = "closed";
    } else {
      std::string text;
      for (unsigned pieces = random() % 5; pieces > 0; --pieces) text += kPieces[random() % std::size(kPieces)];
      if (open.count(file)) {
        edited.replace(uri, text);
      } else {
        edited.open(uri, text);
      }
      open[file] = text;
      description = "now:\n" + text;
    }
    TempFolder saved;
    for (const auto& [name, text] : onDisk)
      saved.write(QString::fromStdString(name), open.count(name) ? open[name] : text);
    Session fresh(saved);
    for (const char* name : kFiles) {
      ASSERT_EQ(edited.diagnosticsOf(project.uriOf(name)), fresh.diagnosticsOf(saved.uriOf(name)))
          << name << " after step " << step << ", " << file << " " << description;
    }
  }
}

}  // namespace
}  // namespace orvane::lsp
