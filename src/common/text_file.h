#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace orvane::common {

enum class Bom { Without, With };

// Decodes file bytes as UTF-8 unless a byte-order mark names UTF-16; the mark itself is dropped.
// Invalid sequences become U+FFFD instead of failing, so a damaged file still shows.
QString DecodeText(const QByteArray& bytes);

// UTF-8 bytes of text, optionally preceded by the byte-order mark EF BB BF.
QByteArray EncodeUtf8(const QString& text, Bom bom);

// Writes text as UTF-8 the way QString::toUtf8 does (a surrogate without its partner becomes
// '?') and returns the end of what it wrote; out has room for three bytes per UTF-16 unit.
char* WriteUtf8(QStringView text, char* out);
// The same appended to out, which grows as a QByteArray grows: a file built piece by piece.
void AppendUtf8(QByteArray* out, QStringView text);

// Reads a whole file. Returns false and fills error (when given) if it cannot be read.
bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error = nullptr);
bool ReadTextFile(const QString& path, QString* text, QString* error = nullptr);
// The text ReadTextFile would read, as valid UTF-8 without byte-order mark (Utf8TextOf).
bool ReadUtf8TextFile(const QString& path, QByteArray* text, QString* error = nullptr);

// Replaces the file through a temporary file and a rename, so a crash or a full disk never
// leaves a half-written file behind. Creates the parent folder when missing.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with the bytes written as write produces them; write returns false when the device
// refused them.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice*)>& write, QString* error = nullptr);

}  // namespace orvane::common
