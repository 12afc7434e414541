/*
 * Builds the deep-audit tables from the catalogue and one file-facts snapshot. One table lists
 * files at or above a size threshold, largest first. The other lists every pair of byte-identical
 * files taken from precomputed identical groups. Both index facts.stamps by catalogue row, so the
 * snapshot must come from the same catalogue. Each builder returns its table with a label giving a
 * row count and a byte total.
 */
#include "assets/deep_audit.h"

#include <algorithm>

#include "assets/reference_ledger.h"
#include "common/byte_size.h"

namespace orvane::assets {

DeepAuditView::DeepAuditView() : largeFiles(MakeLargeFilesTable()), duplicates(MakeDuplicatePairsTable()) {}

Table MakeLargeFilesTable() {
  return Table({{QStringLiteral("lgType"), QStringLiteral("種類"), 100},
                {QStringLiteral("lgName"), QStringLiteral("ファイル名"), 100},
                {QStringLiteral("lgPath"), QStringLiteral("相対パス"), 100},
                {QStringLiteral("lgSize"), QStringLiteral("サイズ"), 100},
                {QStringLiteral("lgModified"), QStringLiteral("更新日時"), 100}});
}

Table MakeDuplicatePairsTable() {
  return Table({{QStringLiteral("dpSize"), QStringLiteral("サイズ"), 100},
                {QStringLiteral("dpA"), QStringLiteral("ファイルA"), 100},
                {QStringLiteral("dpB"), QStringLiteral("ファイルB"), 100},
                {QStringLiteral("dpNote"), QStringLiteral("判定"), 100}});
}

// Rows are copied out, sorted and appended again; the visible flag isn't an appendRow argument, so
// it is set back by hand. stable_sort keeps equal lengths in their earlier order, and a sortKey
// that isn't a number sorts as 0.
void SortBySizeDescending(Table* table) {
  QVector<problems::TableRow> rows = table->rows();
  std::stable_sort(rows.begin(), rows.end(), [](const problems::TableRow& a, const problems::TableRow& b) {
    return a.sortKey.toLongLong() > b.sortKey.toLongLong();
  });
  table->clearRows();
  for (problems::TableRow& row : rows) {
    const bool visible = row.visible;
    table->appendRow(std::move(row.cells), std::move(row.tag), std::move(row.sortKey));
    table->row(table->rowCount() - 1).visible = visible;
  }
}

TableWithLabel BuildLargeFiles(const Table& catalog, const CatalogFileFacts& facts, int thresholdMB) {
  TableWithLabel out{MakeLargeFilesTable(), {}};
  const int typeColumn = catalog.columnIndex(QStringLiteral("catalogType"));
  const int nameColumn = catalog.columnIndex(QStringLiteral("catalogName"));
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  // MB here means MiB: 10 gives 10 × 1024 × 1024 = 10485760 bytes. The product is taken in 64 bits
  // so large thresholds don't overflow int.
  const qint64 threshold = static_cast<qint64>(thresholdMB) * 1024 * 1024;
  const common::ByteSizeText sizeText;
  ViewTimeTexts times;
  qint64 count = 0;
  qint64 total = 0;
  // Stops at the shorter of catalogue and stamps, so rows beyond the snapshot are left out, not
  // read past its end.
  for (int i = 0; i < catalog.rowCount() && i < facts.stamps.size(); ++i) {
    const QString& rel = catalog.cell(i, pathColumn);
    const FileStamp& stamp = facts.stamps[i];
    // Inclusive: a file of exactly the threshold length is listed.
    if (IsBlank(rel) || !stamp.exists || stamp.size < threshold) continue;
    out.table.appendRow({catalog.cell(i, typeColumn), catalog.cell(i, nameColumn), rel, sizeText(stamp.size),
                         times.utcText(stamp.modifiedUtcSeconds)},
                        QString(), QString::number(stamp.size));
    ++count;
    total += stamp.size;
  }
  SortBySizeDescending(&out.table);
  out.label = QStringLiteral("%1 MB以上: %2ファイル / 合計 %3").arg(thresholdMB).arg(count).arg(sizeText(total));
  return out;
}

TableWithLabel BuildDuplicatePairs(const Table& catalog, const CatalogFileFacts& facts, const IdenticalGroups& groups) {
  TableWithLabel out{MakeDuplicatePairsTable(), {}};
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  // Each row's group and its place in it; the pair loop's order is row i, then its later rows.
  QVector<int> groupOf(catalog.rowCount(), -1);
  QVector<int> placeOf(catalog.rowCount(), -1);
  for (int g = 0; g < groups.size(); ++g) {
    for (int k = 0; k < groups[g].size(); ++k) {
      const int row = groups[g][k];
      // Group rows outside the catalogue are skipped, so they can't index past groupOf or placeOf.
      if (row < 0 || row >= catalog.rowCount()) continue;
      groupOf[row] = g;
      placeOf[row] = k;
    }
  }
  const common::ByteSizeText sizeText;
  const QString note = QStringLiteral("全バイト一致（削除は自動実行しません）");
  qint64 pairs = 0;
  qint64 total = 0;
  // Example: group {2, 5, 9} of 100-byte files gives pairs (2,5), (2,9) and (5,9), so 3 pairs and
  // a total of 300. A file can count more than once, which is why the label calls it a reference
  // sum.
  for (int i = 0; i < catalog.rowCount(); ++i) {
    if (groupOf[i] < 0) continue;
    const QVector<int>& group = groups[groupOf[i]];
    const QString pathA = catalog.cell(i, pathColumn);
    // One length serves every pair of row i, since identical files share their length.
    const qint64 size = facts.stamps[i].size;
    const QString sizeCell = sizeText(size);
    for (int k = placeOf[i] + 1; k < group.size(); ++k) {
      const QString pathB = catalog.cell(group[k], pathColumn);
      // The same text twice would be one file listed twice, not a copy of it.
      if (pathA == pathB) continue;
      out.table.appendRow({sizeCell, pathA, pathB, note});
      ++pairs;
      total += size;
    }
  }
  out.label = QStringLiteral("完全重複ペア: %1 / 重複側容量の参考合計 %2　※ペア重複を含む参考値")
                  .arg(pairs)
                  .arg(sizeText(total));
  return out;
}

}  // namespace orvane::assets
