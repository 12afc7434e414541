// The fast walk over regular files against the standard library's recursive walk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/directory_walk.h"

namespace orvane::engine {
namespace {
namespace fs = std::filesystem;

// recursive_directory_iterator does not follow directory symlinks by default, while
// is_regular_file follows file symlinks. A link to a file therefore counts and a dangling link
// does not.
std::vector<std::string> StandardWalk(const fs::path& folder) {
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator walk(folder), end; walk != end; ++walk) {
    std::error_code ec;
    // Paths are made relative to the folder and use forward slashes, the form compared with what
    // WalkRegularFiles passes.
    if (walk->is_regular_file(ec)) files.push_back(walk->path().lexically_relative(folder).generic_string());
  }
  return files;
}

TEST(DirectoryWalk, YieldsTheStandardWalksFilesInItsOrder) {
  const fs::path root =
      fs::temp_directory_path() / ("orvane_walk_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  for (const char* file :
       {"a.ogg", "b/c.ogg", "b/d/e.mp3", "b/d/f g.wav", "h/i.txt", "h/j/k/l.ogg", "声/音.ogg", "m.OGG"}) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "x";
  }
  fs::create_directories(root / "empty");
  fs::create_directory_symlink(root / "b", root / "link-to-folder");  // not entered
  fs::create_symlink(root / "a.ogg", root / "link-to-file.ogg");      // counts as a file
  fs::create_symlink(root / "missing.ogg", root / "dangling.ogg");    // does not

  std::vector<std::string> fast;
  ASSERT_TRUE(WalkRegularFiles(root.string(), [&fast](std::string_view relative) { fast.emplace_back(relative); }));
  // Comparing the vectors checks the order as well as the set of files.
  EXPECT_EQ(fast, StandardWalk(root));
  // Nine is the eight files written above plus the link to a file.
  EXPECT_EQ(fast.size(), 9u);

  // A folder that does not exist makes the walk return false.
  EXPECT_FALSE(WalkRegularFiles((root / "no such folder").string(), [](std::string_view) {}));
  fs::remove_all(root);
}

}  // namespace
}  // namespace orvane::engine
