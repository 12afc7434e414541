/*
 * Helpers shared by the asset views: the search rule, CSV bytes of visible rows, the save-dialog
 * export, row copying, and caches that format times, sizes and counts once per distinct value.
 * ViewTimeTexts and ViewSizeTexts keep per-object hashes that only grow, so one instance serves
 * one build of a table.
 */
#include "assets/view_text.h"

#include "common/csv_field.h"
#include "common/text_file.h"
#include "problems/view_csv.h"

namespace orvane::assets {

bool SearchMatches(const QString& haystack, const QString& trimmedNeedle) {
  return trimmedNeedle.isEmpty() || haystack.contains(trimmedNeedle, Qt::CaseInsensitive);
}

void WriteViewCsv(QStringView headerLine, const Table& table, common::ByteSink* out) {
  problems::WriteCsvStart(headerLine, out);
  for (const problems::TableRow& row : table.rows()) {
    // Hidden rows are skipped, so an export follows the view's current filter.
    if (!row.visible) continue;
    common::AppendCsvLine(&out->pending(), row.cells);
    out->append("\r\n");
  }
}

QByteArray ViewCsvBytes(QStringView headerLine, const Table& table) {
  common::ByteSink bytes;
  WriteViewCsv(headerLine, table, &bytes);
  return bytes.take();
}

QString QuotedHeaderLine(const QStringList& headers) { return common::CsvLine(headers); }

QString ViewTimeText(const QDateTime& time) {
  return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString();
}

QString ViewTimeTexts::text(const QDateTime& time) {
  if (!time.isValid()) return QString();
  // Offsets of local time change on whole minutes, so one minute of UTC is one minute of text.
  const qint64 minute = time.toMSecsSinceEpoch() / 60000;
  auto found = byMinute_.constFind(minute);
  if (found != byMinute_.cend()) return *found;
  const QString text = ViewTimeText(time);
  byMinute_.insert(minute, text);
  return text;
}

QString ViewSizeTexts::text(qint64 bytes) {
  auto found = byLength_.constFind(bytes);
  if (found == byLength_.cend()) found = byLength_.insert(bytes, format_(bytes));
  return *found;
}

QString ViewTimeTexts::utcText(qint64 seconds) {
  // Floors negative seconds: -1 gives (-60)/60 = -1, not 0. Formatting the minute's start is
  // enough, as the text shows no seconds.
  const qint64 minute = seconds >= 0 ? seconds / 60 : (seconds - 59) / 60;
  auto found = byMinute_.constFind(minute);
  if (found != byMinute_.cend()) return *found;
  const QString text = ViewTimeText(QDateTime::fromSecsSinceEpoch(minute * 60));
  byMinute_.insert(minute, text);
  return text;
}

void ExportViewCsv(AssetWorkspace* ws, const QByteArray& csvBytes, const CsvExportTexts& texts,
                   common::UserInteraction& ui) {
  const QString path = ui.AskSaveFileName(texts.filter, texts.proposedName);
  // A cancelled dialog gives an empty path: nothing is written and the status stays.
  if (path.isEmpty()) return;
  QString error;
  // On failure the message box shows the prefix followed by the writer's error text.
  if (!common::WriteFileAtomically(path, csvBytes, &error)) {
    ui.ShowMessage(texts.failurePrefix + error, QStringLiteral("CSV出力"), common::MessageIcon::Warning);
    if (!texts.failureStatus.isEmpty()) ws->status = texts.failureStatus;
    return;
  }
  ws->status = texts.successStatus;
}

QString CountText(int count) {
  // Built on the first call only: texts for 0 to 255.
  static const QVector<QString> small = [] {
    QVector<QString> texts;
    for (int i = 0; i < 256; ++i) texts.append(QString::number(i));
    return texts;
  }();
  // Negative counts and counts of 256 or more are formatted afresh each time.
  return count >= 0 && count < small.size() ? small[count] : QString::number(count);
}

CopyText CopyRowCells(const Table& table, int rowIndex, const QString& status) {
  // An invalid row, including -1 for no selection, gives a default CopyText.
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  return {table.row(rowIndex).cells.join(QLatin1Char('\t')), status};
}

}  // namespace orvane::assets
