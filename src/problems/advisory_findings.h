#pragma once
// Advice beyond the report's problems (attributes a tag does not take, and the like): shown in a
// list of its own under the problems, never counted, tracked or gated like the report's problems.
#include <QString>
#include <QVector>

#include "problems/table.h"

namespace orvane::problems {

inline const QString kKindAdvice = QStringLiteral("助言");

struct AdvisoryFinding {
  QString file;  // below the project root, with "/"
  int line = 0;
  QString rule;
  QString message;
  QString suggestion;  // what to write instead, when one is known
};

// gridAdvisory: 種別, ファイル, 行, ルール, 内容, 修正候補; the row's tag is the file's full path.
Table BuildAdvisoryTable(const QVector<AdvisoryFinding>& findings, const QString& projectRoot);

}  // namespace orvane::problems
