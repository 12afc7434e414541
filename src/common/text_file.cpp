#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstring>
#include <utility>

#include "common/utf8_text.h"

namespace orvane::common {

QString DecodeText(const QByteArray& bytes) {
  auto encoding = QStringConverter::encodingForData(bytes);
  QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
  // The decoder drops a byte-order mark of its own encoding at the start.
  return decoder.decode(bytes);
}

char* WriteUtf8(QStringView text, char* out) {
  const char16_t* p = text.utf16();
  const char16_t* const end = p + text.size();
  auto* o = reinterpret_cast<unsigned char*>(out);
  while (p < end) {
    const char32_t c = *p++;
    if (c < 0x80) {
      *o++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
        const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
        *o++ = static_cast<unsigned char>(0xF0 | (u >> 18));
        *o++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
        *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
        *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
      } else {
        *o++ = '?';
      }
    } else {
      *o++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  return reinterpret_cast<char*>(o);
}

void AppendUtf8(QByteArray* out, QStringView text) {
  const qsizetype at = out->size();
  out->resize(at + 3 * text.size());
  out->truncate(WriteUtf8(text, out->data() + at) - out->constData());
}

QByteArray EncodeUtf8(const QString& text, Bom bom) {
  if (bom == Bom::Without) return text.toUtf8();
  // The mark and the text are written into one buffer: appending a converted copy behind the
  // mark would copy every byte of a large CSV once more. The buffer is sized for the worst case;
  // the pages it does not use are never touched, and squeezing gives them back.
  QByteArray out(3 + 3 * text.size(), Qt::Uninitialized);
  std::memcpy(out.data(), "\xEF\xBB\xBF", 3);
  out.truncate(WriteUtf8(text, out.data() + 3) - out.constData());
  out.squeeze();
  return out;
}

bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  // Exactly the file's length, read into place: QIODevice::readAll would grow its buffer to the
  // next power of two, a third more for a large report, and copy once more for the rest.
  const qint64 size = file.size();
  QByteArray read(size, Qt::Uninitialized);
  const qint64 got = size > 0 ? file.read(read.data(), size) : 0;
  read.truncate(qMax<qint64>(got, 0));
  if (got == size) read.append(file.readAll());  // a file that grew since, or one without a length
  *bytes = std::move(read);
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

bool ReadTextFile(const QString& path, QString* text, QString* error) {
  QByteArray bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  *text = DecodeText(bytes);
  return true;
}

bool ReadUtf8TextFile(const QString& path, QByteArray* text, QString* error) {
  QByteArray bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  *text = Utf8TextOf(std::move(bytes));
  return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  return WriteFileAtomically(
      path, [&bytes](QIODevice* file) { return file->write(bytes) == bytes.size(); }, error);
}

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice*)>& write, QString* error) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder)) {
    if (error) *error = QStringLiteral("cannot create folder %1").arg(folder);
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  if (!write(&file)) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace orvane::common
