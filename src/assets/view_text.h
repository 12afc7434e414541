#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include "assets/asset_workspace.h"
#include "common/byte_sink.h"
#include "common/byte_size.h"
#include "common/user_interaction.h"
#include "problems/problem_copy.h"
#include "problems/table.h"

namespace orvane::assets {

using problems::CopyText;
using problems::Table;

// The views' search rule: ordinal, ignoring case; an empty needle matches everything.
bool SearchMatches(const QString& haystack, const QString& trimmedNeedle);

// A view CSV's file bytes (UTF-8 with byte-order mark): the header line as given, then every
// visible row with every field quoted; CR LF after every line.
void WriteViewCsv(QStringView headerLine, const Table& table, common::ByteSink* out);
QByteArray ViewCsvBytes(QStringView headerLine, const Table& table);

// The header line of quoted column headers joined by commas.
QString QuotedHeaderLine(const QStringList& headers);

// Modification time as the asset views show it: local "yyyy/MM/dd HH:mm".
QString ViewTimeText(const QDateTime& time);

// The same text for many files, formatted once per minute: files of one project mostly share
// a handful of minutes, and local-time formatting dominates otherwise.
class ViewTimeTexts {
 public:
  QString text(const QDateTime& time);
  // Text of a UTC time in seconds, converted to local time once per minute: a conversion per
  // file would re-read the zone file every time.
  QString utcText(qint64 utcSeconds);

 private:
  QHash<qint64, QString> byMinute_;
};

// The byte-size text of many files, formatted once per length: the files of a project share a
// few hundred lengths, and rows of the same length share one string.
class ViewSizeTexts {
 public:
  QString text(qint64 bytes);

 private:
  const common::ByteSizeText format_;
  QHash<qint64, QString> byLength_;
};

// What one view's CSV button says and proposes.
struct CsvExportTexts {
  QString filter;
  QString proposedName;
  QString failurePrefix;  // message box text before the error
  QString failureStatus;  // status after a failure; empty leaves the status line alone
  QString successStatus;
  QString headerLine;  // the CSV's first line, as it is written
};

// Asks for a file name and writes the CSV's file bytes.
void ExportViewCsv(AssetWorkspace* ws, const QByteArray& csvBytes, const CsvExportTexts& texts,
                   common::UserInteraction& ui);

// A row's cell by column index, empty for a column the table lacks (index -1): builders read
// earlier tables by column name and must not fail on a table without that column.
inline const QString& CellOf(const QStringList& cells, int column) {
  static const QString none;
  return column >= 0 && column < cells.size() ? cells[column] : none;
}

// Decimal text of a count. Small counts, which nearly every row has, share one text each.
QString CountText(int count);

// The selected row's cells joined by TAB, or nothing without a selection.
CopyText CopyRowCells(const Table& table, int rowIndex, const QString& status);

}  // namespace orvane::assets
