/*
 * Builds the reference matrix, one row per asset-index row: the tag content yields a storage
 * value, and the catalogue decides whether that resource exists. ExtractStorage and
 * IsDynamicContent pick the value and rule out variable-driven references, and
 * CatalogResourceIndex, built once per BuildReferenceMatrix call, answers each lookup from hashes.
 * ApplyRefMatrixFilter then marks rows visible by state and search text, and the copy and CSV
 * helpers hand the table to the shared view code.
 */
#include "assets/reference_matrix.h"

#include "assets/reference_ledger.h"
#include "assets/tag_attributes.h"

namespace orvane::assets {
namespace {
// Column positions in the order MakeRefMatrixTable declares them; ApplyRefMatrixFilter reads cells
// by these, so both must stay in step.
enum { kState, kType, kResource, kFile, kLine, kDetail };

QString NormalisedResource(const QString& text) {
  return QString(text).replace(QLatin1Char('/'), QLatin1Char('\\')).trimmed().toLower();
}
}  // namespace

RefMatrixView::RefMatrixView() : table(MakeRefMatrixTable()) {}

Table MakeRefMatrixTable() {
  return Table({{QStringLiteral("mxState"), QStringLiteral("状態"), 100},
                {QStringLiteral("mxType"), QStringLiteral("種類"), 100},
                {QStringLiteral("mxResource"), QStringLiteral("参照素材"), 100},
                {QStringLiteral("mxFile"), QStringLiteral("参照元"), 100},
                {QStringLiteral("mxLine"), QStringLiteral("行"), 100},
                {QStringLiteral("mxDetail"), QStringLiteral("内容"), 100}});
}

// The first item means no state filter; ApplyRefMatrixFilter compares against the same literal.
const QStringList& RefMatrixStateItems() {
  static const QStringList items = {QStringLiteral("すべて"), kMatrixExists, kMatrixMissing, kMatrixPending};
  return items;
}

QString ExtractStorage(const QString& content) {
  if (content.isEmpty()) return {};
  const TagAttributes tag(content);
  if (!tag.found()) return {};
  // For button and mask tags whose content carries the missing-image marker, the graphic attribute
  // names the resource; every other tag uses storage.
  const bool imageParamIsGraphic = tag.name() == QLatin1String("button") || tag.name() == QLatin1String("mask");
  if (imageParamIsGraphic && content.contains(QStringLiteral("[不足画像: "))) {
    return tag.value(QLatin1String("graphic"));
  }
  return tag.value(QLatin1String("storage"));
}

bool IsDynamicContent(const QString& content) {
  // A plain substring test: a variable prefix anywhere in the content makes it dynamic.
  for (const char* prefix : {"&mp.", "&f.", "&sf.", "&tf."}) {
    if (content.contains(QLatin1String(prefix))) return true;
  }
  return false;
}

CatalogResourceIndex::CatalogResourceIndex(const Table& catalog) {
  const int nameColumn = catalog.columnIndex(QStringLiteral("catalogName"));
  const int pathColumn = catalog.columnIndex(QStringLiteral("catalogPath"));
  for (const problems::TableRow& row : catalog.rows()) {
    // Names are matched whole, lower-cased; paths are stored with "\" separators under their own
    // file-name part.
    names_.insert(CellOf(row.cells, nameColumn).toLower());
    const QString path = QString(CellOf(row.cells, pathColumn)).replace(QLatin1Char('/'), QLatin1Char('\\')).toLower();
    pathsByName_[FileNamePart(path)].append(path);
  }
}

bool CatalogResourceIndex::contains(const QString& resource) const {
  if (IsBlank(resource)) return false;
  const QString normalised = NormalisedResource(resource);
  const QString name = FileNamePart(normalised);
  // A bare name is matched against catalogue names in any folder.
  if (!normalised.contains(QLatin1Char('\\'))) return names_.contains(name);
  // A path that ends with the resource ends with its file-name part after a separator, so
  // only the paths of that file name can match.
  const auto found = pathsByName_.constFind(name);
  if (found == pathsByName_.cend()) return false;
  for (const QString& path : *found) {
    // Only paths sharing the file-name part are tested: "bg\sky.png" matches "img\bg\sky.png".
    if (path.endsWith(normalised)) return true;
  }
  return false;
}

Table BuildReferenceMatrix(const Table& assetIndex, const Table& catalog) {
  Table table = MakeRefMatrixTable();
  const int kindColumn = assetIndex.columnIndex(QStringLiteral("kind"));
  const int fileColumn = assetIndex.columnIndex(QStringLiteral("file"));
  const int lineColumn = assetIndex.columnIndex(QStringLiteral("line"));
  const int contentColumn = assetIndex.columnIndex(QStringLiteral("content"));
  const CatalogResourceIndex files(catalog);
  table.reserveRows(assetIndex.rowCount());
  for (const problems::TableRow& row : assetIndex.rows()) {
    const QString& content = CellOf(row.cells, contentColumn);
    const QString storage = ExtractStorage(content);
    // Dynamic content and content without a storage value stay pending; only the rest are looked
    // up.
    QString state = kMatrixPending;
    if (!IsDynamicContent(content) && !storage.isEmpty()) {
      state = files.contains(storage) ? kMatrixExists : kMatrixMissing;
    }
    table.appendRow({state, CellOf(row.cells, kindColumn), storage, CellOf(row.cells, fileColumn),
                     CellOf(row.cells, lineColumn), content});
  }
  return table;
}

void ApplyRefMatrixFilter(RefMatrixView* view) {
  // An empty filter is read as the "all" item.
  const QString filter = view->stateFilter.isEmpty() ? QStringLiteral("すべて") : view->stateFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const QStringList& c = row.cells;
    // The state must equal the cell exactly.
    const bool statePasses = filter == QStringLiteral("すべて") || filter == c[kState];
    row.visible =
        statePasses &&
        (search.isEmpty() ||
         SearchMatches(QStringList{c[kType], c[kResource], c[kFile], c[kDetail]}.join(QLatin1Char(' ')), search));
    visible += row.visible ? 1 : 0;
  }
  view->statsLabel = QStringLiteral("参照照合: 表示 %1/%2件").arg(visible).arg(view->table.rowCount());
}

CopyText CopyRefMatrixRow(const Table& table, int rowIndex) {
  return CopyRowCells(table, rowIndex, QStringLiteral("参照照合の選択行をコピーしました。"));
}

QByteArray RefMatrixCsvBytes(const Table& table) { return ViewCsvBytes(RefMatrixCsvTexts().headerLine, table); }

const CsvExportTexts& RefMatrixCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"),
                                    QStringLiteral("Orvane_reference_matrix.csv"),
                                    QStringLiteral("参照照合CSVを保存できませんでした。\r\n"),
                                    QString(),
                                    QStringLiteral("参照照合CSVを出力しました。"),
                                    QStringLiteral("状態,種類,参照素材,参照元,行,内容")};
  return texts;
}

}  // namespace orvane::assets
