#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include "problems/workspace.h"

namespace orvane::problems {

// One view's CSV as its export button would write it, under the name its dialog proposes.
struct ViewExport {
  QString fileName;
  QByteArray bytes;
};

// Every view built so far, in tab order. The headless audit writes these files.
QVector<ViewExport> ViewCsvExports(const Workspace& ws);

}  // namespace orvane::problems
