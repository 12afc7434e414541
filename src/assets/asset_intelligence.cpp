/*
 * Builds the asset-analysis table by matching each catalogue row against a reference index, then
 * filters, copies, exports and opens its rows. Each row is first looked up by its normalized path
 * key; rows with no static reference are then checked by their normalized file name against the
 * dynamic names. The kind comes from the path's folder prefix, and the row gets a state and a
 * cleanup grade. The filter reads cells by the positional enum below, so that enum,
 * MakeAssetIntelTable and the CSV header line must list the same eight columns in the same order.
 */
#include "assets/asset_intelligence.h"

#include <QDir>
#include <QFileInfo>

#include "problems/shared_view_actions.h"

namespace orvane::assets {
namespace {
// Cell positions matching the column order of MakeAssetIntelTable; the filter and the
// open-candidate code index rows by these, so reordering the columns means reordering this list.
enum { kState, kKind, kName, kPath, kCount, kSources, kFirst, kRisk };
}  // namespace

AssetIntelView::AssetIntelView() : table(MakeAssetIntelTable()) {}

Table MakeAssetIntelTable() {
  return Table({{QStringLiteral("aiState"), QStringLiteral("状態"), 100},
                {QStringLiteral("aiKind"), QStringLiteral("種類"), 100},
                {QStringLiteral("aiName"), QStringLiteral("素材"), 100},
                {QStringLiteral("aiPath"), QStringLiteral("相対パス"), 100},
                {QStringLiteral("aiCount"), QStringLiteral("静的参照"), 100},
                {QStringLiteral("aiSources"), QStringLiteral("参照元数"), 100},
                {QStringLiteral("aiFirst"), QStringLiteral("最初の参照"), 100},
                {QStringLiteral("aiRisk"), QStringLiteral("整理安全度"), 100}});
}

const QStringList& AssetIntelStateItems() {
  static const QStringList items = {QStringLiteral("すべて"), QStringLiteral("使用中"), QStringLiteral("未参照候補"),
                                    QStringLiteral("判定保留"), QStringLiteral("多重参照")};
  return items;
}

const QStringList& AssetIntelKindItems() {
  static const QStringList items = {QStringLiteral("すべて"), QStringLiteral("SE"), QStringLiteral("BGM"),
                                    QStringLiteral("背景"), QStringLiteral("画像")};
  return items;
}

QString AssetKindFromRelative(const QString& relativePath) { return AssetKindFromRelative(QStringView(relativePath)); }

// Prefixes are tried in this order and the first match wins, so "fgimage\x.png" and "image\x.png"
// both give 画像, and a path under no listed folder gives その他. The prefixes are written with
// backslashes. Each call returns a copy of a function-static string.
QString AssetKindFromRelative(QStringView p) {
  static const QString se = QStringLiteral("SE");
  static const QString bgm = QStringLiteral("BGM");
  static const QString background = QStringLiteral("背景");
  static const QString image = QStringLiteral("画像");
  static const QString other = QStringLiteral("その他");
  if (HasFolderPrefix(p, QLatin1String("sound\\"))) return se;
  if (HasFolderPrefix(p, QLatin1String("bgm\\"))) return bgm;
  if (HasFolderPrefix(p, QLatin1String("bgimage\\"))) return background;
  if (HasFolderPrefix(p, QLatin1String("fgimage\\")) || HasFolderPrefix(p, QLatin1String("image\\"))) return image;
  return other;
}

// Indexes the raw references in one pass and builds from that index; callers that already hold an
// index call the FromIndex form directly.
Table BuildAssetIntelligence(const QVector<RefUse>& refs, const Table& catalog) {
  return BuildAssetIntelligenceFromIndex(IndexReferences(refs), catalog);
}

Table BuildAssetIntelligenceFromIndex(const ReferenceIndex& refs, const Table& catalog) {
  static const QString multi = QStringLiteral("多重参照");
  static const QString used = QStringLiteral("使用中");
  static const QString held = QStringLiteral("判定保留");
  static const QString unreferenced = QStringLiteral("未参照候補");
  Table table = MakeAssetIntelTable();
  const int nameColumn = catalog.columnIndex(QStringLiteral("catalogName"));
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  table.reserveRows(catalog.rowCount());
  // One buffer is reused for every key. NormalizeAssetKeyInto rewrites it with the path key and
  // then, for unreferenced rows, with the name key.
  QString key;
  for (const problems::TableRow& row : catalog.rows()) {
    const QString& name = CellOf(row.cells, nameColumn);
    const QString& path = CellOf(row.cells, pathColumn);
    // An empty path key matches the references whose key is empty as well.
    NormalizeAssetKeyInto(path, &key);
    const ReferenceUse* use = refs.find(key, true);
    const int count = use ? use->count : 0;
    const QString& kind = AssetKindFromRelative(path);
    // Since count is only non-zero when use was found, use is non-null inside this branch. A count
    // of 1 gives used and a count of 3 gives multi, and both get the exempt grade.
    if (count > 0) {
      table.appendRow({count >= 2 ? multi : used, kind, name, path, CountText(count), CountText(use->sources),
                       use->first, kGradeExempt});
      continue;
    }
    // Reached only with no static reference. The name is looked up among dynamicNames, and an
    // empty name key never matches. The grade is low if the name matched or if the index saw any
    // dynamic reference at all, otherwise medium. For example, an unmatched row in a project with
    // dynamicPresent set is shown as unreferenced but graded low.
    NormalizeAssetKeyInto(name, &key);
    const bool nameMatched = !key.isEmpty() && refs.dynamicNames.contains(key);
    const QString& grade = nameMatched || refs.dynamicPresent ? kGradeLow : kGradeMedium;
    table.appendRow(
        {nameMatched ? held : unreferenced, kind, name, path, CountText(0), CountText(0), QString(), grade});
  }
  return table;
}

void ApplyAssetIntelFilter(AssetIntelView* view) {
  // An empty combo value is treated as the show-all item, so a view whose filters were never set
  // shows every row.
  const QString stateFilter = view->stateFilter.isEmpty() ? QStringLiteral("すべて") : view->stateFilter;
  const QString kindFilter = view->kindFilter.isEmpty() ? QStringLiteral("すべて") : view->kindFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const QStringList& c = row.cells;
    // The used filter also admits multi rows, because a multiply referenced asset is in use too.
    // Every other filter value must equal the state cell exactly.
    const bool statePasses = stateFilter == QStringLiteral("すべて") || stateFilter == c[kState] ||
                             (stateFilter == QStringLiteral("使用中") && c[kState] == QStringLiteral("多重参照"));
    const bool kindPasses = kindFilter == QStringLiteral("すべて") || kindFilter == c[kKind];
    bool searchPasses = search.isEmpty();
    if (!searchPasses) {
      QString text;
      // Every column except state goes into the searched text, each preceded by a space, so the
      // search cannot match on the state column.
      for (int col : {kKind, kName, kPath, kCount, kSources, kFirst, kRisk}) text += QLatin1Char(' ') + c[col];
      searchPasses = SearchMatches(text, search);
    }
    row.visible = statePasses && kindPasses && searchPasses;
    visible += row.visible ? 1 : 0;
  }
  // Writes visible/total, counting rows whose visible flag was set in this pass.
  view->statsLabel =
      QStringLiteral("素材分析: 表示 %1/%2件  ※未参照候補は自動削除しません").arg(visible).arg(view->table.rowCount());
}

