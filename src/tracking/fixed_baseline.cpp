/*
 * Keeps one approved problem list per project as a CSV file in the state folder and compares the
 * current problems table against it. FixedBaselineBytes and ParseFixedBaseline are the two sides
 * of the file format. SetBaseline writes a new file from the table and then calls
 * LoadBaselineReview, which rebuilds the review grid from the file and the table. CopyBaseline
 * copies whatever that grid holds, so it reflects the last review.
 */
#include "tracking/fixed_baseline.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "common/project_keys.h"
#include "common/state_folder.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "problems/problem_rows.h"
#include "tracking/state_files.h"
#include "tracking/view_text.h"

namespace orvane::tracking {
namespace {

// A comma inside a field would shift the columns the parser splits on, so it becomes a space.
QString NoCommas(QString text) { return text.replace(QLatin1Char(','), QLatin1Char(' ')); }

}  // namespace

QString FixedBaselinePath(const QString& projectRoot) {
  const QString folder = QDir(common::StateFolder()).filePath(QStringLiteral("baselines"));
  // Because the folder is created here, every caller, even a plain existence check, leaves the
  // baselines folder behind.
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("baseline_") + common::ProjectKey(projectRoot) + QStringLiteral(".csv"));
}

bool HasFixedBaseline(const QString& projectRoot) { return QFileInfo::exists(FixedBaselinePath(projectRoot)); }

QByteArray FixedBaselineBytes(const problems::Table& problemsTable, const QDateTime& fixedAt) {
  // The second header line holds the time. ParseFixedBaseline tells the two header lines apart by
  // whether "baseline" appears in them.
  QString text =
      QStringLiteral("# Orvane V43 baseline\r\n# ") + common::InFileTimeText(fixedAt) + QStringLiteral("\r\n");
  for (int row = 0; row < problemsTable.rowCount(); ++row) {
    const QString id = problemsTable.cell(row, problems::kIssueIdColumn);
    // Rows without an issue id cannot be matched later, so they are not written.
    if (id.trimmed().isEmpty()) continue;
    text += QStringLiteral("%1,%2,%3,%4\r\n")
                .arg(id, NoCommas(problemsTable.cell(row, problems::kKindColumn)),
                     NoCommas(problemsTable.cell(row, problems::kLocationColumn)),
                     NoCommas(problemsTable.cell(row, problems::kDetailColumn)));
  }
  return common::EncodeUtf8(text, common::Bom::Without);
}

FixedBaseline ParseFixedBaseline(const QString& text) {
  FixedBaseline baseline;
  QSet<QString> ids;
  for (const QString& line : SplitLines(text)) {
    if (line.startsWith(QStringLiteral("# "))) {
      // A header line containing "baseline" is the title. Any other "# " line sets fixedAt, and
      // the last one wins.
      if (!line.contains(QStringLiteral("baseline"))) baseline.fixedAt = line.mid(2);
      continue;
    }
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 4) continue;
    // The detail is rejoined from every field after the third, so "A,k,loc,x,y" keeps "x,y" as its
    // detail.
    FixedBaselineEntry entry{parts[0], parts[1], parts[2], parts.mid(3).join(QLatin1Char(','))};
    if (ids.contains(entry.id)) continue;
    ids.insert(entry.id);
    baseline.entries.append(entry);
  }
  return baseline;
}

FixedBaselineIds ReadFixedBaselineIds(const QString& projectRoot) {
  FixedBaselineIds result;
  const QString path = FixedBaselinePath(projectRoot);
  result.present = QFileInfo::exists(path);
  QString text;
  if (!result.present || !common::ReadTextFile(path, &text)) return result;
  for (const QString& line : SplitLines(text)) {
    if (line.trimmed().isEmpty() || line.startsWith(QStringLiteral("# "))) continue;
    const QString id = line.section(QLatin1Char(','), 0, 0);
    if (!id.trimmed().isEmpty()) result.ids.insert(id);
  }
  return result;
}

bool ReadFixedBaselineBytes(const QString& projectRoot, QByteArray* bytes, QString* error) {
  const QString path = FixedBaselinePath(projectRoot);
  if (!QFileInfo::exists(path)) return false;
  return common::ReadFileBytes(path, bytes, error);
}

