#pragma once

#include <QString>

#include "problems/table.h"

namespace orvane::tracking {

// The copy text of the tracking tabs: optionally the headers joined by TAB, then every visible
// row's cells joined by TAB, each line ending in CR LF.
QString VisibleRowsTabText(const problems::Table& table, bool withHeader);

// Signed change text: "+3", "-2", "0".
QString SignedNumber(qint64 value);

}  // namespace orvane::tracking
