/*
 * Turns the asset-intelligence table into a cleanup table. Each row gets a verdict and a reason
 * from its state and grade, plus the file's current size and modification time. Those two values
 * reuse stamps the catalogue already read wherever the full path matches. The view then filters
 * rows by the chosen display filter and a search over the text columns, and counts visible and
 * review rows for its status line. Row selection, copy and CSV export read cells by the same fixed
 * column positions, and nothing here deletes a file.
 */
#include "assets/cleanup_candidates.h"

#include <QDir>
#include <QFileInfo>

#include "assets/file_stamp.h"
#include "assets/reference_ledger.h"
#include "problems/shared_view_actions.h"

namespace orvane::assets {
namespace {
// Column positions in the order MakeCleanupTable declares its columns; ApplyCleanupFilter and
// SelectedCleanupPath index cells by these, so a change to the column order needs a matching
// change here.
enum { kVerdict, kKind, kName, kPath, kSize, kModified, kReason };
// ApplyCleanupFilter compares verdict cells against these exact strings, so CleanupVerdictFor must
// return these same objects' texts for the filter and the review count to work.
const QString kReview = QStringLiteral("要確認");
const QString kHold = QStringLiteral("保留");
}  // namespace

CleanupView::CleanupView() : table(MakeCleanupTable()) {}

Table MakeCleanupTable() {
  return Table({{QStringLiteral("clState"), QStringLiteral("判定"), 100},
                {QStringLiteral("clKind"), QStringLiteral("種類"), 100},
                {QStringLiteral("clName"), QStringLiteral("素材"), 100},
                {QStringLiteral("clPath"), QStringLiteral("相対パス"), 100},
                {QStringLiteral("clSize"), QStringLiteral("サイズ"), 100},
                {QStringLiteral("clModified"), QStringLiteral("更新日時"), 100},
                {QStringLiteral("clReason"), QStringLiteral("根拠 / 注意"), 100}});
}

// ApplyCleanupFilter matches the display filter against these texts; an empty filter counts as the
// first, and any text other than the first two shows every row.
const QStringList& CleanupFilterItems() {
  static const QStringList items = {QStringLiteral("候補のみ"), QStringLiteral("候補＋保留"), QStringLiteral("すべて")};
  return items;
}

// Chosen by exact text match. "未参照候補" gives a review verdict, with the stronger warning only when
// grade is "低". "判定保留" gives hold, and any other state, empty included, gives "使用中". Example:
// state "未参照候補" with grade "中" gives 要確認 with the plugin/JavaScript reason.
CleanupVerdict CleanupVerdictFor(const QString& intelState, const QString& grade) {
  if (intelState == QStringLiteral("未参照候補")) {
    if (grade == QStringLiteral("低")) {
      return {kReview, QStringLiteral("静的参照0件。ただし動的参照が存在するため削除禁止・手動確認")};
    }
    return {kReview, QStringLiteral("静的参照0件。プラグイン・JavaScript・ゲーム内生成参照を確認してから判断")};
  }
  if (intelState == QStringLiteral("判定保留")) {
    return {kHold, QStringLiteral("動的参照と一致する可能性あり。削除候補にはしない")};
  }
  return {QStringLiteral("使用中"), QStringLiteral("静的参照あり。整理対象外")};
}

// Output rows keep intel's order and count, one per input row, whatever their verdict.
Table BuildCleanupCandidates(const Table& intel, const QString& projectRoot, const CatalogFileFacts* known) {
  Table table = MakeCleanupTable();
  const int stateColumn = intel.columnIndex(QStringLiteral("aiState"));
  const int kindColumn = intel.columnIndex(QStringLiteral("aiKind"));
  const int nameColumn = intel.columnIndex(QStringLiteral("aiName"));
  const int pathColumn = intel.columnIndex(QStringLiteral("aiPath"));
  const int gradeColumn = intel.columnIndex(QStringLiteral("aiRisk"));
  table.reserveRows(intel.rowCount());
  // Trimmed so spaces around the root setting don't end up in every file path.
  const QDir root(projectRoot.trimmed());
  const bool slashSeparated = QDir::separator() != QLatin1Char('\\');
  ViewSizeTexts sizes;
  // Zero-byte text, shown for rows with a blank path or a file that isn't found.
  const QString noSize = sizes.text(0);
  FolderStampReader stamps;
  // A stamp costs a system call; the catalogue has just made one for each of these files.
  QHash<QString, qsizetype> knownRow;
  // Known stamps are used only when the snapshot is valid and has one stamp per path; otherwise
  // every row reads its own stamp. Empty paths are left out so they never match.
  if (known && known->valid && known->paths.size() == known->stamps.size()) {
    knownRow.reserve(known->paths.size());
    for (qsizetype i = 0; i < known->paths.size(); ++i) {
      if (!known->paths[i].isEmpty()) knownRow.insert(known->paths[i], i);
    }
  }
  // Keys are full paths; the catalogue stores them with backslashes already turned into "/" on
  // slash systems, so the backslash retry below is also what finds those known entries.
  const auto stampOf = [&](const QString& path) {
    const auto found = knownRow.constFind(path);
    return found != knownRow.cend() ? known->stamps[*found] : stamps.read(path);
  };
  ViewTimeTexts times;
  for (const problems::TableRow& row : intel.rows()) {
    const QStringList& cells = row.cells;
    const CleanupVerdict v = CleanupVerdictFor(CellOf(cells, stateColumn), CellOf(cells, gradeColumn));
    const QString& rel = CellOf(cells, pathColumn);
    QString size = noSize;
    QString time;
    if (!IsBlank(rel)) {
      FileStamp stamp = stampOf(root.filePath(rel));
      // Paths written with backslashes name the same file where "/" separates.
      if (!stamp.exists && slashSeparated && rel.contains(QLatin1Char('\\'))) {
        stamp = stampOf(root.filePath(QString(rel).replace(QLatin1Char('\\'), QLatin1Char('/'))));
      }
      if (stamp.exists) {
        size = sizes.text(stamp.size);
        time = times.utcText(stamp.modifiedUtcSeconds);
      }
    }
    // Cells in kVerdict..kReason order; time stays empty when no file was found.
    table.appendRow({v.verdict, CellOf(cells, kindColumn), CellOf(cells, nameColumn), rel, size, time, v.reason});
  }
  return table;
}

// Example: 10 rows, filter "候補＋保留", 3 review and 2 hold rows, no search: 5 rows stay visible and
// the label reads 表示 5/10件（要確認 3件）.
void ApplyCleanupFilter(CleanupView* view) {
  const QString filter = view->displayFilter.isEmpty() ? QStringLiteral("候補のみ") : view->displayFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  int review = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const QStringList& c = row.cells;
    bool displayPasses = true;
    if (filter == QStringLiteral("候補のみ")) {
      displayPasses = c[kVerdict] == kReview;
    } else if (filter == QStringLiteral("候補＋保留")) {
      displayPasses = c[kVerdict] == kReview || c[kVerdict] == kHold;
    }
    bool searchPasses = search.isEmpty();
    if (!searchPasses) {
      QString text;
      // The verdict column isn't searched; cells are joined with leading spaces so that text from
      // two neighbouring cells is not run together.
      for (int col : {kKind, kName, kPath, kSize, kModified, kReason}) text += QLatin1Char(' ') + c[col];
      searchPasses = SearchMatches(text, search);
    }
    // Every row's flag is rewritten on each call, so the result depends only on the current filter
    // and search.
    row.visible = displayPasses && searchPasses;
    if (!row.visible) continue;
    ++visible;
    if (c[kVerdict] == kReview) ++review;
  }
  view->statsLabel = QStringLiteral("整理候補: 表示 %1/%2件（要確認 %3件） ※この画面から削除は行いません")
                         .arg(visible)
                         .arg(view->table.rowCount())
                         .arg(review);
}

// A rowIndex of -1, for no selection, falls into the range check and yields an empty path.
QString SelectedCleanupPath(const QString& projectRoot, const Table& table, int rowIndex) {
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  const QString rel = table.cell(rowIndex, kPath);
  if (IsBlank(rel)) return {};
  return problems::ProjectFilePath(projectRoot, rel);
}

CopyText CopyCleanupRow(const Table& table, int rowIndex) {
  return CopyRowCells(table, rowIndex, QStringLiteral("整理候補の選択行をコピーしました。"));
}

// The header line comes from CleanupCsvTexts, whose column names follow the table's column order.
QByteArray CleanupCsvBytes(const Table& table) { return ViewCsvBytes(CleanupCsvTexts().headerLine, table); }

const CsvExportTexts& CleanupCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"),
                                    QStringLiteral("Orvane_cleanup_candidates.csv"),
                                    QStringLiteral("整理候補CSVを保存できませんでした。\r\n"),
                                    QString(),
                                    QStringLiteral("整理候補CSVを出力しました。"),
                                    QStringLiteral("判定,種類,素材,相対パス,サイズ,更新日時,根拠・注意")};
  return texts;
}

}  // namespace orvane::assets
