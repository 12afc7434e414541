#pragma once

#include <QString>

#include "problems/report_parser.h"
#include "problems/workspace_core.h"

namespace orvane::problems {

// The three result cards in each situation of a scan.
void SetCardsIdle(SummaryTexts* s);
void SetCardsRunning(SummaryTexts* s);
void SetCardsCounted(SummaryTexts* s, const ProblemCounts& counts);
void SetCardsNoReport(SummaryTexts* s);
void SetCardsFailed(SummaryTexts* s);

}  // namespace orvane::problems
