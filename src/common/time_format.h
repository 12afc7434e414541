#pragma once

#include <QDateTime>
#include <QString>

namespace orvane::common {

// Local time inside files: "yyyy-MM-dd HH:mm:ss".
QString InFileTimeText(const QDateTime& localTime);

// Local time in proposed file names: "yyyyMMdd_HHmmss".
QString FileNameTimeText(const QDateTime& localTime);

}  // namespace orvane::common
