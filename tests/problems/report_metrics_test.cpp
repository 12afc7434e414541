/*
 * Covers three report-metric helpers: ReadMetric pulls one key=value line out of raw report bytes,
 * DensityText turns a tag count and an actionable count into a percentage label, and
 * MetricsFromReport builds every label, each falling back to a dash when the report has no metric
 * lines.
 */
#include "problems/report_metrics.h"

#include <gtest/gtest.h>
#include <QLocale>

#include "qt_print.h"

namespace orvane::problems {
namespace {

struct MetricCase {
  const char* name;
  QByteArray text;
  QString key;
  QString value;
};

// An absent key gives "-" while a present key with nothing after = gives an empty string, so
// callers can tell the two apart.
TEST(ReadMetric, TakesFirstOccurrenceTrimmed) {
  const MetricCase cases[] = {
      {"empty text", "", "tags_scanned", "-"},
      {"missing key", "scenario_files=3\n", "tags_scanned", "-"},
      {"plain", "x\ntags_scanned=1532\nmore", "tags_scanned", "1532"},
      {"cr and blanks trimmed", "tags_scanned= 12 \r\n", "tags_scanned", "12"},
      {"to end of text", "tags_scanned=7", "tags_scanned", "7"},
      {"first wins", "tags_scanned=1\ntags_scanned=2\n", "tags_scanned", "1"},
      {"case-sensitive", "TAGS_SCANNED=1\n", "tags_scanned", "-"},
      {"empty value", "tags_scanned=\n", "tags_scanned", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadMetric(c.text, c.key), c.value) << c.name;
}

TEST(DensityText, ThreeDecimalsOrDash) {
  // Pins number formatting to the C locale so the decimal point in the expected labels does not
  // depend on the machine.
  QLocale::setDefault(QLocale::c());
  struct Case {
    QString tags, actionable, text;
  } cases[] = {
      {"400", "3", "要対応率: 0.750%"},    {"0", "3", "要対応率: -"},        {"-", "3", "要対応率: -"},
      {"abc", "3", "要対応率: -"},         {"3", "3", "要対応率: 100.000%"}, {"400", "x", "要対応率: 0.000%"},
      {"99999999999", "1", "要対応率: -"},  // beyond 32 bits counts as unparsable
  };
  // Actionable over tags as a percent with three decimals: 3 / 400 = 0.0075, shown as 0.750%. A
  // zero, non-numeric or over-32-bit tag count gives a dash, while a non-numeric actionable count
  // counts as zero.
  for (const auto& c : cases) EXPECT_EQ(DensityText(c.tags, c.actionable), c.text) << c.tags.toStdString();
}

TEST(MetricsFromReport, ReportWithoutMetricsShowsDashes) {
  const MetricsTexts m = MetricsFromReport("■a.ks (行 1): x\n");
  EXPECT_EQ(m.scenarioFiles, QStringLiteral("解析ファイル: -"));
  EXPECT_EQ(m.tagsScanned, QStringLiteral("解析タグ: -"));
  EXPECT_EQ(m.dynamicSkipped, QStringLiteral("動的SKIP: -"));
  EXPECT_EQ(m.scenarioIndex, QStringLiteral("索引: -"));
  EXPECT_EQ(m.density, QStringLiteral("要対応率: -"));
}

}  // namespace
}  // namespace orvane::problems
