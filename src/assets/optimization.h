#pragma once

#include <QHash>
#include <QString>

#include "assets/asset_views.h"
#include "assets/file_facts.h"
#include "assets/view_text.h"

namespace orvane::assets {

Table MakePriorityTable();
Table MakeDupGroupsTable();

// The largest static reference count of any asset-intelligence row (path and count read by
// column name) whose file has the same name, in any folder: one hash lookup per path.
class StaticRefCounts {
 public:
  explicit StaticRefCounts(const Table& intel);
  // 0 for a blank path or a name no row has.
  int forPath(const QString& relativePath) const;

 private:
  QHash<QString, int> byName_;
};

struct Optimization {
  Table priority;
  Table dupGroups;
  QString priorityLabel;
  QString dupGroupsLabel;
  QString statsLabel;
};

// Large files without static references (sortKey: exact length; largest first, catalogue
// order among equals) and one row per identical group (sortKey: the exact saving in bytes).
Optimization BuildOptimization(const Table& catalog, const Table& intel, const CatalogFileFacts& facts,
                               const IdenticalGroups& groups, int thresholdMB);

inline const QString kPriorityCsvName = QStringLiteral("Orvane_priority_candidates.csv");
inline const QString kDupGroupsCsvName = QStringLiteral("Orvane_duplicate_groups.csv");

}  // namespace orvane::assets
