#pragma once

#include <QLocale>
#include <QString>

namespace orvane::common {

// The byte-size text of the views: binary thresholds (2^30, 2^20, 2^10), two decimals for GB
// and MB, one for KB, whole bytes below that. Decimals are rounded half away from zero on the
// exact quotient (1280 bytes are "1.3 KB"), which printf's binary rounding would not give for
// every midpoint. The decimal separator is the given locale's, by default the user's.
QString FormatBytes(qint64 bytes, const QLocale& locale = QLocale());

// FormatBytes for many sizes in one locale: the decimal separator is looked up once.
class ByteSizeText {
 public:
  explicit ByteSizeText(const QLocale& locale = QLocale());
  QString operator()(qint64 bytes) const;

 private:
  QString point_;
};

// value / divisor with the given number of decimals (0 to 3), rounded half away from zero on
// the exact rational value, using locale's decimal separator. divisor must be positive.
QString FixedDecimal(qint64 value, qint64 divisor, int decimals, const QLocale& locale = QLocale());

}  // namespace orvane::common
