// The audio index against the rule it replaces: a linear search over the listed files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resource_lookup.h"

namespace orvane::engine {
namespace {

TEST(AudioFileIndex, AgreesWithTheLinearRuleForRequestsAndUsedFiles) {
  // Few distinct parts, so that names collide across folders, differ only in case, carry "\"
  // separators and repeat.
  const std::vector<std::string> folders = {"", "voice/", "Voice/", "voice/sora/", "se\\", "bgm/a/"};
  const std::vector<std::string> names = {"a.ogg", "A.ogg", "b.mp3", "Ä.wav", "ä.wav", "c.ogg", "voice"};
  std::uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> files;
    const int fileCount = static_cast<int>(next() % 8);
    for (int k = 0; k < fileCount; ++k) {
      std::string f = folders[next() % folders.size()] + names[next() % names.size()];
      for (char& c : f) {
        if (c == '\\') c = '/';  // listed paths come with "/"
      }
      files.push_back(f);
    }
    std::vector<std::string> requests;
    const int requestCount = static_cast<int>(next() % 5);
    for (int k = 0; k < requestCount; ++k)
      requests.push_back(folders[next() % folders.size()] + names[next() % names.size()]);

    // Built and then moved into place, as a run does.
    AudioFileIndex built(files);
    AudioFileIndex index;
    index = std::move(built);
    for (const std::string& r : requests) {
      EXPECT_EQ(index.contains(r), resourceExists(files, r)) << r;
      EXPECT_EQ(index.use(r), resourceExists(files, r)) << r;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      bool named = false;
      for (const std::string& r : requests) named = named || resourceExists({files[i]}, r);
      EXPECT_EQ(index.isUsed(i), named) << files[i];
    }
  }
}

}  // namespace
}  // namespace orvane::engine
