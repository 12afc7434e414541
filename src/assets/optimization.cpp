/*
 * Builds the optimisation view: large catalogue files that no static reference names, and groups
 * of identical files with the bytes that removing copies would save. StaticRefCounts indexes the
 * asset-intelligence table by lower-cased file name; BuildOptimization then walks the catalogue
 * together with facts.stamps, which share its row numbers, and afterwards the identical groups,
 * filling two tables and three summary labels. Nothing here deletes files.
 */
#include "assets/optimization.h"

#include "assets/deep_audit.h"
#include "assets/reference_ledger.h"
#include "common/byte_size.h"

namespace orvane::assets {
namespace {

// Lower-casing makes names compare case-insensitively and folders are dropped: "Img/BG/Sky.PNG"
// gives "sky.png".
QString NameKey(const QString& path) {
  return FileNamePart(QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).toLower());
}

}  // namespace

OptimizationView::OptimizationView() : priority(MakePriorityTable()), dupGroups(MakeDupGroupsTable()) {}

Table MakePriorityTable() {
  return Table({{QStringLiteral("opType"), QStringLiteral("種類"), 100},
                {QStringLiteral("opName"), QStringLiteral("ファイル名"), 100},
                {QStringLiteral("opPath"), QStringLiteral("相対パス"), 100},
                {QStringLiteral("opSize"), QStringLiteral("サイズ"), 100},
                {QStringLiteral("opRefs"), QStringLiteral("静的参照"), 100},
                {QStringLiteral("opReason"), QStringLiteral("確認理由"), 100}});
}

Table MakeDupGroupsTable() {
  return Table({{QStringLiteral("dgCount"), QStringLiteral("個数"), 100},
                {QStringLiteral("dgEach"), QStringLiteral("1ファイル"), 100},
                {QStringLiteral("dgSave"), QStringLiteral("削減可能"), 100},
                {QStringLiteral("dgFiles"), QStringLiteral("完全一致ファイル"), 100},
                {QStringLiteral("dgNote"), QStringLiteral("扱い"), 100}});
}

StaticRefCounts::StaticRefCounts(const Table& intel) {
  const int pathColumn = intel.columnIndex(QStringLiteral("aiPath"));
  const int countColumn = intel.columnIndex(QStringLiteral("aiCount"));
  // A row with the same path has the same file name, so the name decides alone.
  for (const problems::TableRow& row : intel.rows()) {
    bool ok = false;
    int count = CellOf(row.cells, countColumn).toInt(&ok);
    // An empty or non-numeric count is read as 0, so such a row makes its name known without
    // references.
    if (!ok) count = 0;
    const QString key = NameKey(CellOf(row.cells, pathColumn));
    auto found = byName_.find(key);
    // Each name keeps the largest count among its rows, so a file is unreferenced only when no
    // same-named file in any folder has a reference.
    if (found == byName_.end()) {
      byName_.insert(key, count);
    } else if (count > *found) {
      *found = count;
    }
  }
}

int StaticRefCounts::forPath(const QString& relativePath) const {
  if (IsBlank(relativePath)) return 0;
  return byName_.value(NameKey(relativePath), 0);
}

Optimization BuildOptimization(const Table& catalog, const Table& intel, const CatalogFileFacts& facts,
                               const IdenticalGroups& groups, int thresholdMB) {
  Optimization out{MakePriorityTable(), MakeDupGroupsTable(), {}, {}, {}};
  const int typeColumn = catalog.columnIndex(QStringLiteral("catalogType"));
  const int nameColumn = catalog.columnIndex(QStringLiteral("catalogName"));
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  // The product is formed in qint64 because 3000 MB, that is 3000 * 1048576, is beyond int; for 10
  // MB the threshold is 10485760 bytes.
  const qint64 threshold = static_cast<qint64>(thresholdMB) * 1024 * 1024;
  const common::ByteSizeText sizeText;
  const StaticRefCounts refs(intel);
  const QString reason = QStringLiteral("大容量かつ静的参照0。動的参照・プラグイン参照を確認してください");
  qint64 priorityCount = 0;
  qint64 priorityBytes = 0;
  // The loop stops at the shorter of the catalogue and the stamps, since stamps are indexed by
  // catalogue row.
  for (int i = 0; i < catalog.rowCount() && i < facts.stamps.size(); ++i) {
    const QString& rel = catalog.cell(i, pathColumn);
    const FileStamp& stamp = facts.stamps[i];
    // Blank paths, missing files and files below the threshold are skipped; a file exactly at the
    // threshold qualifies.
    if (IsBlank(rel) || !stamp.exists || stamp.size < threshold) continue;
    const int count = refs.forPath(rel);
    if (count != 0) continue;
    // The exact length goes in as the sort key, so sorting does not depend on the rounded size
    // text.
    out.priority.appendRow({catalog.cell(i, typeColumn), catalog.cell(i, nameColumn), rel, sizeText(stamp.size),
                            QString::number(count), reason},
                           QString(), QString::number(stamp.size));
    ++priorityCount;
    priorityBytes += stamp.size;
  }
  // Largest first, catalogue order kept among equal lengths.
  SortBySizeDescending(&out.priority);
  out.priorityLabel = QStringLiteral("%1 MB以上・静的参照0: %2ファイル / %3")
                          .arg(thresholdMB)
                          .arg(priorityCount)
                          .arg(sizeText(priorityBytes));

  const QString note = QStringLiteral("内容は完全一致。参照関係を確認してから手動整理");
  qint64 groupCount = 0;
  qint64 saving = 0;
  for (const QVector<int>& group : groups) {
    QStringList paths;
    // Groups hold catalogue row numbers; rows with a blank path are left out of the list.
    for (int row : group) {
      const QString& rel = catalog.cell(row, pathColumn);
      if (!IsBlank(rel)) paths.append(rel);
    }
    // A group needs at least two named files to offer any saving.
    if (paths.size() < 2) continue;
    // The length comes from the group's first row even when its path was blank; identical files
    // share one length. Three paths of 2 MB save 2 MB × 2 = 4 MB.
    const qint64 each = facts.stamps[group.first()].size;
    const qint64 save = each * (paths.size() - 1);
    out.dupGroups.appendRow(
        {QString::number(paths.size()), sizeText(each), sizeText(save), paths.join(QStringLiteral(" | ")), note},
        QString(), QString::number(save));
    ++groupCount;
    saving += save;
  }
  out.dupGroupsLabel =
      QStringLiteral("完全重複: %1グループ / 理論上の削減可能容量 %2").arg(groupCount).arg(sizeText(saving));
  // The summary repeats the totals already gathered for the two labels above.
  out.statsLabel =
      QStringLiteral("最適化サマリー　優先確認 %1件 (%2)　｜　完全重複 %3グループ　｜　理論削減可能 %4　※自動削除なし")
          .arg(priorityCount)
          .arg(sizeText(priorityBytes))
          .arg(groupCount)
          .arg(sizeText(saving));
  return out;
}

}  // namespace orvane::assets
