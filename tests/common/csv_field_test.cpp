#include "common/csv_field.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

struct EscapeCase {
  const char* name;
  QString in;
  QString out;
};

TEST(CsvEscape, QuotesEveryFieldAndDoublesInnerQuotes) {
  const EscapeCase cases[] = {
      {"absent", QString(), QStringLiteral("\"\"")},
      {"empty", QStringLiteral(""), QStringLiteral("\"\"")},
      {"plain", QStringLiteral("abc"), QStringLiteral("\"abc\"")},
      {"comma", QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
      {"quotes", QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
      {"line breaks kept", QStringLiteral("a\r\nb\nc"), QStringLiteral("\"a\r\nb\nc\"")},
      {"japanese", QStringLiteral("■ 不正タグ"), QStringLiteral("\"■ 不正タグ\"")},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvEscape(c.in), c.out) << c.name;
}

TEST(CsvLine, JoinsEscapedFieldsWithCommas) {
  EXPECT_EQ(CsvLine({QStringLiteral("a"), QString(), QStringLiteral("\"")}), QStringLiteral("\"a\",\"\",\"\"\"\""));
  EXPECT_EQ(CsvLine({}), QString());
}

}  // namespace
}  // namespace orvane::common
