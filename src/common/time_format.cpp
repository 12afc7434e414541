/*
 * Formats a local date-time with fixed Qt patterns: one for text inside files, one for file names.
 */
#include "common/time_format.h"

namespace orvane::common {

QString InFileTimeText(const QDateTime& localTime) { return localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString FileNameTimeText(const QDateTime& localTime) { return localTime.toString(QStringLiteral("yyyyMMdd_HHmmss")); }

}  // namespace orvane::common
