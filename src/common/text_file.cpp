#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace orvane::common {

QString DecodeText(const QByteArray& bytes) {
  auto encoding = QStringConverter::encodingForData(bytes);
  QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
  // The decoder drops a byte-order mark of its own encoding at the start.
  return decoder.decode(bytes);
}

QByteArray EncodeUtf8(const QString& text, Bom bom) {
  QByteArray out;
  if (bom == Bom::With) out.append("\xEF\xBB\xBF", 3);
  out.append(text.toUtf8());
  return out;
}

bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  *bytes = file.readAll();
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

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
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
  if (file.write(bytes) != bytes.size()) {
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
