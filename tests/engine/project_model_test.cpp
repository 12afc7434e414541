// The editor model runs the report run's checks: the same findings for the same project, and an
// update re-checks the files an edit reaches.
#include <gtest/gtest.h>

#include "engine/project_model.h"
#include "engine/run_scanner.h"
#include "engine/variable_pass.h"
#include "scan_fixture.h"

namespace orvane::engine {
namespace {
namespace fs = std::filesystem;
using testing::TempProject;

// Flattens a finding into one line of path, line, byte span, rule, message and hint, so two
// finding lists compare by plain equality and a mismatch prints readably.
std::string Describe(const Finding& f) {
  return f.relativePath + ":" + std::to_string(f.line) + ":" + std::to_string(f.span.byteStart) + "-" +
         std::to_string(f.span.byteEnd) + " " + f.rule + " " + f.message + " -> " + f.hintReplacement;
}

std::vector<std::string> Described(const std::vector<Finding>& findings) {
  std::vector<std::string> lines;
  for (const Finding& f : findings) lines.push_back(Describe(f));
  return lines;
}

// A corpus that is not present is skipped. For each project, the model's findings, taken file by
// file in the model's file order, must equal the report run's findings regrouped in that same
// order.
TEST(ProjectModel, FindsWhatTheReportRunFinds) {
  const fs::path projects[] = {fs::path(ORVANE_EXAMPLES_DIR) / "sample-project",
                               fs::path(ORVANE_CORPORA_DIR) / "tyrano-sample" / "data",
                               fs::path(ORVANE_CORPORA_DIR) / "jinro" / "data"};
  for (const fs::path& source : projects) {
    if (!fs::exists(source)) continue;
    TempProject copy;
    // The copy gives the run a throwaway root, so whatever it writes there stays out of the source
    // tree.
    fs::copy(source, copy.root(), fs::copy_options::recursive);
    const ProjectModel model(copy.root().string());
    std::vector<std::string> fromModel;
    for (const std::string& file : model.files()) {
      for (const std::string& line : Described(model.findingsOf(file))) fromModel.push_back(line);
    }
    std::vector<Finding> checked;
    VariablePass variables;
    ScanOptions options;
    options.findings = &checked;
    options.observers = {&variables};
    RunScanner(copy.root().string(), options);
    // The model shows a file's findings, then the advice over the whole project's variables.
    const std::vector<Finding> advice = variables.findings(copy.root(), true);
    std::vector<Finding> fromRun;
    for (const std::string& file : model.files()) {
      // Within each file, the run's own findings come before the advice, the order the model shows
      // them in; std::as_const gives both pointers one const type for the list.
      for (const std::vector<Finding>* part : {&std::as_const(checked), &advice}) {
        std::copy_if(part->begin(), part->end(), std::back_inserter(fromRun),
                     [&](const Finding& f) { return f.relativePath == file; });
      }
    }
    EXPECT_EQ(fromModel, Described(fromRun)) << source;
    // Keeps the comparison from passing when both sides are empty.
    if (source.filename() == "sample-project") EXPECT_FALSE(fromModel.empty());
  }
}

// True when any finding of the file carries the rule.
bool Has(const ProjectModel& model, const std::string& file, std::string_view rule) {
  for (const Finding& f : model.findingsOf(file)) {
    if (f.rule == rule) return true;
  }
  return false;
}

TEST(ProjectModel, AnEditReachesTheFilesThatDependOnIt) {
  TempProject project;
  project.file("scenario/a.ks", "[greet]\n[jump storage=\"b.ks\" target=\"*x\"]\n")
      .file("scenario/b.ks", "*x\n")
      .file("scenario/c.ks", "[cm]\n");
  ProjectModel model(project.root().string());
  EXPECT_TRUE(Has(model, "scenario/a.ks", rules::kUnknownTag));
  EXPECT_FALSE(Has(model, "scenario/a.ks", rules::kMissingLabel));

  using Files = std::vector<std::string>;
  // setText returns the other files an edit reaches: defining greet in b.ks clears a.ks's unknown
  // tag, and b.ks itself is not listed.
  EXPECT_EQ(model.setText("scenario/b.ks", "*x\n[macro name=\"greet\"]\n[endmacro]\n"), Files{"scenario/a.ks"});
  EXPECT_FALSE(Has(model, "scenario/a.ks", rules::kUnknownTag));
  // Renaming the label *x to *y leaves a.ks's jump target missing.
  EXPECT_EQ(model.setText("scenario/b.ks", "*y\n[macro name=\"greet\"]\n[endmacro]\n"), Files{"scenario/a.ks"});
  EXPECT_TRUE(Has(model, "scenario/a.ks", rules::kMissingLabel));
  // No file depends on c.ks, so the edit reaches nothing else.
  EXPECT_EQ(model.setText("scenario/c.ks", "[cm]\n[p]\n"), Files{});
  // A null text drops b.ks: a.ks reports the unknown tag again but no missing label.
  EXPECT_EQ(model.setText("scenario/b.ks", std::nullopt), Files{"scenario/a.ks"});
  EXPECT_TRUE(Has(model, "scenario/a.ks", rules::kUnknownTag));
  EXPECT_FALSE(Has(model, "scenario/a.ks", rules::kMissingLabel));

  project.file("scenario/d.ks", "[macro name=\"greet\"]\n[endmacro]\n");
  // refresh finds a file written straight to disk and re-checks a.ks, which uses its macro.
  EXPECT_EQ(model.refresh(), Files{"scenario/a.ks"});
  EXPECT_FALSE(Has(model, "scenario/a.ks", rules::kUnknownTag));
}

TEST(ProjectModel, AssetsAddedOrRemovedReachTheFilesThatNameThem) {
  TempProject project;
  project.file("scenario/a.ks", "[bg storage=\"room.jpg\"]\n").file("scenario/b.ks", "[cm]\n");
  ProjectModel model(project.root().string());
  using Files = std::vector<std::string>;
  EXPECT_TRUE(Has(model, "scenario/a.ks", rules::kMissingImage));
  project.file("bgimage/room.jpg");
  EXPECT_EQ(model.assetsChanged({"bgimage/room.jpg"}), Files{"scenario/a.ks"});
  EXPECT_FALSE(Has(model, "scenario/a.ks", rules::kMissingImage));
  fs::remove_all(project.root() / "bgimage");
  // Removing a whole folder reaches every file that names an asset under it.
  EXPECT_EQ(model.assetsChanged({"bgimage"}), Files{"scenario/a.ks"});
  EXPECT_TRUE(Has(model, "scenario/a.ks", rules::kMissingImage));
  // A file of the same name in another letter case becomes the missing file's fix candidate.
  project.file("bgimage/Room.jpg");
  EXPECT_EQ(model.assetsChanged({"bgimage/Room.jpg"}), Files{"scenario/a.ks"});
  // Only the missing-image finding remains, and its hint is the name as the file system now spells
  // it.
  ASSERT_EQ(model.findingsOf("scenario/a.ks").size(), 1u);
  EXPECT_EQ(model.findingsOf("scenario/a.ks")[0].hintReplacement, "Room.jpg");
}

}  // namespace
}  // namespace orvane::engine
