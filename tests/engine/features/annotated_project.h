#pragma once
// Projects written from annotated files for the editor features' tests: "‸" in a file's text is
// the cursor, and every «…» is where the answer must point (the markers are taken out before the
// files are written).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/features/editor_features.h"
#include "scan_fixture.h"

namespace orvane::engine::features {

using Files = std::map<std::string, std::string>;  // path below the root -> annotated text

constexpr std::string_view kCursor = "‸";
constexpr std::string_view kOpen = "«";
constexpr std::string_view kClose = "»";

// A project written from annotated files, with the cursor and the marked ranges read off them.
class Annotated {
 public:
  explicit Annotated(const Files& files) {
    for (const auto& [path, annotated] : files) project_.file(path, strip(path, annotated));
    model_ = std::make_unique<ProjectModel>(project_.root().string());
  }
  const ProjectModel& model() const { return *model_; }
  const std::string& path() const { return cursorPath_; }
  TextPoint cursor() const { return cursor_; }
  const std::vector<TextRange>& marked() const { return marked_; }

 private:
  std::string strip(const std::string& path, std::string_view text) {
    std::string plain;
    int line = 1;
    std::size_t lineStart = 0;
    TextRange open;
    for (std::size_t at = 0; at < text.size();) {
      const std::string_view rest = text.substr(at);
      const std::size_t byte = plain.size() - lineStart;
      if (rest.starts_with(kCursor)) {
        cursorPath_ = path;
        cursor_ = {line, byte};
        at += kCursor.size();
      } else if (rest.starts_with(kOpen)) {
        open = {path, line, byte, byte};
        at += kOpen.size();
      } else if (rest.starts_with(kClose)) {
        open.byteEnd = byte;
        marked_.push_back(open);
        at += kClose.size();
      } else {
        plain += text[at++];
        if (plain.back() == '\n') {
          ++line;
          lineStart = plain.size();
        }
      }
    }
    return plain;
  }

  testing::TempProject project_;
  std::unique_ptr<ProjectModel> model_;
  std::string cursorPath_;
  TextPoint cursor_;
  std::vector<TextRange> marked_;
};

}  // namespace orvane::engine::features
