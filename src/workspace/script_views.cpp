/*
 * Builds the script tab from a parsed script: the per-speaker table, the stats label, and a CSV
 * writer closure. The closure holds the script through a shared_ptr, so the CSV can be written
 * later without reading the project again. ScriptExports offers the CSV only when LoadScriptView
 * has set that closure, and always offers the speakers table.
 */
#include "workspace/script_views.h"

#include <QDir>

#include "common/csv_field.h"
#include "script/script_read.h"

namespace orvane::workspace {

// The rank is zero-padded to six digits so that text order matches script order. For example, rank
// 7 becomes "000007", which sorts before "000010".
problems::Table BuildScriptSpeakersTable(const script::Script& script) {
  problems::Table table = problems::MakeScriptSpeakersTable();
  table.reserveRows(static_cast<int>(script.speakers.size()));
  int rank = 0;
  for (const script::Speaker& speaker : script.speakers) {
    const QString order = QStringLiteral("%1").arg(rank++, 6, 10, QLatin1Char('0'));
    table.appendRow(
        {QString::fromStdString(speaker.name), QString::fromStdString(speaker.character),
         QString::number(speaker.lines), QString::number(speaker.characters), QString::number(speaker.files),
         QString::number(speaker.voices), QString::number(speaker.linesWithoutVoice)},
        QString::fromStdString(speaker.name), order);
  }
  return table;
}

void WriteScriptCsv(const script::Script& script, common::ByteSink* out) {
  problems::WriteCsvStart(common::CsvLine({QStringLiteral("ファイル"), QStringLiteral("行"), QStringLiteral("話者"),
                                           QStringLiteral("台詞"), QStringLiteral("文字数"), QStringLiteral("ボイス")}),
                          out);
  // Speakers are few: each is converted once, not once per line.
  QStringList speakers;
  for (const script::Speaker& speaker : script.speakers) speakers.append(QString::fromStdString(speaker.name));
  // One buffer is reused for every line and cleared before each one.
  QString voices;
  for (const script::ScriptFile& file : script.files) {
    const QString fileName = QString::fromStdString(file.name);
    for (const script::ScriptLine& line : file.lines) {
      QByteArray& bytes = out->pending();
      common::AppendCsvField(&bytes, fileName);
      bytes.append(',');
      common::AppendCsvField(&bytes, QString::number(line.line));
      bytes.append(',');
      common::AppendCsvField(&bytes, speakers[line.speaker]);
      bytes.append(',');
      const std::string_view text = file.textOf(line);
      common::AppendCsvField(&bytes, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
      bytes.append(',');
      common::AppendCsvField(&bytes, QString::number(line.characters));
      bytes.append(',');
      voices.clear();
      // A line's voices are the contiguous range of file.voices starting at firstSound. For
      // example, firstSound 4 and soundCount 2 give voices[4] and voices[5] joined by "; ". A
      // soundCount of 0 leaves the field empty.
      for (std::uint32_t i = line.firstSound; i < line.firstSound + line.soundCount; ++i) {
        if (!voices.isEmpty()) voices += QStringLiteral("; ");
        voices += QString::fromStdString(file.voices[i]);
      }
      common::AppendCsvField(&bytes, voices);
      out->append("\r\n");
    }
  }
}

QByteArray ScriptCsvBytes(const script::Script& script) {
  common::ByteSink bytes;
  WriteScriptCsv(script, &bytes);
  return bytes.take();
}

QString ScriptStatsText(const script::Script& script) {
  return QStringLiteral("話者 %1 人 / 台詞 %2 / 文字 %3 / ボイス %4")
      .arg(script.speakers.size())
      .arg(script.lines)
      .arg(script.characters)
      .arg(script.voices);
}

// Without a script from the scan, this reads one from the trimmed, cleaned project root.
void LoadScriptView(problems::WorkspaceCore* ws, std::shared_ptr<const script::Script> fromScan) {
  if (!fromScan) {
    const QString root = QDir::cleanPath(ws->projectRoot.trimmed());
    fromScan = std::make_shared<const script::Script>(script::ReadProjectScript(root.toStdString()));
  }
  problems::ScriptView& view = ws->script;
  view.speakers = BuildScriptSpeakersTable(*fromScan);
  view.statsLabel = QStringLiteral("台本: ") + ScriptStatsText(*fromScan);
  // The lambda takes ownership of the shared_ptr, so the script lives as long as writeLines does.
  view.writeLines = [script = std::move(fromScan)](common::ByteSink* out) { WriteScriptCsv(*script, out); };
}

// The speakers entry captures ws by reference, so ws must outlive the returned exports.
QVector<problems::ViewExport> ScriptExports(const problems::WorkspaceCore& ws) {
  QVector<problems::ViewExport> exports;
  if (ws.script.writeLines) exports.append({problems::kScriptCsvFileName, ws.script.writeLines});
  exports.append({problems::kScriptSpeakersCsvFileName,
                  [&ws](common::ByteSink* out) { problems::WriteGridCsv(ws.script.speakers, out); }});
  return exports;
}

}  // namespace orvane::workspace
