// Reading a scenario file: a line of very many tags is held a batch at a time and checked as
// any other line.
#include <gtest/gtest.h>

#include "engine/project_model.h"
#include "engine/scenario_parse.h"
#include "scan_fixture.h"

namespace orvane::engine {
namespace {
using testing::TempProject;

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The parse holds a batch of the line's tags, not a record per tag of the whole line; findings,
// their columns and the reference ledger's order are those of any line.
TEST(ScenarioParse, ALineOfVeryManyTagsIsReadABatchAtATimeAndCheckedInOrder) {
  const std::size_t tagsOnLine = 20000;
  ScenarioParseInputs inputs;
  std::string buffer;
  ParsedScenario parsed;
  ParseScenarioFile("dense.ks", KeptScenarioText{Repeated("[r]あ", tagsOnLine) + "\n[p]\n", {}}, inputs, buffer,
                    parsed);
  ASSERT_EQ(parsed.lineCount, 2u);
  EXPECT_LT(parsed.tags.size(), tagsOnLine / 2);

  const std::size_t unknown = tagsOnLine / 2 + 3;
  const std::string dense = "[bg storage=\"a1.jpg\"]" + Repeated("[zz]", unknown) + "[bg storage=\"a2.jpg\"]\n";
  TempProject project;
  project.file("scenario/a.ks", dense + "[bg storage=\"b.jpg\"]\n");
  const ProjectModel model(project.root().string());
  std::size_t unknownTags = 0;
  std::vector<std::string> images;
  for (const Finding& finding : model.findingsOf("scenario/a.ks")) {
    if (std::string_view(finding.rule) == rules::kUnknownTag) {
      EXPECT_EQ(finding.span.byteStart, 21 + 4 * unknownTags);
      ++unknownTags;
    } else {
      images.push_back(std::to_string(finding.line) + ":" + std::to_string(finding.span.byteStart));
    }
  }
  EXPECT_EQ(unknownTags, unknown);
  const std::string last = std::to_string(21 + 4 * unknown);
  EXPECT_EQ(images, (std::vector<std::string>{"1:0", "1:" + last, "2:0"}));

  const auto scan = project.scan();
  std::vector<std::string> ledger;
  for (const std::string& row : scan.between("=== V26_REFERENCE_LEDGER_BEGIN ===", "=== V26_REFERENCE_LEDGER_END")) {
    ledger.push_back(row.substr(0, row.find("\tSTATIC")));
  }
  EXPECT_EQ(ledger,
            (std::vector<std::string>{"背景\ta1.jpg\ta.ks\t1", "背景\ta2.jpg\ta.ks\t1", "背景\tb.jpg\ta.ks\t2"}));
  EXPECT_TRUE(scan.has("tags_scanned=" + std::to_string(unknown + 3)));
}

}  // namespace
}  // namespace orvane::engine
