#include "workspace/workspace.h"

#include <gtest/gtest.h>
#include <utility>

#include "qt_print.h"

#include "problems/problem_rows.h"

namespace orvane::workspace {
namespace {

// The core is a virtual base reached along two paths; assigning a whole workspace must carry it
// over intact, whichever way the assignment goes.
TEST(Workspace, AssignmentKeepsTheSharedCoreAndEveryView) {
  Workspace source;
  source.projectRoot = QStringLiteral("/games/novel");
  source.status = QStringLiteral("moved");
  source.problems.table.appendRow(
      {problems::kKindInvalid, "a.ks (行 1)", "x", problems::kStateOpen, "", problems::kLifeNew, ""});
  source.assets.index.countLabel = QStringLiteral("3件");
  source.tracking.regression.state = QStringLiteral("compared");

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
  }
}

}  // namespace
}  // namespace orvane::workspace
