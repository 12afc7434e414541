#include "assets/asset_intelligence.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "problems/shared_view_actions.h"

namespace orvane::assets {
namespace {
enum { kState, kKind, kName, kPath, kCount, kSources, kFirst, kRisk };

struct KeyUse {
  int count = 0;
  QString first;
  QSet<QString> sources;  // scenario file names, lower-cased
};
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

QString AssetKindFromRelativeV28(const QString& relativePath) {
  const QStringView p(relativePath);
  if (HasFolderPrefix(p, QLatin1String("sound\\"))) return QStringLiteral("SE");
  if (HasFolderPrefix(p, QLatin1String("bgm\\"))) return QStringLiteral("BGM");
  if (HasFolderPrefix(p, QLatin1String("bgimage\\"))) return QStringLiteral("背景");
  if (HasFolderPrefix(p, QLatin1String("fgimage\\")) || HasFolderPrefix(p, QLatin1String("image\\"))) {
    return QStringLiteral("画像");
  }
  return QStringLiteral("その他");
}

Table BuildAssetIntelligence(const QVector<RefUseV26>& refs, const Table& catalog) {
  QHash<QString, KeyUse> uses;
  QSet<QString> dynamicNames;
  bool dynamicPresent = false;
  // Ledger rows come file by file, so the lowered name of the last file serves most rows.
  QString lastFile;
  QString lastFileLower;
  for (const RefUseV26& ref : refs) {
    if (ref.Dynamic) {
      dynamicPresent = true;
      const QString name = NormalizeAssetKeyV26(FileNamePart(ref.Resource));
      if (!name.isEmpty()) dynamicNames.insert(name);
      continue;
    }
    const QString key = StaticReferenceKey(ref);
    // An empty key equals only a catalogue row whose path is blank as well.
    KeyUse& use = uses[key];
    if (use.count++ == 0) use.first = QStringLiteral("%1 (行 %2)").arg(ref.File, ref.Line);
    if (ref.File != lastFile || lastFile.isNull()) {
      lastFile = ref.File;
      lastFileLower = ref.File.toLower();
    }
    use.sources.insert(lastFileLower);
  }

  Table table = MakeAssetIntelTable();
  const int nameColumn = catalog.columnIndex(QStringLiteral("catalogName"));
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  table.reserveRows(catalog.rowCount());
  for (int i = 0; i < catalog.rowCount(); ++i) {
    const QString name = catalog.cell(i, nameColumn);
    const QString path = catalog.cell(i, pathColumn);
    const auto found = uses.constFind(NormalizeAssetKeyV26(path));
    const int count = found == uses.cend() ? 0 : found->count;
    const int sources = found == uses.cend() ? 0 : static_cast<int>(found->sources.size());
    const QString first = found == uses.cend() ? QString() : found->first;
    const QString nameKey = NormalizeAssetKeyV26(name);
    const bool nameMatched = !nameKey.isEmpty() && dynamicNames.contains(nameKey);
    QString state;
    QString grade;
    if (count >= 2) {
      state = QStringLiteral("多重参照");
      grade = kGradeExempt;
    } else if (count == 1) {
      state = QStringLiteral("使用中");
      grade = kGradeExempt;
    } else if (nameMatched) {
      state = QStringLiteral("判定保留");
      grade = kGradeLow;
    } else {
      state = QStringLiteral("未参照候補");
      grade = dynamicPresent ? kGradeLow : kGradeMedium;
    }
    table.appendRow({state, AssetKindFromRelativeV28(path), name, path, QString::number(count),
                     QString::number(sources), first, grade});
  }
  return table;
}

void ApplyAssetIntelFilterV28(AssetIntelView* view) {
  const QString stateFilter = view->stateFilter.isEmpty() ? QStringLiteral("すべて") : view->stateFilter;
  const QString kindFilter = view->kindFilter.isEmpty() ? QStringLiteral("すべて") : view->kindFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const QStringList& c = row.cells;
    const bool statePasses = stateFilter == QStringLiteral("すべて") || stateFilter == c[kState] ||
                             (stateFilter == QStringLiteral("使用中") && c[kState] == QStringLiteral("多重参照"));
    const bool kindPasses = kindFilter == QStringLiteral("すべて") || kindFilter == c[kKind];
    bool searchPasses = search.isEmpty();
    if (!searchPasses) {
      QString text;
      for (int col : {kKind, kName, kPath, kCount, kSources, kFirst, kRisk}) text += QLatin1Char(' ') + c[col];
      searchPasses = SearchMatches(text, search);
    }
    row.visible = statePasses && kindPasses && searchPasses;
    visible += row.visible ? 1 : 0;
  }
  view->statsLabel = QStringLiteral("素材分析: 表示 %1/%2件  ※未参照候補は自動削除しません").arg(visible).arg(view->table.rowCount());
}

CopyText CopyAssetIntelRow(const Table& table, int rowIndex) {
  return CopyRowCells(table, rowIndex, QStringLiteral("素材分析の選択行をコピーしました。"));
}

QString AssetIntelCsvText(const Table& table) {
  return ViewCsvText(QStringLiteral("状態,種類,素材,相対パス,静的参照,参照元数,最初の参照,整理安全度"), table);
}

const CsvExportTexts& AssetIntelCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"), QStringLiteral("Orvane_asset_intelligence.csv"),
                                    QStringLiteral("素材分析CSVを保存できませんでした。\r\n"), QString(),
                                    QStringLiteral("素材分析CSVを出力しました。")};
  return texts;
}

QStringList AssetIntelOpenCandidates(const QString& projectRoot, const Table& table, int rowIndex) {
  QStringList paths;
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return paths;
  const QDir root(projectRoot.trimmed());
  QString first = table.cell(rowIndex, kFirst);
  if (!IsBlank(first)) {
    const qsizetype cut = first.lastIndexOf(QStringLiteral(" (行 "));
    if (cut > 0) first = first.left(cut);
    const QString scenario = QDir(root.filePath(QStringLiteral("scenario"))).filePath(first);
    if (QFileInfo(scenario).isFile()) paths.append(scenario);
  }
  const QString rel = table.cell(rowIndex, kPath);
  if (!rel.isEmpty()) {
    const QString asset = problems::ProjectFilePath(projectRoot, rel);
    if (QFileInfo(asset).isFile()) paths.append(asset);
  }
  return paths;
}

}  // namespace orvane::assets
