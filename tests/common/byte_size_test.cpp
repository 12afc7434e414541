/*
 * Checks FormatBytes, which picks B, KB, MB or GB from the raw byte count. It prints one decimal
 * for KB and two for MB and GB, using the locale's separator. Also checks FixedDecimal, which
 * rounds an exact quotient half away from zero.
 */
#include "common/byte_size.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

const QLocale kC = QLocale::c();

struct BytesCase {
  qint64 bytes;
  const char* text;
};

TEST(FormatBytes, ThresholdsAndUnits) {
  // The unit is chosen before rounding: 1048575 bytes is 1023.999 KB, which rounds to 1024.0 but
  // stays in the KB band.
  const BytesCase cases[] =
      {
          {0, "0 B"},
          {1023, "1023 B"},
          {1024, "1.0 KB"},
          {1048575, "1024.0 KB"},  // just under 1 MB rounds up inside the KB band
          {1048576, "1.00 MB"},
          {1073741823, "1024.00 MB"},
          {1073741824, "1.00 GB"},
          {5368709120, "5.00 GB"},
          {-5, "-5 B"},
      };
  for (const auto& c : cases) EXPECT_EQ(FormatBytes(c.bytes, kC), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(FormatBytes, MidpointsRoundHalfAwayFromZero) {
  const BytesCase cases[] = {
      {1280, "1.3 KB"},         // 1.25 exactly
      {1792, "1.8 KB"},         // 1.75 exactly
      {1331, "1.3 KB"},         // 1.2998...
      {1179648, "1.13 MB"},     // 1.125 exactly
      {1189085, "1.13 MB"},     // 1.13399...
      {1184890, "1.13 MB"},     // 1.12999...
      {1616904192, "1.51 GB"},  // 1.505859375
      {1208483840, "1.13 GB"},  // 1.12549...
      {1207959552, "1.13 GB"},  // 1.125 exactly
  };
  for (const auto& c : cases) EXPECT_EQ(FormatBytes(c.bytes, kC), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(FormatBytes, UsesTheLocaleDecimalSeparator) {
  const QLocale german(QLocale::German, QLocale::Germany);
  EXPECT_EQ(FormatBytes(1280, german), QStringLiteral("1,3 KB"));
  EXPECT_EQ(FormatBytes(1048576, german), QStringLiteral("1,00 MB"));
  // The locale's decimal separator is used, but no group separator is added to plain byte counts.
  EXPECT_EQ(FormatBytes(1000, german), QStringLiteral("1000 B"));  // no grouping
}

TEST(FormatBytes, LargestSizeStaysInGigabytes) {
  // The largest qint64 is just under 8589934592 GB, so it rounds to that number and no larger unit
  // exists to move to.
  EXPECT_EQ(FormatBytes(9223372036854775807LL, kC), QStringLiteral("8589934592.00 GB"));
}

TEST(FixedDecimal, RoundsTheExactQuotient) {
  EXPECT_EQ(FixedDecimal(1, 8, 2, kC), QStringLiteral("0.13"));  // 0.125
  EXPECT_EQ(FixedDecimal(-1, 8, 2, kC), QStringLiteral("-0.13"));
  EXPECT_EQ(FixedDecimal(3, 4000, 3, kC), QStringLiteral("0.001"));   // 0.00075
  // -0.00025 rounds to zero and is printed without a minus sign.
  EXPECT_EQ(FixedDecimal(-1, 4000, 3, kC), QStringLiteral("0.000"));  // rounds to zero: no sign
  // With zero decimals, 3.5 rounds to 4.
  EXPECT_EQ(FixedDecimal(7, 2, 0, kC), QStringLiteral("4"));
}

}  // namespace
}  // namespace orvane::common
