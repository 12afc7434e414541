/*
 * Turns engine findings into advice entries and lays them into a six-column table whose row tag is
 * each file's full path. BuildAdvisoryTable starts from the empty table and hands it to
 * AppendAdvisoryRows, which also builds the columns when given a table that has none, so later
 * scans can add to one list.
 */
#include "problems/advisory_findings.h"

#include <QDir>

namespace orvane::problems {

QVector<AdvisoryFinding> AdviceFromFindings(const std::vector<engine::Finding>& findings, const QString& kind) {
  QVector<AdvisoryFinding> advice;
  advice.reserve(static_cast<qsizetype>(findings.size()));
  for (const engine::Finding& f : findings) {
    // The cell order follows AdvisoryFinding: file, line, rule, message, suggestion, then the kind
    // the caller passed.
    advice.append({QString::fromStdString(f.relativePath), f.line, QString::fromUtf8(f.rule),
                   QString::fromStdString(f.message), QString::fromStdString(f.hintReplacement), kind});
  }
  return advice;
}

namespace {

Table MakeAdvisoryTable() {
  return Table({{QStringLiteral("Kind"), QStringLiteral("種別"), 60},
                {QStringLiteral("File"), QStringLiteral("ファイル"), 160},
                {QStringLiteral("Line"), QStringLiteral("行"), 50},
                {QStringLiteral("Rule"), QStringLiteral("ルール"), 110},
                {QStringLiteral("Message"), QStringLiteral("内容"), 320},
                {QStringLiteral("Suggestion"), QStringLiteral("修正候補"), 100}});
}

}  // namespace

Table BuildAdvisoryTable(const QVector<AdvisoryFinding>& findings, const QString& projectRoot) {
  Table table = MakeAdvisoryTable();
  AppendAdvisoryRows(&table, findings, projectRoot);
  return table;
}

void AppendAdvisoryRows(Table* table, const QVector<AdvisoryFinding>& findings, const QString& projectRoot) {
  if (table->columnCount() == 0) *table = MakeAdvisoryTable();  // a list no scan has filled yet
  // Room for the rows already there plus the new ones, since appending keeps the existing rows.
  table->reserveRows(table->rowCount() + static_cast<int>(findings.size()));
  const QDir root(projectRoot);
  for (const AdvisoryFinding& f : findings) {
    // The tag joins root and relative file, e.g. root "C:/p" with "scenario/a.ks" gives
    // "C:/p/scenario/a.ks"; OpenAdvisoryFile opens exactly this tag.
    table->appendRow({f.kind, f.file, QString::number(f.line), f.rule, f.message, f.suggestion},
                     QDir::cleanPath(root.filePath(f.file)));
  }
}

}  // namespace orvane::problems
