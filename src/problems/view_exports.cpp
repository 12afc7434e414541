#include "problems/view_exports.h"

#include "problems/view_csv.h"

namespace orvane::problems {

QVector<ViewExport> ViewCsvExports(const Workspace& ws) {
  return {
      {kProblemsCsvFileName, CsvFileBytes(ProblemsCsvText(ws.problems.table))},
  };
}

}  // namespace orvane::problems
