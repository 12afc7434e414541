/*
 * Lists the files the view exports write: the problems CSV first, then those of the asset views.
 */
#include "problems/view_exports.h"

#include "assets/asset_exports.h"
#include "problems/view_csv.h"

namespace orvane::problems {

QVector<ViewExport> ViewCsvExports(const Workspace& ws) {
  QVector<ViewExport> exports = {
      {kProblemsCsvFileName, CsvFileBytes(ProblemsCsvText(ws.problems.table))},
  };
  exports += assets::AssetCsvExports(ws);
  return exports;
}

}  // namespace orvane::problems
