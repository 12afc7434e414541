#pragma once
// Advice beyond the report's problems (attributes a tag does not take, and the like): shown in a
// list of its own under the problems, never counted, tracked or gated like the report's problems.
#include <QString>
#include <QVector>
#include <vector>

#include "engine/findings.h"
#include "problems/table.h"

namespace orvane::problems {

inline const QString kKindAdvice = QStringLiteral("助言");
// The story map's findings (scenes no route reaches, loops that freeze the game).
inline const QString kKindStory = QStringLiteral("ストーリー");

struct AdvisoryFinding {
  QString file;  // below the project root, with "/"
  int line = 0;
  QString rule;
  QString message;
  QString suggestion;  // what to write instead, when one is known
  QString kind = kKindAdvice;
};

// The engine's findings as the advice list holds them (the rules, the author-facing messages).
QVector<AdvisoryFinding> AdviceFromFindings(const std::vector<engine::Finding>& findings,
                                            const QString& kind = kKindAdvice);

// gridAdvisory: 種別, ファイル, 行, ルール, 内容, 修正候補; the row's tag is the file's full path.
Table BuildAdvisoryTable(const QVector<AdvisoryFinding>& findings, const QString& projectRoot);
// Adds findings after the rows the table has.
void AppendAdvisoryRows(Table* table, const QVector<AdvisoryFinding>& findings, const QString& projectRoot);

}  // namespace orvane::problems
