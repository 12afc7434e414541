#pragma once

#include <QString>
#include <QStringList>

#include "assets/asset_views.h"
#include "assets/view_text.h"

namespace orvane::assets {

Table MakeActionPlanTable();
const QStringList& ActionFilterItems();

// "A" 0, "B" 1, anything else 2.
int PriorityRank(const QString& priority);

// Bytes of a byte-size text read back ("1.50 MB" is 1572864); 0 when it does not parse.
// Only for size cells that carry no exact count.
qint64 BytesFromSizeText(const QString& sizeText);

struct ActionPlan {
  Table table;
  int mustFix = 0;
  int toCheck = 0;
  int tidyUp = 0;
  qint64 reducibleBytes = 0;
};

// A rows from every problem (detail cut to 90 UTF-16 units plus "..."), B rows from the
// priority table, C rows from the duplicate-group table, both read by column name. Rows carry
// the path a double click opens as their tag. The reducible total adds the groups' exact
// savings (their sortKey), so it is the optimisation view's total to the byte.
ActionPlan BuildActionPlan(const Table& problems, const Table& priority, const Table& dupGroups);

QString ActionPlanSummary(const ActionPlan& plan);

void ApplyActionFilter(ActionPlanView* view);

// Headers, then the visible rows, TAB-separated with CR LF after each line.
QString ActionPlanCopyText(const Table& table);

// The project-relative file a row opens: its path up to " (行"; empty without one.
QString ActionOpenPath(const Table& table, int rowIndex);

inline const QString kActionPlanCsvName = QStringLiteral("Orvane_action_plan.csv");

}  // namespace orvane::assets
