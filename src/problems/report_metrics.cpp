/*
 * Reads key=value metrics from a scan report held as UTF-8 bytes and turns them into the label
 * texts of the result page. MetricsFromReport calls ReadMetric once per label. It passes the raw
 * tags_scanned and actionable_raw values on to DensityText, so a percentage appears only when the
 * tag count parses as a positive integer.
 */
#include "problems/report_metrics.h"

#include <QLocale>

#include "common/utf8_text.h"

namespace orvane::problems {
namespace {

// A metric that is not a 32-bit integer counts as 0, as the density rule asks.
qint32 MetricAsInt(const QString& value) {
  bool ok = false;
  const qint32 n = value.toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

QString ReadMetric(QByteArrayView report, const QString& key) {
  const QString dash = QStringLiteral("-");
  if (report.isEmpty()) return dash;
  const QByteArray needle = key.toUtf8() + '=';
  const qsizetype at = report.indexOf(needle);
  if (at < 0) return dash;
  const qsizetype start = at + needle.size();
  qsizetype end = report.indexOf('\n', start);
  // A value on the last line, with no line break after it, runs to the end of the report.
  if (end < 0) end = report.size();
  return common::FromUtf8(common::TrimmedUtf8(report.sliced(start, end - start)));
}

QString DensityText(const QString& tagsScanned, const QString& actionableRaw) {
  const qint32 tags = MetricAsInt(tagsScanned);
  const qint32 actionable = MetricAsInt(actionableRaw);
  // Zero, negative and unparsable tag counts all end here, which also keeps the division below
  // from dividing by zero.
  if (tags <= 0) return QStringLiteral("要対応率: -");
  // Starting from 100.0 makes the division floating point, so 3 of 400 gives 0.75 rather than the
  // integer 0.
  const double percent = 100.0 * actionable / tags;
  // The user's number format decides the decimal sign, as elsewhere in the window.
  return QStringLiteral("要対応率: %1%").arg(QLocale().toString(percent, 'f', 3));
}

MetricsTexts MetricsFromReport(QByteArrayView report) {
  MetricsTexts m;
  m.scenarioFiles = QStringLiteral("解析ファイル: ") + ReadMetric(report, QStringLiteral("scenario_files"));
  const QString tags = ReadMetric(report, QStringLiteral("tags_scanned"));
  m.tagsScanned = QStringLiteral("解析タグ: ") + tags;
  m.dynamicSkipped = QStringLiteral("動的SKIP: ") + ReadMetric(report, QStringLiteral("dynamic_skipped"));
  m.scenarioIndex = QStringLiteral("索引: ") + ReadMetric(report, QStringLiteral("scenario_index"));
  m.density = DensityText(tags, ReadMetric(report, QStringLiteral("actionable_raw")));
  return m;
}

}  // namespace orvane::problems
