#pragma once

#include <QString>

#include "assets/asset_views.h"
#include "assets/file_facts.h"
#include "assets/view_text.h"

namespace orvane::assets {

Table MakeLargeFilesTable();
Table MakeDuplicatePairsTable();

struct TableWithLabel {
  Table table;
  QString label;
};

// Catalogue rows whose file exists and is at least thresholdMB MiB long, largest first, rows
// of equal length in catalogue order. sortKey holds the exact length.
TableWithLabel BuildLargeFiles(const Table& catalog, const CatalogFileFacts& facts, int thresholdMB);

// Every pair of distinct rows (the earlier first) in one identical group, in the order of a
// loop over rows and their later rows. Paths that differ only in letter case name two files
// here, as they do on this system, so they are compared like any other pair.
TableWithLabel BuildDuplicatePairs(const Table& catalog, const CatalogFileFacts& facts, const IdenticalGroups& groups);

// A stable ordering of rows by the exact length in their sortKey, largest first.
void SortBySizeDescending(Table* table);

inline const QString kLargeFilesCsvName = QStringLiteral("Orvane_large_files.csv");
inline const QString kExactDuplicatesCsvName = QStringLiteral("Orvane_exact_duplicates.csv");

}  // namespace orvane::assets
