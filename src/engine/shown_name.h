#pragma once
// File names as reports, logs and CSV lines show them. A name may hold any byte but "/" and
// NUL; a line end or another control character in it would split or corrupt the line it is
// written into, so such characters (and bytes that are not UTF-8) are shown escaped.
#include <string>
#include <string_view>

namespace orvane::engine {

// "\n", "\r" and "\t" for LF, CR and TAB, "\xHH" for any other C0 control, DEL or byte that is
// not part of well-formed UTF-8, "\u0080" ... "\u009F" for the C1 controls; everything else
// unchanged (so an ordinary name is returned as it is).
std::string EscapeControlCharacters(std::string_view name);

}  // namespace orvane::engine
