#include "common/byte_size.h"

namespace orvane::common {

QString FixedDecimal(qint64 value, qint64 divisor, int decimals, const QLocale& locale) {
  qint64 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const bool negative = value < 0;
  // Work on the magnitude so the rounding is symmetric; the quotient and remainder keep every
  // intermediate product far from overflow (remainder < divisor).
  const quint64 magnitude = negative ? 0u - static_cast<quint64>(value) : static_cast<quint64>(value);
  const quint64 d = static_cast<quint64>(divisor);
  const quint64 whole = magnitude / d;
  const quint64 rest = magnitude % d;
  quint64 fraction = (rest * scale * 2 + d) / (2 * d);  // half away from zero
  quint64 units = whole;
  if (fraction >= static_cast<quint64>(scale)) {
    units += 1;
    fraction -= scale;
  }
  QString text = negative && (units != 0 || fraction != 0) ? QStringLiteral("-") : QString();
  text += QString::number(units);
  if (decimals > 0) {
    text += locale.decimalPoint();
    text += QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
  }
  return text;
}

QString FormatBytes(qint64 bytes, const QLocale& locale) {
  constexpr qint64 kGb = 1073741824;
  constexpr qint64 kMb = 1048576;
  constexpr qint64 kKb = 1024;
  if (bytes >= kGb) return FixedDecimal(bytes, kGb, 2, locale) + QStringLiteral(" GB");
  if (bytes >= kMb) return FixedDecimal(bytes, kMb, 2, locale) + QStringLiteral(" MB");
  if (bytes >= kKb) return FixedDecimal(bytes, kKb, 1, locale) + QStringLiteral(" KB");
  return QString::number(bytes) + QStringLiteral(" B");
}

}  // namespace orvane::common
