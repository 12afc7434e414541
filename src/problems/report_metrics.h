#pragma once

#include <QByteArrayView>
#include <QString>

namespace orvane::problems {

// The value after the first "key=" anywhere in the report (its text in UTF-8), up to the line
// end, trimmed; "-" for an empty report or a missing key.
QString ReadMetric(QByteArrayView report, const QString& key);

struct MetricsTexts {
  QString scenarioFiles;   // lblScenarioFiles
  QString tagsScanned;     // lblTagsScanned
  QString dynamicSkipped;  // lblDynamicSkipped
  QString scenarioIndex;   // lblScenarioIndex
  QString density;         // lblAuditDensity
};

MetricsTexts MetricsFromReport(QByteArrayView report);

// "要対応率: 0.750%" for 3 of 400 tags; "要対応率: -" when no tag was scanned.
QString DensityText(const QString& tagsScanned, const QString& actionableRaw);

}  // namespace orvane::problems
