/*
 * Audits the catalogue's storage in two ways: per top-level folder it sums files and bytes, and
 * how many of them the cleanup table marks "要確認"; it also groups catalogue rows whose file names
 * differ only in case. Each grouping maps a case-folded key to a slot in a vector, so output rows
 * keep first-seen order. BuildStorageAudit formats both tables and their labels in one call.
 * ApplyStorageSearch later sets visibility on both tables from one search text.
 */
#include "assets/storage_audit.h"

#include <QHash>

#include "assets/reference_ledger.h"
#include "common/byte_size.h"

namespace orvane::assets {
namespace {

// Cell indexes of the folder table and the collision table, in the order their Make functions
// declare columns; ApplyStorageSearch reads cells through them.
enum { kFolder, kFiles, kBytes, kCandidates, kCandidateBytes, kRatio };
enum { kName, kCount, kPaths, kNote };

// Running sums for one folder; one further instance collects the whole project for the statistics
// label.
struct FolderTotals {
  QString folder;
  qint64 files = 0;
  qint64 bytes = 0;
  qint64 candidates = 0;
  qint64 candidateBytes = 0;
};

struct NameGroup {
  QString name;  // as first written
  int count = 0;
  QStringList paths;
};

}  // namespace

StorageAuditView::StorageAuditView() : folders(MakeStorageFolderTable()), collisions(MakeNameCollisionTable()) {}

Table MakeStorageFolderTable() {
  return Table({{QStringLiteral("sfFolder"), QStringLiteral("フォルダ"), 100},
                {QStringLiteral("sfFiles"), QStringLiteral("ファイル数"), 100},
                {QStringLiteral("sfBytes"), QStringLiteral("総容量"), 100},
                {QStringLiteral("sfCandidates"), QStringLiteral("要確認"), 100},
                {QStringLiteral("sfCandidateBytes"), QStringLiteral("候補容量"), 100},
                {QStringLiteral("sfRatio"), QStringLiteral("候補率"), 100}});
}

Table MakeNameCollisionTable() {
  return Table({{QStringLiteral("ncName"), QStringLiteral("ファイル名"), 100},
                {QStringLiteral("ncCount"), QStringLiteral("件数"), 100},
                {QStringLiteral("ncPaths"), QStringLiteral("配置場所"), 100},
                {QStringLiteral("ncNote"), QStringLiteral("確認ポイント"), 100}});
}

QString StorageFolderOf(const QString& relativePath) {
  // Example: "bgimage/room.png" gives "bgimage" and "title.png" gives "(root)"; "/x.png" has its
  // separator at 0, which is not > 0, so it also counts as "(root)".
  const QString p = QString(relativePath).replace(QLatin1Char('/'), QLatin1Char('\\'));
  const qsizetype cut = p.indexOf(QLatin1Char('\\'));
  return cut > 0 ? p.left(cut) : QStringLiteral("(root)");
}

StorageAudit BuildStorageAudit(const Table& catalog, const Table& cleanup, const QVector<FileStamp>& stamps) {
  const int nameColumn = catalog.columnIndex(QStringLiteral("catalogName"));
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));

  // Both sides are case-folded but separators are not normalised, so "BGM/a.ogg" matches
  // "bgm/A.ogg" while "bgm\a.ogg" does not.
  QSet<QString> candidates;
  const int verdictColumn = cleanup.columnIndex(QStringLiteral("clState"));
  const int cleanupPathColumn = cleanup.columnIndex(QStringLiteral("clPath"));
  for (const problems::TableRow& row : cleanup.rows()) {
    if (CellOf(row.cells, verdictColumn) == QStringLiteral("要確認")) {
      candidates.insert(CellOf(row.cells, cleanupPathColumn).toCaseFolded());
    }
  }

  QHash<QString, int> folderSlot;
  QVector<FolderTotals> folders;
  FolderTotals project;
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString& rel = catalog.cell(i, pathColumn);
    // Rows with a blank path join no folder and no total.
    if (IsBlank(rel)) continue;
    const QString folder = StorageFolderOf(rel);
    // stamps runs parallel to catalogue rows by index; a row beyond the stamps or a missing file
    // adds 0 bytes but still counts as a file.
    const qint64 size = i < stamps.size() && stamps[i].exists ? stamps[i].size : 0;
    const bool candidate = candidates.contains(rel.toCaseFolded());
    const QString key = folder.toCaseFolded();
    // Folders group ignoring case and show the spelling seen first, so "BGM" then "bgm" make one
    // row titled "BGM".
    auto found = folderSlot.constFind(key);
    if (found == folderSlot.cend()) {
      found = folderSlot.insert(key, static_cast<int>(folders.size()));
      folders.append(FolderTotals{folder});
    }
    // Each row adds to its folder and to the project in the same step, so the label's totals equal
    // the sums of the folder rows.
    for (FolderTotals* t : {&folders[*found], &project}) {
      t->files += 1;
      t->bytes += size;
      if (candidate) {
        t->candidates += 1;
        t->candidateBytes += size;
      }
    }
  }

  StorageAudit audit{MakeStorageFolderTable(), MakeNameCollisionTable(), {}, {}};
  const common::ByteSizeText sizeText;
  for (const FolderTotals& t : folders) {
    // Candidate bytes as a percent of folder bytes to one decimal, e.g. 250 of 1000 bytes passes
    // 25000 over 1000; a zero-byte folder formats 0 over 1 instead of dividing by zero.
    const QString ratio =
        t.bytes == 0 ? common::FixedDecimal(0, 1, 1) : common::FixedDecimal(t.candidateBytes * 100, t.bytes, 1);
    audit.folders.appendRow({t.folder, QString::number(t.files), sizeText(t.bytes), QString::number(t.candidates),
                             sizeText(t.candidateBytes), ratio + QLatin1Char('%')});
  }

  QHash<QString, int> nameSlot;
  QVector<NameGroup> names;
  // Second pass, keyed by file name: rows with a blank name are skipped, but a named row's path
  // cell is listed as is, even when blank.
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString& name = catalog.cell(i, nameColumn);
    if (IsBlank(name)) continue;
    const QString key = name.toCaseFolded();
    auto found = nameSlot.constFind(key);
    if (found == nameSlot.cend()) {
      found = nameSlot.insert(key, static_cast<int>(names.size()));
      names.append(NameGroup{name, 0, {}});
    }
    NameGroup& g = names[*found];
    g.count += 1;
    g.paths.append(catalog.cell(i, pathColumn));
  }
  const QString note = QStringLiteral("同名でも内容が同一とは限りません。参照先フォルダを確認");
  // Only names seen more than once become rows, in first-seen order, with every path joined by " |
  // ".
  for (const NameGroup& g : names) {
    if (g.count > 1)
      audit.collisions.appendRow({g.name, QString::number(g.count), g.paths.join(QStringLiteral(" | ")), note});
  }

  audit.statsLabel = QStringLiteral("容量監査: %1ファイル / %2　整理要確認 %3ファイル / %4")
                         .arg(project.files)
                         .arg(sizeText(project.bytes))
                         .arg(project.candidates)
                         .arg(sizeText(project.candidateBytes));
  audit.collisionLabel =
      QStringLiteral("同名衝突候補: %1グループ　※自動削除・自動統合は行いません").arg(audit.collisions.rowCount());
  return audit;
}

void ApplyStorageSearch(StorageAuditView* view) {
  const QString search = view->search.trimmed();
  for (int i = 0; i < view->folders.rowCount(); ++i) {
    problems::TableRow& row = view->folders.row(i);
    // No empty-search check is needed: SearchMatches passes everything for an empty needle. Folder
    // rows match on the folder name only, collision rows on the name and the paths.
    row.visible = SearchMatches(row.cells[kFolder], search);
  }
  for (int i = 0; i < view->collisions.rowCount(); ++i) {
    problems::TableRow& row = view->collisions.row(i);
    row.visible = SearchMatches(row.cells[kName] + QLatin1Char(' ') + row.cells[kPaths], search);
  }
}

}  // namespace orvane::assets
