// Folder listings against the standard library's own walk and lookups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../unique_temp_folder.h"
#include "engine/folder_listings.h"
#include "engine/name_table.h"

namespace orvane::engine {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> StandardWalk(const fs::path& folder) {
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator walk(folder), end; walk != end; ++walk) {
    std::error_code ec;
    if (walk->is_regular_file(ec)) files.push_back(walk->path().lexically_relative(folder).generic_string());
  }
  return files;
}

class FolderListingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeUniqueTempFolder("orvane_listings_");
    for (const char* file :
         {"a.ogg", "b/c.ogg", "b/d/e.mp3", "b/d/f g.wav", "h/i.txt", "h/j/k/l.ogg", "声/音.ogg", "m.OGG"}) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "x";
    }
    fs::create_directories(root_ / "empty");
    fs::create_directory_symlink(root_ / "b", root_ / "link-to-folder");  // not entered
    fs::create_symlink(root_ / "a.ogg", root_ / "link-to-file.ogg");      // counts as a file
    fs::create_symlink(root_ / "missing.ogg", root_ / "dangling.ogg");    // does not
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> Walk(FolderListings& listings, std::string_view inRoot, bool* complete) {
    std::vector<std::string> files;
    *complete = listings.walkFiles(inRoot, [&files](std::string_view relative) { files.emplace_back(relative); });
    return files;
  }

  fs::path root_;
};

TEST_F(FolderListingsTest, WalksYieldTheStandardWalksFilesInItsOrder) {
  FolderListings listings(root_);
  bool complete = false;
  const std::vector<std::string> all = Walk(listings, "", &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(all, StandardWalk(root_));
  EXPECT_EQ(all.size(), 9u);

  // A sub-folder, walked again from the listings already read, gives paths relative to it.
  EXPECT_EQ(Walk(listings, "b", &complete), StandardWalk(root_ / "b"));
  EXPECT_TRUE(complete);
  EXPECT_EQ(Walk(listings, "h/j", &complete), std::vector<std::string>{"k/l.ogg"});

  EXPECT_TRUE(Walk(listings, "no such folder", &complete).empty());
  EXPECT_FALSE(complete);
}

TEST_F(FolderListingsTest, EntriesAreTypedWithLinksFollowed) {
  FolderListings listings(root_);
  const FolderListing& top = listings.folder("");
  EXPECT_TRUE(top.complete());
  struct Expected {
    const char* name;
    EntryType type;
  };
  for (const Expected& e :
       {Expected{"a.ogg", EntryType::File}, Expected{"b", EntryType::Folder},
        Expected{"link-to-folder", EntryType::LinkToFolder}, Expected{"link-to-file.ogg", EntryType::File},
        Expected{"dangling.ogg", EntryType::Other}, Expected{"声", EntryType::Folder}}) {
    const auto at = top.find(e.name);
    ASSERT_TRUE(at) << e.name;
    EXPECT_EQ(top.type(*at), e.type) << e.name;
  }
  EXPECT_FALSE(top.find("A.ogg"));
  EXPECT_FALSE(top.find("a.og"));

  // Every entry is found under its own name, "." and ".." are not entries.
  for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top.find(top.name(i)), i) << top.name(i);
  EXPECT_FALSE(top.find("."));
  EXPECT_FALSE(top.find(".."));

  // The same folder asked for twice is the same listing.
  EXPECT_EQ(&listings.folder("b/d"), &listings.folder("b/d"));
  EXPECT_FALSE(listings.folder("a.ogg").complete());
}

TEST_F(FolderListingsTest, ListsFilesByTheirExactPath) {
  FolderListings listings(root_);
  for (const char* listed : {"a.ogg", "b/d/f g.wav", "声/音.ogg", "link-to-file.ogg", "link-to-folder/c.ogg"}) {
    EXPECT_TRUE(listings.listsFile(listed)) << listed;
  }
  for (const char* unlisted : {"A.ogg", "b", "b/d", "dangling.ogg", "b/c.OGG", "x/c.ogg", "a.ogg/x", ""}) {
    EXPECT_FALSE(listings.listsFile(unlisted)) << unlisted;
  }
}

