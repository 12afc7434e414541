#pragma once
// The plain records a scan collects. All texts are UTF-8.
#include <string>

namespace orvane::engine {

inline constexpr const char* kMarkUnknownTag = "■";
inline constexpr const char* kMarkMissingAudio = "□";
inline constexpr const char* kMarkStaticAsset = "◆";

struct Issue {
  std::string file;     // scenario file name as listed, no folder
  int line = 0;         // 1-based
  std::string message;  // tag text, mostly followed by two blanks and a bracketed explanation
  std::string mark;     // one of the three marks above
  // A file the author probably meant, for a missing file: the value as written, the
  // existing path below the root and why it was not taken. Empty when there is none.
  std::string hintValue;
  std::string hintPath;
  std::string hintReason;
  // The value that names the candidate from where the tag looks; empty when no value written
  // at this tag can (the candidate lies in another base folder).
  std::string hintReplacement;
};

struct AssetReference {
  std::string kind;      // "SE", "BGM", "背景" or "画像"
  std::string resource;  // value as written, "\" turned into "/"
  std::string file;
  int line = 0;
  bool dynamic = false;
  std::string tag;       // tag name
  std::string resolved;  // project-relative path with "\" separators; empty when dynamic
};

}  // namespace orvane::engine
