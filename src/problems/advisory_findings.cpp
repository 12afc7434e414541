#include "problems/advisory_findings.h"

#include <QDir>

namespace orvane::problems {

Table BuildAdvisoryTable(const QVector<AdvisoryFinding>& findings, const QString& projectRoot) {
  Table table({{QStringLiteral("Kind"), QStringLiteral("種別"), 60},
               {QStringLiteral("File"), QStringLiteral("ファイル"), 160},
               {QStringLiteral("Line"), QStringLiteral("行"), 50},
               {QStringLiteral("Rule"), QStringLiteral("ルール"), 110},
               {QStringLiteral("Message"), QStringLiteral("内容"), 320},
               {QStringLiteral("Suggestion"), QStringLiteral("修正候補"), 100}});
  table.reserveRows(static_cast<int>(findings.size()));
  const QDir root(projectRoot);
  for (const AdvisoryFinding& f : findings) {
    table.appendRow({kKindAdvice, f.file, QString::number(f.line), f.rule, f.message, f.suggestion},
                    QDir::cleanPath(root.filePath(f.file)));
  }
  return table;
}

}  // namespace orvane::problems
