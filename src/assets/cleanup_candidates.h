#pragma once

#include <QString>
#include <QStringList>

#include "assets/asset_views.h"
#include "assets/file_facts.h"
#include "assets/view_text.h"

namespace orvane::assets {

Table MakeCleanupTable();
const QStringList& CleanupFilterItems();

struct CleanupVerdict {
  QString verdict;
  QString reason;
};
CleanupVerdict CleanupVerdictFor(const QString& intelState, const QString& grade);

// One row per asset-intelligence row (read by column name), with the file's current size and
// time read under the trimmed root (0 bytes and no time when it is missing or unreadable).
// known: stamps this refresh has already read (the catalogue's, by full path); a row whose file
// is not among them is read from the file system, so every row shows the file as it is now.
Table BuildCleanupCandidates(const Table& intel, const QString& projectRoot, const CatalogFileFacts* known = nullptr);

void ApplyCleanupFilter(CleanupView* view);

// Full path of a row's file under the trimmed root; empty without a row or a relative path.
QString SelectedCleanupPath(const QString& projectRoot, const Table& table, int rowIndex);

CopyText CopyCleanupRow(const Table& table, int rowIndex);
QByteArray CleanupCsvBytes(const Table& table);
const CsvExportTexts& CleanupCsvTexts();

}  // namespace orvane::assets
