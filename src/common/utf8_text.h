#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvane::common {

// Reading a large text in UTF-8 instead of UTF-16: half the memory, no conversion of the whole,
// and only the pieces a reader keeps become strings. Pieces cut at ASCII bytes (line ends, TABs,
// ": ") of valid UTF-8 are what the same cuts of the decoded text would be.

// The text DecodeText reads from these file bytes, as valid UTF-8 without a byte-order mark.
// UTF-8 that is valid already is kept as it is, without a copy; anything else (a UTF-16 or
// UTF-32 file, bytes that are not UTF-8) is decoded as DecodeText decodes it and encoded again.
QByteArray Utf8TextOf(QByteArray fileBytes);

// True when bytes are well-formed UTF-8: no overlong form, surrogate, code point above U+10FFFF
// or cut-off sequence.
bool IsValidUtf8(QByteArrayView bytes);

// The string of a piece of valid UTF-8. A leading U+FEFF stays a character: QString::fromUtf8
// would drop it as a byte-order mark, and inside a text it is none.
QString FromUtf8(QByteArrayView piece);

// The piece without white space at either end, as QStringView::trimmed cuts the same text
// (white space as QChar::isSpace has it, U+3000 and U+00A0 among it).
QByteArrayView TrimmedUtf8(QByteArrayView piece);

// Cuts line at every TAB: puts the first `capacity` fields into fields (empty fields kept) and
// returns how many fields the line has.
int SplitAtTabs(QByteArrayView line, QByteArrayView* fields, int capacity);

}  // namespace orvane::common
