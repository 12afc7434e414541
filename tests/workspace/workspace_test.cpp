#include "workspace/workspace.h"

#include <gtest/gtest.h>
#include <utility>

#include "qt_print.h"

#include "problems/problem_rows.h"

namespace orvane::workspace {
namespace {

// The core and the release checks are virtual bases reached along two paths each; assigning a
// whole workspace must carry them over intact, whichever way the assignment goes.
TEST(Workspace, AssignmentKeepsTheSharedCoreAndEveryView) {
  Workspace source;
  source.projectRoot = QStringLiteral("/games/novel");
  source.status = QStringLiteral("moved");
  source.problems.table.appendRow(
      {problems::kKindInvalid, "a.ks (行 1)", "x", problems::kStateOpen, "", problems::kLifeNew, ""});
  source.assets.index.countLabel = QStringLiteral("3件");
  source.tracking.regression.state = QStringLiteral("compared");
  source.releaseViews.gate.state = QStringLiteral("gated");
  source.guided.home.next = QStringLiteral("next");
  source.candidate.ledger.label = QStringLiteral("ledger");

  Workspace copied;
  copied = source;
  Workspace moved;
  moved = std::move(source);
  for (const Workspace* ws : {&copied, &moved}) {
    EXPECT_EQ(ws->projectRoot, QStringLiteral("/games/novel"));
    EXPECT_EQ(ws->status, QStringLiteral("moved"));
    EXPECT_EQ(ws->problems.table.rowCount(), 1);
    EXPECT_EQ(ws->assets.index.countLabel, QStringLiteral("3件"));
    EXPECT_EQ(ws->tracking.regression.state, QStringLiteral("compared"));
    EXPECT_EQ(ws->releaseViews.gate.state, QStringLiteral("gated"));
    EXPECT_EQ(ws->guided.home.next, QStringLiteral("next"));
    EXPECT_EQ(ws->candidate.ledger.label, QStringLiteral("ledger"));
  }
}

}  // namespace
}  // namespace orvane::workspace
