#include "common/byte_size.h"

namespace orvane::common {

namespace {

// Appends value / divisor with the given decimals to out, rounded half away from zero on the
// exact rational value. Digits are written straight into the buffer: views format a size for
// every file of a project, and number-to-text helpers would allocate several times per size.
void AppendFixed(QString* out, qint64 value, qint64 divisor, int decimals, const QString& point) {
  quint64 scale = 1;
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
  if (fraction >= scale) {
    units += 1;
    fraction -= scale;
  }
  if (negative && (units != 0 || fraction != 0)) out->append(QLatin1Char('-'));
  char16_t digits[24];
  int n = 0;
  do {
    digits[n++] = char16_t(u'0' + units % 10);
    units /= 10;
  } while (units != 0);
  while (n > 0) out->append(QChar(digits[--n]));
  if (decimals > 0) {
    out->append(point);
    for (int i = 0; i < decimals; ++i) {
      digits[i] = char16_t(u'0' + fraction % 10);
      fraction /= 10;
    }
    for (int i = decimals; i > 0; --i) out->append(QChar(digits[i - 1]));
  }
}

}  // namespace

QString FixedDecimal(qint64 value, qint64 divisor, int decimals, const QLocale& locale) {
  QString text;
  AppendFixed(&text, value, divisor, decimals, locale.decimalPoint());
  return text;
}

ByteSizeText::ByteSizeText(const QLocale& locale) : point_(locale.decimalPoint()) {}

QString ByteSizeText::operator()(qint64 bytes) const {
  constexpr qint64 kGb = 1073741824;
  constexpr qint64 kMb = 1048576;
  constexpr qint64 kKb = 1024;
  QString text;
  text.reserve(16 + point_.size());
  if (bytes >= kGb) {
    AppendFixed(&text, bytes, kGb, 2, point_);
    text.append(QLatin1String(" GB"));
  } else if (bytes >= kMb) {
    AppendFixed(&text, bytes, kMb, 2, point_);
    text.append(QLatin1String(" MB"));
  } else if (bytes >= kKb) {
    AppendFixed(&text, bytes, kKb, 1, point_);
    text.append(QLatin1String(" KB"));
  } else {
    AppendFixed(&text, bytes, 1, 0, point_);
    text.append(QLatin1String(" B"));
  }
  return text;
}

QString FormatBytes(qint64 bytes, const QLocale& locale) { return ByteSizeText(locale)(bytes); }

}  // namespace orvane::common
