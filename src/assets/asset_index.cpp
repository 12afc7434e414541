/*
 * Builds and serves the reference-index tab. BuildAssetIndex reads the report's index block into
 * rows of kind, file, line and content. The filter hides rows by kind, by search and by a
 * problems-only switch, and it rewrites the count and stats labels from the rows left visible. The
 * remaining helpers turn a row into copy text, a tooltip, CSV bytes or the scenario file path it
 * names.
 */
#include "assets/asset_index.h"

#include <QDir>

#include "assets/reference_ledger.h"

namespace orvane::assets {
namespace {
// These are the cell positions in MakeAssetIndexTable's column order.
enum { kKind, kFile, kLine, kContent };
}

AssetIndexView::AssetIndexView() : table(MakeAssetIndexTable()) {}

Table MakeAssetIndexTable() {
  return Table({{QStringLiteral("kind"), QStringLiteral("種類"), 100},
                {QStringLiteral("file"), QStringLiteral("ファイル"), 100},
                {QStringLiteral("line"), QStringLiteral("行"), 100},
                {QStringLiteral("content"), QStringLiteral("参照内容"), 100}});
}

const QStringList& AssetIndexFilterItems() {
  static const QStringList items = {QStringLiteral("すべて"), kAssetIndexAudio, kAssetIndexOther};
  return items;
}

Table BuildAssetIndex(QByteArrayView report) {
  Table table = MakeAssetIndexTable();
  for (const QStringList& f : ReadAssetIndexBlock(report)) {
    // Records with fewer than four fields are skipped, and fields from the fourth on are rejoined
    // with tabs into the content cell.
    if (f.size() < 4) continue;
    // Only a first field exactly equal to the marker compared here becomes the audio kind; every
    // other marker becomes the other kind.
    const QString kind = f[0] == QStringLiteral("□") ? kAssetIndexAudio : kAssetIndexOther;
    table.appendRow({kind, f[1], f[2], f.mid(3).join(QLatin1Char('\t'))});
  }
  return table;
}

void ApplyAssetIndexFilter(AssetIndexView* view) {
  const QString filter = view->kindFilter.isEmpty() ? QStringLiteral("すべて") : view->kindFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  int audio = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const QString& kind = row.cells[kKind];
    const bool kindPasses = filter == QStringLiteral("すべて") || filter == kind;
    const bool searchPasses = search.isEmpty() || SearchMatches(row.cells[kFile] + QLatin1Char(' ') + row.cells[kLine] +
                                                                    QLatin1Char(' ') + row.cells[kContent],
                                                                search);
    // A row needs action when its kind contains any of these four words; with onlyProblems unset,
    // this test hides nothing.
    const bool needsAction = kind.contains(QStringLiteral("不足")) || kind.contains(QStringLiteral("静的素材")) ||
                             kind.contains(QStringLiteral("遷移")) || kind.contains(QStringLiteral("必須"));
    row.visible = kindPasses && searchPasses && (!view->onlyProblems || needsAction);
    if (!row.visible) continue;
    ++visible;
    // Audio is counted among visible rows only, so the other count is visible minus audio: 10
    // visible with 3 audio shows 7 others.
    if (kind.contains(QStringLiteral("SE/BGM"))) ++audio;
  }
  view->countLabel = QStringLiteral("%1件").arg(visible);
  view->statsLabel =
      QStringLiteral("参照DB: 表示 %1 / 音声 %2 / その他 %3").arg(visible).arg(audio).arg(visible - audio);
}

bool IsAssetIndexRowBold(const Table& table, int rowIndex) {
  // Bold uses the same missing-asset word as the needs-action test.
  return table.cell(rowIndex, kKind).contains(QStringLiteral("不足"));
}

QString AssetIndexToolTip(const Table& table, int rowIndex) { return table.cell(rowIndex, kContent); }

CopyText CopyAssetIndexRow(const Table& table, int rowIndex) {
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  const QStringList& c = table.row(rowIndex).cells;
  // The copy gives kind, then the file with its line in parentheses, then the content, separated
  // by tabs.
  return {QStringLiteral("%1\t%2 (行 %3)\t%4").arg(c[kKind], c[kFile], c[kLine], c[kContent]),
          QStringLiteral("素材参照をコピーしました。")};
}

CopyText CopyAssetLocation(const Table& table, int rowIndex) {
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  const QStringList& c = table.row(rowIndex).cells;
  // A row with no file copies nothing, and the line suffix is added only when the line cell is not
  // blank.
  if (IsBlank(c[kFile])) return {};
  QString text = c[kFile];
  if (!IsBlank(c[kLine])) text += QStringLiteral(" (行 ") + c[kLine] + QLatin1Char(')');
  return {text, QStringLiteral("参照場所をコピーしました。")};
}

CopyText CopyVisibleAssetRefs(const Table& table) {
  QString text;
  for (const problems::TableRow& row : table.rows()) {
    if (!row.visible) continue;
    // Every visible row ends in CR LF, and no header line is written.
    text += row.cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  return {text, QStringLiteral("表示中の素材参照をコピーしました。")};
}

QByteArray AssetIndexCsvBytes(const Table& table) { return ViewCsvBytes(AssetIndexCsvTexts().headerLine, table); }

const CsvExportTexts& AssetIndexCsvTexts() {
  static const CsvExportTexts texts{
      QStringLiteral("CSVファイル (*.csv)|*.csv"),       QStringLiteral("orvane_asset_index.csv"),
      QStringLiteral("CSVを保存できませんでした。\r\n"), QStringLiteral("素材参照CSVの出力に失敗しました。"),
      QStringLiteral("素材参照CSVを出力しました。"),     QStringLiteral("\"種類\",\"ファイル\",\"行\",\"参照内容\"")};
  return texts;
}

QString AssetIndexScenarioPath(const QString& projectRoot, const Table& table, int rowIndex) {
  const QString file = table.cell(rowIndex, kFile);
  // An empty file cell, an empty root or an all-blank root gives no path.
  if (file.isEmpty() || projectRoot.isEmpty() || projectRoot.trimmed().isEmpty()) return {};
  // The file is resolved under the trimmed root's scenario folder, and QDir::filePath keeps an
  // absolute file name as it is.
  return QDir(QDir(projectRoot.trimmed()).filePath(QStringLiteral("scenario"))).filePath(file);
}

}  // namespace orvane::assets
