/*
 * Works on UTF-8 bytes directly, so a large report need not be decoded whole. Utf8TextOf uses
 * IsValidUtf8 to decide whether the file bytes can be kept as they are, and falls back to
 * DecodeText when they cannot. FromUtf8 turns a kept piece into a string. TrimmedUtf8 and
 * SplitAtTabs cut views out of a line without allocating. CodePointAt trusts its input, so
 * TrimmedUtf8 gives the stated result only on text IsValidUtf8 accepts.
 */
#include "common/utf8_text.h"

#include <QStringDecoder>
#include <cstring>

#include "common/text_file.h"

namespace orvane::common {
namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

// The code point of the valid UTF-8 sequence starting at p.
char32_t CodePointAt(const unsigned char* p) {
  if (p[0] < 0x80) return p[0];
  // Lead bytes below 0xE0 start two-byte sequences; for example C3 A9 gives (0x03 << 6) | 0x29 =
  // U+00E9.
  if (p[0] < 0xE0) return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
  if (p[0] < 0xF0) return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
  return ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
}

}  // namespace

bool IsValidUtf8(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // Eight ASCII bytes at a time: reports are mostly ASCII.
    if (end - p >= 8) {
      quint64 word;
      std::memcpy(&word, p, 8);
      // The mask keeps the top bit of each byte; a zero result means all eight bytes are ASCII.
      // memcpy reads the word without any alignment requirement.
      if ((word & 0x8080808080808080ull) == 0) {
        p += 8;
        continue;
      }
    }
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    // Lengths and second-byte ranges of the well-formed sequences (Unicode, table 3-7).
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 would only give overlong two-byte forms, and 80 to BF are continuation bytes, so
    // all of them fall to the final else.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      // A second byte of at least A0 after E0 excludes overlong three-byte forms; a cap of 9F
      // after ED excludes the surrogates D800 to DFFF.
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      // F0 requires a second byte from 90, which excludes overlong four-byte forms; F4 caps it at
      // 8F, which keeps the result at or below U+10FFFF; F5 and higher are rejected.
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // The length test runs first, so p[1] is read only when the whole sequence lies inside the
    // view; bytes after the second only need the 10xxxxxx form.
    if (end - p < length || p[1] < low || p[1] > high) return false;
    for (int i = 2; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
    }
    p += length;
  }
  return true;
}

QByteArray Utf8TextOf(QByteArray fileBytes) {
  const auto encoding = QStringConverter::encodingForData(fileBytes);
  // Bytes go down the UTF-8 path when encodingForData names no encoding or names UTF-8; other
  // encodings go straight to DecodeText.
  if (!encoding || *encoding == QStringConverter::Utf8) {
    // Removing the mark from the front moves the start of the data, it copies nothing.
    if (fileBytes.startsWith(kByteOrderMark)) fileBytes.remove(0, kByteOrderMark.size());
    if (IsValidUtf8(fileBytes)) return fileBytes;
    fileBytes.prepend(kByteOrderMark);  // so that DecodeText drops it as before
  }
  // DecodeText turns invalid bytes into U+FFFD, so the re-encoded result is valid UTF-8.
  return DecodeText(fileBytes).toUtf8();
}

QString FromUtf8(QByteArrayView piece) {
  if (!piece.startsWith(kByteOrderMark)) return QString::fromUtf8(piece);
  // ConvertInitialBom keeps the leading U+FEFF as a character, and Stateless keeps the decoder
  // from holding state between calls.
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(piece);
}

QByteArrayView TrimmedUtf8(QByteArrayView piece) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(piece.data());
  const auto* first = begin;
  const auto* last = begin + piece.size();
  while (first < last) {
    if (*first < 0x80) {
      // A byte below 0x80 is a whole character and is tested directly.
      if (!QChar::isSpace(*first)) break;
      ++first;
      continue;
    }
    const char32_t c = CodePointAt(first);
    if (!QChar::isSpace(c)) break;
    // Steps over the whole sequence by the code point's size: U+00A0 takes 2 bytes, U+3000 takes
    // 3.
    first += c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  }
  while (last > first) {
    if (last[-1] < 0x80) {
      if (!QChar::isSpace(last[-1])) break;
      --last;
      continue;
    }
    // Walks back over continuation bytes to the lead byte, stopping at first so that it never
    // reenters the part the front loop already skipped.
    const auto* start = last - 1;
    while (start > first && (*start & 0xC0) == 0x80) --start;
    if (!QChar::isSpace(CodePointAt(start))) break;
    last = start;
  }
  // Example: U+3000, "a", space (E3 80 80 61 20) moves first by 3 and last back by 1, leaving "a".
  return piece.sliced(first - begin, last - first);
}

int SplitAtTabs(QByteArrayView line, QByteArrayView* fields, int capacity) {
  int count = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype tab = line.indexOf('\t', from);
    // Fields beyond capacity are counted but not stored, so a return above capacity tells the
    // caller the line has more fields. "a\t\tb" gives a, empty and b and returns 3; an empty line
    // gives one empty field.
    if (count < capacity) fields[count] = line.sliced(from, (tab < 0 ? line.size() : tab) - from);
    ++count;
    if (tab < 0) return count;
    from = tab + 1;
  }
}

}  // namespace orvane::common
