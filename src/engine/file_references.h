#pragma once
// Every tag attribute that names a project file, as the game engine reads it: the folder it
// is read from, how the path is built, and which values are not files at all.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine_paths.h"
#include "engine/tag_catalogue.h"
#include "engine/tag_patterns.h"

namespace orvane::engine {

enum class AudioHome { None, SoundEffects, Bgm };  // where an audio reference lands

struct FileReference {
  std::string_view attribute;
  std::string value;  // as written, "\" turned into "/"
  FileKind kind = FileKind::Image;
  std::string_view ledgerKind;
  bool dynamic = false;   // the value, or the folder it is read from, is computed by the game
  EnginePath path;        // when not dynamic
  std::string shownBase;  // the base folder below the root with "\" separators; empty for a value
                          // that names its own folder
  AudioHome audio = AudioHome::None;
  // For a name the engine reads as an address (path.readAsAddress): the tag's base folder, and
  // the file below the root that the name would have named there.
  std::string baseFolder;
  std::string baseInRoot;
};

// The file references of one tag. Entries keep their storage when the list is cleared, so that
// after the first few tags of a run reading a tag's files allocates nothing.
class FileReferenceList {
 public:
  const FileReference* begin() const { return items_.data(); }
  const FileReference* end() const { return items_.data() + size_; }
  std::size_t size() const { return size_; }
  FileReference& operator[](std::size_t i) { return items_[i]; }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  // A new last entry, with the values of a default FileReference.
  FileReference& add();
  void swap(FileReferenceList& other) noexcept {
    items_.swap(other.items_);
    std::swap(size_, other.size_);
  }

 private:
  std::vector<FileReference> items_;
  std::size_t size_ = 0;
};

// The tag's file references with a non-empty value that is not one of the attribute's
// special values, in the order of the tag table. `out` is cleared first.
// `rule` is the address test of the project's engine.
void FileReferencesOf(std::string_view tagName, const Attributes& attributes, FileReferenceList& out,
                      const EngineAddressRule& rule = {});

// The name the missing-file texts use for a non-image, non-sound reference.
const char* OtherFileKindText(FileKind kind);

}  // namespace orvane::engine
