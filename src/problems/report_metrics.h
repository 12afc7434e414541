#pragma once

#include <QString>

namespace orvane::problems {

// The value after the first "key=" anywhere in the report, up to the line end, trimmed;
// "-" for an empty report or a missing key.
QString ReadMetric(const QString& reportText, const QString& key);

struct MetricsTexts {
  QString scenarioFiles;   // lblScenarioFiles
  QString tagsScanned;     // lblTagsScanned
  QString dynamicSkipped;  // lblDynamicSkipped
  QString scenarioIndex;   // lblScenarioIndex
  QString density;         // lblAuditDensity
};

MetricsTexts MetricsFromReport(const QString& reportText);

// "要対応率: 0.750%" for 3 of 400 tags; "要対応率: -" when no tag was scanned.
QString DensityText(const QString& tagsScanned, const QString& actionableRaw);

}  // namespace orvane::problems