CopyText CopyAssetIntelRow(const Table& table, int rowIndex) {
  return CopyRowCells(table, rowIndex, QStringLiteral("素材分析の選択行をコピーしました。"));
}

QByteArray AssetIntelCsvBytes(const Table& table) { return ViewCsvBytes(AssetIntelCsvTexts().headerLine, table); }

const CsvExportTexts& AssetIntelCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"),
                                    QStringLiteral("Orvane_asset_intelligence.csv"),
                                    QStringLiteral("素材分析CSVを保存できませんでした。\r\n"),
                                    QString(),
                                    QStringLiteral("素材分析CSVを出力しました。"),
                                    QStringLiteral("状態,種類,素材,相対パス,静的参照,参照元数,最初の参照,整理安全度")};
  return texts;
}

// Returns zero, one or two paths: none for an out-of-range row, and only files that exist.
QStringList AssetIntelOpenCandidates(const QString& projectRoot, const Table& table, int rowIndex) {
  QStringList paths;
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return paths;
  const QDir root(projectRoot.trimmed());
  QString first = table.cell(rowIndex, kFirst);
  if (!IsBlank(first)) {
    // The first-reference cell may end in a line suffix, as in "a.ks (行 12)". Cutting at the last
    // " (行 " leaves "a.ks". If the marker is at position 0, cut is 0 and the cell is kept whole.
    const qsizetype cut = first.lastIndexOf(QStringLiteral(" (行 "));
    if (cut > 0) first = first.left(cut);
    const QString scenario = QDir(root.filePath(QStringLiteral("scenario"))).filePath(first);
    if (QFileInfo(scenario).isFile()) paths.append(scenario);
  }
  const QString rel = table.cell(rowIndex, kPath);
  if (!rel.isEmpty()) {
    // The asset path goes through ProjectFilePath with the root as given, while the scenario path
    // above is built from the trimmed root.
    const QString asset = problems::ProjectFilePath(projectRoot, rel);
    if (QFileInfo(asset).isFile()) paths.append(asset);
  }
  return paths;
}

}  // namespace orvane::assets