TEST_F(FolderListingsTest, ProveAbsenceOnlyWhereNoFileSystemCouldFindAnotherSpelling) {
  fs::create_symlink(root_ / "b" / "gone.ogg", root_ / "b" / "dangling.ogg");
  // Names that a file system ignoring case, normal form or ignorable characters would read as
  // "k.ogg" (KELVIN SIGN) and "z.ogg" (with a ZERO WIDTH SPACE).
  std::ofstream(root_ / "b" / "\xE2\x84\xAA.ogg") << "x";
  std::ofstream(root_ / "b" / "z\xE2\x80\x8B.ogg") << "x";
  // Where the file system tells case apart, "C.ogg" beside "c.ogg" is another file, not there.
  const bool caseApart = !fs::exists(root_ / "b" / "C.ogg");
  FolderListings listings(root_);
  struct Case {
    const char* inRoot;
    bool provenAbsent;
  };
  for (const Case& c : {
           Case{"b/C.ogg", caseApart},
           Case{"h/j/k/L.OGG", caseApart},
           Case{"b/D/x.ogg", caseApart},  // the folder "D" beside "d"
           Case{"b/x.ogg", true},
           Case{"h/j/k/x.ogg", true},
           Case{"x.ogg", true},                // other names of the root ("声") are no spelling of it
           Case{"b/nope/x.ogg", true},         // "nope" is not in b: nothing below it is there
           Case{"b/nope/deeper/x.ogg", true},  //
           Case{"nope/x.ogg", true},           //
           Case{"b/k.ogg", false},             // the KELVIN SIGN folds to k, whatever the case rule
           Case{"b/K.ogg", false},             //
           Case{"b/z.ogg", false},             // the ZERO WIDTH SPACE may be ignored
           Case{"b/c.ogg", false},             // there as it is
           Case{"b/d", false},                 // there, as a folder: the file system says what it is
           Case{"b/dangling.ogg", false},      //
           Case{"b/c.ogg/x.ogg", false},       // a file on the way: the file system says what happens
           Case{"b/x.ogg.", false},            // some file systems drop a trailing dot or blank
           Case{"b/x.ogg ", false},            //
           Case{"b/\xC3\xA9.ogg", false},      // not plain ASCII: another normal form may name it
           Case{"", false},
       }) {
    EXPECT_EQ(listings.provesAbsent(c.inRoot), c.provenAbsent) << c.inRoot;
  }
}

TEST(NameTable, FindsEveryNameAndKeepsTheFirstNumber) {
  // Enough names to make the table grow several times, with names that share long prefixes.
  std::vector<std::string> names;
  for (int i = 0; i < 5000; ++i) names.push_back("voice/haruka_" + std::to_string(i) + ".ogg");
  NameTable table(3);
  for (std::uint32_t i = 0; i < names.size(); ++i) EXPECT_TRUE(table.insert(names[i], i).second);
  const std::string again = names[42];
  const auto [place, added] = table.insert(again, 7);
  EXPECT_FALSE(added);
  EXPECT_EQ(*place, 42u);
  EXPECT_EQ(table.size(), names.size());
  for (std::uint32_t i = 0; i < names.size(); ++i) {
    const std::uint32_t* found = table.find(names[i]);
    ASSERT_TRUE(found) << names[i];
    EXPECT_EQ(*found, i);
  }
  for (const char* absent : {"", "voice/haruka_5000.ogg", "voice/haruka_1.OGG", "haruka_1.ogg"}) {
    EXPECT_FALSE(table.find(absent)) << absent;
  }
  *table.find(names[3]) = 99;
  EXPECT_EQ(*table.find(names[3]), 99u);
  EXPECT_FALSE(NameTable().find("x"));
}

}  // namespace
}  // namespace orvane::engine
