/*
 * Builds, filters and exports the reference-trace table, whose columns are mode, kind, tag,
 * resource, resolved path, source file and line. Rows come from RefUse records or straight from a
 * report's ledger lines, and both paths start from MakeRefTraceTable, so they share one column
 * order. ApplyRefTraceFilter sets each row's visible flag from the view's mode, kind and search
 * fields. The CSV bytes then take only the rows that flag left visible.
 */
#include "assets/reference_trace.h"

#include <QDir>

#include "common/shared_texts.h"

namespace orvane::assets {
namespace {
// Cell indexes in the order MakeRefTraceTable declares its columns; the filter and
// RefTraceScenarioPath read cells through them, so both must change together.
enum { kMode, kKind, kTag, kResource, kResolved, kFile, kLine };
}  // namespace

RefTraceView::RefTraceView() : table(MakeRefTraceTable()) {}

Table MakeRefTraceTable() {
  return Table({{QStringLiteral("trMode"), QStringLiteral("参照"), 100},
                {QStringLiteral("trKind"), QStringLiteral("種類"), 100},
                {QStringLiteral("trTag"), QStringLiteral("タグ"), 100},
                {QStringLiteral("trResource"), QStringLiteral("素材"), 100},
                {QStringLiteral("trResolved"), QStringLiteral("解決パス"), 100},
                {QStringLiteral("trFile"), QStringLiteral("参照元"), 100},
                {QStringLiteral("trLine"), QStringLiteral("行"), 100}});
}

const QStringList& RefTraceModeItems() {
  static const QStringList items = {QStringLiteral("すべて"), QStringLiteral("静的"), QStringLiteral("動的")};
  return items;
}

const QStringList& RefTraceKindItems() {
  static const QStringList items = {QStringLiteral("すべて"), QStringLiteral("SE"), QStringLiteral("BGM"),
                                    QStringLiteral("背景"), QStringLiteral("画像")};
  return items;
}

Table BuildReferenceTrace(const QVector<RefUse>& refs) {
  Table table = MakeRefTraceTable();
  table.reserveRows(static_cast<int>(refs.size()));
  // These two texts are the only mode cells written, and they equal the non-"すべて" items of
  // RefTraceModeItems, so the mode filter can compare by plain equality.
  const QString dynamic = QStringLiteral("動的");
  const QString fixed = QStringLiteral("静的");
  for (const RefUse& r : refs) {
    table.appendRow({r.Dynamic ? dynamic : fixed, r.Kind, r.Tag, r.Resource, r.Resolved, r.File, r.Line});
  }
  return table;
}

Table ReadReferenceTrace(QByteArrayView report) {
  Table table = MakeRefTraceTable();
  // The rows take their room once: growing a hundred thousand of them doubles it for a moment.
  table.reserveRows(static_cast<int>(LedgerLineCount(report)));
  const QString dynamic = QStringLiteral("動的");
  const QString fixed = QStringLiteral("静的");
  common::SharedTexts texts;
  // The ledger's field order differs from the columns: f[0] kind, f[1] resource, f[2] file, f[3]
  // line, f[4] mode marker, then tag and resolved path; any f[4] but "DYNAMIC" reads as static.
  ForEachLedgerLine(report, [&](const QByteArrayView* f, int count) {
    // As a ledger record has them: no tag without a sixth field, nothing resolved without a seventh.
    table.appendRow({f[4] == "DYNAMIC" ? dynamic : fixed, texts.of(f[0]), count >= 6 ? texts.of(f[5]) : QString(),
                     texts.of(f[1]), count >= 7 ? texts.of(f[6]) : QString(), texts.of(f[2]), texts.of(f[3])});
  });
  return table;
}

void ApplyRefTraceFilter(RefTraceView* view) {
  const QString all = QStringLiteral("すべて");
  // An empty combo value counts as "すべて", so a view whose filters were never set shows every row
  // on these two tests.
  const QString mode = view->modeFilter.isEmpty() ? all : view->modeFilter;
  const QString kind = view->kindFilter.isEmpty() ? all : view->kindFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  // One buffer for every row's search text; clear() keeps its capacity, so rows after the first
  // need no new allocation.
  QString text;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const QStringList& c = row.cells;
    bool passes = (mode == all || mode == c[kMode]) && (kind == all || kind == c[kKind]);
    if (passes && !search.isEmpty()) {
      text.clear();
      // The mode column is left out of the searched text, so typing "動的" matches only rows whose
      // other cells contain it, not every dynamic row.
      for (int col : {kKind, kTag, kResource, kResolved, kFile, kLine}) text += QLatin1Char(' ') + c[col];
      passes = SearchMatches(text, search);
    }
    row.visible = passes;
    visible += passes ? 1 : 0;
  }
  // Visible count over all rows, e.g. three passing rows of ten give "表示 3/10件".
  view->statsLabel = QStringLiteral("参照履歴: 表示 %1/%2件").arg(visible).arg(view->table.rowCount());
}

CopyText CopyRefTraceRow(const Table& table, int rowIndex) {
  return CopyRowCells(table, rowIndex, QStringLiteral("参照履歴の選択行をコピーしました。"));
}

QByteArray RefTraceCsvBytes(const Table& table) { return ViewCsvBytes(RefTraceCsvTexts().headerLine, table); }

const CsvExportTexts& RefTraceCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"),
                                    QStringLiteral("Orvane_reference_trace.csv"),
                                    QStringLiteral("参照履歴CSVを保存できませんでした。\r\n"),
                                    QString(),
                                    QStringLiteral("参照履歴CSVを出力しました。"),
                                    QStringLiteral("参照,種類,タグ,素材,解決パス,参照元,行")};
  return texts;
}

QString RefTraceScenarioPath(const QString& projectRoot, const Table& table, int rowIndex) {
  // Out-of-range rows give an empty path. Example: root " C:/game " and file "first.ks" give
  // "C:/game/scenario/first.ks"; an absolute file cell is returned as is by QDir::filePath.
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  return QDir(QDir(projectRoot.trimmed()).filePath(QStringLiteral("scenario"))).filePath(table.cell(rowIndex, kFile));
}

}  // namespace orvane::assets