void SetBaseline(TrackingWorkspace* ws, common::UserInteraction& ui) {
  const int count = ws->problems.table.rowCount();
  const QString question = QStringLiteral(
                               "現在の状態を固定ベースラインにします。\n\n現在の要対応: %1件\n\n"
                               "固定後は、この状態を基準に新規・継続・解消を比較します。\n"
                               "修正途中や動作未確認の状態では固定しないでください。\n\n固定しますか？")
                               .arg(count);
  // Answering no leaves both the file and the review untouched.
  if (!ui.AskYesNo(question, QStringLiteral("固定ベースラインの確認"), common::MessageIcon::Warning)) return;
  QString error;
  // The write is atomic, so a failed save keeps the previous baseline whole. The error is shown
  // and the review is not reloaded.
  if (!common::WriteFileAtomically(FixedBaselinePath(ws->projectRoot),
                                   FixedBaselineBytes(ws->problems.table, ws->tracking.now()), &error)) {
    ui.ShowMessage(error, QStringLiteral("ベースライン保存エラー"), common::MessageIcon::Error);
    return;
  }
  LoadBaselineReview(ws);
  // The home view refreshes here once it exists.
}

void LoadBaselineReview(TrackingWorkspace* ws) {
  BaselineReviewView& view = ws->tracking.baseline;
  // Rows are cleared first, so a missing or unreadable file leaves the grid empty. After a read
  // error the label keeps its previous text.
  view.table.clearRows();
  const QString path = FixedBaselinePath(ws->projectRoot);
  if (!QFileInfo::exists(path)) {
    view.label = QStringLiteral("固定基準: 未設定");
    view.signal = QStringLiteral(
        "初回の正常状態を確認してから「現在を基準化」を押してください。以後は新規・悪化した問題を差分表示します。");
    return;
  }
  QString text, error;
  if (!common::ReadTextFile(path, &text, &error)) {
    view.signal = QStringLiteral("基準読込エラー: ") + error;
    return;
  }
  const FixedBaseline baseline = ParseFixedBaseline(text);
  QSet<QString> saved;
  for (const FixedBaselineEntry& e : baseline.entries) saved.insert(e.id);

  int added = 0, continuing = 0, resolved = 0;
  QSet<QString> seen;
  const problems::Table& problemsTable = ws->problems.table;
  for (int row = 0; row < problemsTable.rowCount(); ++row) {
    const QString id = problemsTable.cell(row, problems::kIssueIdColumn);
    if (id.trimmed().isEmpty()) continue;
    seen.insert(id);
    const bool known = saved.contains(id);
    view.table.appendRow(
        {known ? QStringLiteral("継続") : QStringLiteral("新規"), id, problemsTable.cell(row, problems::kKindColumn),
         problemsTable.cell(row, problems::kLocationColumn), problemsTable.cell(row, problems::kDetailColumn)});
    // Example: baseline {A, B} and current rows B and C give B 継続 and C 新規 here, then A 解消 below,
    // one of each. A current id listed twice counts twice.
    ++(known ? continuing : added);
  }
  for (const FixedBaselineEntry& e : baseline.entries) {
    if (seen.contains(e.id)) continue;
    view.table.appendRow({QStringLiteral("解消"), e.id, e.kind, e.location, e.detail});
    ++resolved;
  }
  view.label = QStringLiteral("固定基準: %1 / 基準 %2件").arg(baseline.fixedAt).arg(baseline.entries.size());
  view.signal = QStringLiteral("基準差分: 新規 %1 / 継続 %2 / 解消 %3　（プロジェクト別に保存）")
                    .arg(added)
                    .arg(continuing)
                    .arg(resolved);
}

void CopyBaseline(TrackingWorkspace* ws, common::UserInteraction& ui) {
  const problems::Table& table = ws->tracking.baseline.table;
  if (table.rowCount() == 0) return;
  QString text;
  // Tab-separated cells in the review grid's column order, with CR LF line ends.
  for (const problems::TableRow& row : table.rows()) text += row.cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  QString ignored;  // a refused clipboard is not reported here
  ui.SetClipboardText(text, &ignored);
}

}  // namespace orvane::tracking
