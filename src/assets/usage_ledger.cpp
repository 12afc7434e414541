/*
 * Builds and filters the usage ledger: one row per catalogue row, in catalogue order, stating
 * whether the file is used, held or an unreferenced candidate, with its static reference count and
 * first reference. BuildUsageLedger indexes the references once, then BuildUsageLedgerFromIndex
 * looks each row up in that index. ApplyUsageFilter sets each row's visible flag from the state
 * combo and search text, and the CSV export writes only the rows still visible.
 */
#include "assets/usage_ledger.h"

namespace orvane::assets {
namespace {
// Cell indexes in MakeUsageLedgerTable's column order, used by the filter.
enum { kState, kKind, kName, kPath, kCount, kFirst };
}  // namespace

UsageLedgerView::UsageLedgerView() : table(MakeUsageLedgerTable()) {}

Table MakeUsageLedgerTable() {
  return Table({{QStringLiteral("usState"), QStringLiteral("状態"), 100},
                {QStringLiteral("usKind"), QStringLiteral("種類"), 100},
                {QStringLiteral("usName"), QStringLiteral("素材"), 100},
                {QStringLiteral("usPath"), QStringLiteral("相対パス"), 100},
                {QStringLiteral("usCount"), QStringLiteral("静的参照"), 100},
                {QStringLiteral("usFirst"), QStringLiteral("最初の参照元"), 100}});
}

const QStringList& UsageStateItems() {
  static const QStringList items = {QStringLiteral("すべて"), kStateUsed, kStateUnreferenced, kStateHeld};
  return items;
}

Table BuildUsageLedger(const QVector<RefUse>& refs, const Table& catalog) {
  return BuildUsageLedgerFromIndex(IndexReferences(refs), catalog);
}

Table BuildUsageLedgerFromIndex(const ReferenceIndex& refs, const Table& catalog) {
  Table table = MakeUsageLedgerTable();
  const int typeColumn = catalog.columnIndex(QStringLiteral("catalogType"));
  const int nameColumn = catalog.columnIndex(QStringLiteral("catalogName"));
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  table.reserveRows(catalog.rowCount());
  // One buffer that NormalizeAssetKeyInto refills for each lookup, first with the path and then
  // with the name.
  QString key;
  for (const problems::TableRow& row : catalog.rows()) {
    // A column the catalogue lacks reads as empty text through CellOf rather than failing.
    const QString& type = CellOf(row.cells, typeColumn);
    const QString& name = CellOf(row.cells, nameColumn);
    const QString& path = CellOf(row.cells, pathColumn);
    NormalizeAssetKeyInto(path, &key);
    const ReferenceUse* use = refs.find(key, false);
    const int count = use ? use->count : 0;
    // A path with at least one static reference is used; its count and first reference fill the
    // row and the name test is skipped.
    if (count > 0) {
      table.appendRow({kStateUsed, type, name, path, CountText(count), use->first});
      continue;
    }
    NormalizeAssetKeyInto(name, &key);
    // Otherwise the file name, not the path, decides: a normalised name listed in dynamicNames is
    // held, any other row, including one whose name normalises to empty, is an unreferenced
    // candidate; both show a count of 0.
    const QString& state = !key.isEmpty() && refs.dynamicNames.contains(key) ? kStateHeld : kStateUnreferenced;
    table.appendRow({state, type, name, path, CountText(0), QString()});
  }
  return table;
}

void ApplyUsageFilter(UsageLedgerView* view) {
  // An empty combo value counts as "すべて", so an unset filter passes every state.
  const QString filter = view->stateFilter.isEmpty() ? QStringLiteral("すべて") : view->stateFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const QStringList& c = row.cells;
    const bool statePasses = filter == QStringLiteral("すべて") || filter == c[kState];
    // The search covers kind, name, path and first reference, not the state or count cells.
    row.visible = statePasses &&
                  (search.isEmpty() ||
                   SearchMatches(QStringList{c[kKind], c[kName], c[kPath], c[kFirst]}.join(QLatin1Char(' ')), search));
    visible += row.visible ? 1 : 0;
  }
  // Visible rows over all rows, e.g. "表示 5/40ファイル".
  view->statsLabel = QStringLiteral("使用状況: 表示 %1/%2ファイル ※未参照候補は削除判定ではありません")
                         .arg(visible)
                         .arg(view->table.rowCount());
}

CopyText CopyUsageRow(const Table& table, int rowIndex) {
  return CopyRowCells(table, rowIndex, QStringLiteral("使用状況の選択素材をコピーしました。"));
}

QByteArray UsageCsvBytes(const Table& table) { return ViewCsvBytes(UsageCsvTexts().headerLine, table); }

const CsvExportTexts& UsageCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"),
                                    QStringLiteral("Orvane_usage_ledger.csv"),
                                    QStringLiteral("使用状況CSVを保存できませんでした。\r\n"),
                                    QString(),
                                    QStringLiteral("使用状況CSVを出力しました。"),
                                    QStringLiteral("状態,種類,素材,相対パス,静的参照,最初の参照元")};
  return texts;
}

}  // namespace orvane::assets
