#pragma once

#include <QByteArrayView>

#include "problems/table.h"

namespace orvane::problems {

struct ProblemCounts {
  int invalid = 0;  // "■"
  int missing = 0;  // "□"
  int review = 0;   // "◆"
  int total() const { return invalid + missing + review; }
};

// Replaces the rows of a problems table with one row per problem line of every issue section
// of the report (its text in UTF-8, as common::Utf8TextOf gives it), in report order, and
// returns the counts per mark.
ProblemCounts FillProblemRows(QByteArrayView report, Table* problems);

}  // namespace orvane::problems
