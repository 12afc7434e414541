/*
 * Checks the two timestamp formats, one for text inside files and one for file names, with every
 * field zero-padded.
 */
#include "common/time_format.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

TEST(TimeFormat, PadsEveryFieldWithZeros) {
  const QDateTime t(QDate(2024, 1, 31), QTime(9, 5, 2));
  EXPECT_EQ(InFileTimeText(t), QStringLiteral("2024-01-31 09:05:02"));
  EXPECT_EQ(FileNameTimeText(t), QStringLiteral("20240131_090502"));
}

}  // namespace
}  // namespace orvane::common
