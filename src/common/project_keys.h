#pragma once

#include <QString>

namespace orvane::common {

// Keys that name per-project files in the state folder. Both work on the UTF-16 code units of
// the project-root text, so the same root gives the same file names on every platform.

// 32-bit FNV-1a over the UTF-16 code units of the text as given (each unit folded in whole,
// not byte by byte).
quint32 Fnv1a32Utf16(const QString& text);

// The project hash: FNV-1a of the root text trimmed at both ends and lower-cased with
// locale-independent rules, as 8 upper-case hexadecimal digits. No path normalisation: a
// trailing separator gives another hash.
QString ProjectHash(const QString& rootText);

// The project text key: h = 17, then h = h * 31 + unit for every UTF-16 code unit of the root
// text exactly as typed (blanks and case kept), modulo 2^32, in decimal.
QString ProjectTextKey(const QString& rootText);

// The project hash of the root text; a blank root gives the hash of the empty text.
QString ProjectStateKey(const QString& rootText);

// "default" for a blank root, otherwise the project hash.
QString ProjectKey(const QString& rootText);

}  // namespace orvane::common
