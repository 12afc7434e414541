#pragma once
// UTF-8 validation and the case mappings the checks compare with.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::engine {

struct Utf8Prefix {
  std::size_t validLength = 0;  // bytes that form complete, well-formed sequences
  bool truncated = false;       // the bytes after validLength are an incomplete (not yet wrong) sequence
};

// Strict UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF). Stops at the first
// sequence that is wrong, or that is cut off by the end of the buffer.
Utf8Prefix ValidUtf8Prefix(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

// Decodes bytes as a browser decodes UTF-8 text and appends the result: well-formed sequences
// as they are, each maximal subpart of an ill-formed sequence as one U+FFFD. Unless `final`, a
// well-formed start cut off by the end of `bytes` is left unconsumed for the next call.
// Returns the bytes consumed.
std::size_t AppendUtf8Replacing(std::string_view bytes, bool final, std::string& out);

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Full Unicode simple lower-case mapping per character, independent of the process locale.
std::string lowerWide(std::string_view text);
// The same, appended to `out`.
void AppendLowerWide(std::string& out, std::string_view text);

// UTF-16 code units of a UTF-8 text (what most editors and SARIF count as columns).
std::size_t Utf16Length(std::string_view text);

// Lower-cases A-Z only; other bytes stay as they are.
std::string LowerAscii(std::string_view text);

// Every "\" becomes "/".
std::string ForwardSlashes(std::string_view text);

// Every TAB, CR and LF becomes a blank, so a value can sit in a TAB-separated row.
std::string BlankControlSeparators(std::string_view text);

// The first `count` characters (code points) of a UTF-8 text; fewer if the text is shorter.
std::string_view LeadingCharacters(std::string_view text, std::size_t count, std::size_t* taken);

}  // namespace orvane::engine
