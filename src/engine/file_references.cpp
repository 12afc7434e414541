#include "engine/file_references.h"

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

struct Rule {
  FileKind kind;
  PathBuild build;
  std::string folder;  // data-relative, or as the tag passes it to the engine's path builder
  bool folderDynamic = false;
  std::string_view ledgerKind;
};

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

// `text` with every `from` turned into `to`, into `out`'s existing storage.
void AssignReplacing(std::string& out, std::string_view text, char from, char to) {
  out.assign(text);
  for (char& c : out) {
    if (c == from) c = to;
  }
}

// The `folder` attribute when the tag has a static one; `fallback` otherwise.
Rule FolderRule(const Attributes& p, std::string_view fallback, FileKind kind, PathBuild build,
                std::string_view ledgerKind) {
  Rule rule{kind, build, std::string(fallback), false, ledgerKind};
  if (const std::string* folder = p.find("folder"); folder && !folder->empty()) {
    if (IsEngineDynamic(*folder)) {
      rule.folderDynamic = true;
    } else {
      rule.folder = ForwardSlashes(*folder);
      while (!rule.folder.empty() && rule.folder.back() == '/') rule.folder.pop_back();
    }
  }
  return rule;
}

AudioHome AudioFolderOf(std::string_view folder, const EnginePath& path) {
  if (folder == "sound") return AudioHome::SoundEffects;
  if (folder == "bgm") return AudioHome::Bgm;
  if (path.inRoot.starts_with("sound/")) return AudioHome::SoundEffects;
  if (path.inRoot.starts_with("bgm/")) return AudioHome::Bgm;
  return AudioHome::None;
}

void Add(FileReferenceList& out, std::string_view attribute, std::string_view value, const Rule& rule,
         const EngineAddressRule& addressRule) {
  FileReference& ref = out.add();
  ref.attribute = attribute;
  AssignReplacing(ref.value, value, '\\', '/');
  ref.kind = rule.kind;
  ref.dynamic = rule.folderDynamic || IsEngineDynamic(ref.value);
  if (!ref.dynamic) BuildEnginePath(ref.value, rule.folder, rule.build, ref.path, addressRule);
  if (ref.path.readAsAddress) {
    // Where the author meant it: the same name with no address test at all.
    ref.baseFolder = rule.folder;
    ref.baseInRoot = BuildEnginePath(ref.value, rule.folder, rule.build, EngineAddressRule{false, false}).inRoot;
  }
  ref.ledgerKind = rule.ledgerKind;
  if (rule.kind == FileKind::Audio) {
    ref.audio = AudioFolderOf(rule.folder, ref.path);
    ref.ledgerKind = ref.audio == AudioHome::SoundEffects ? "SE" : ref.audio == AudioHome::Bgm ? "BGM" : "音声";
  }
  // The value names its own folder when the engine takes it as it is.
  const std::string_view v = ref.value;
  const bool ownFolder = rule.build == PathBuild::FromGameFolder ||
                         (rule.build != PathBuild::ConcatAlways && (v.starts_with("./data") || v.starts_with("/")));
  if (!ownFolder) AssignReplacing(ref.shownBase, rule.folder, '/', '\\');
}

// The rule a file attribute is read by on this tag: its folder as the tag's other attributes
// decide it.
Rule RuleFor(const FileRule& file, const Attributes& p) {
  std::string_view folder = file.folder;
  if (file.layerFolder) {
    const std::string* layer = p.find("layer");
    folder = (!layer || *layer == "base") ? "bgimage" : "fgimage";
  }
  Rule rule = file.folderAttribute ? FolderRule(p, folder, file.kind, file.build, file.ledgerKind)
                                   : Rule{file.kind, file.build, std::string(folder), false, file.ledgerKind};
  if (file.audioTarget) {
    if (const std::string* target = p.find("target")) {
      if (IsEngineDynamic(*target)) rule.folderDynamic = true;
      if (*target == "se") rule.folder = "sound";
    }
  }
  return rule;
}

bool IsSpecialValue(const FileRule& file, std::string_view value) {
  for (std::string_view special : file.except) {
    if (EqualsIgnoringAsciiCase(value, special)) return true;
  }
  // A CSS background value: gradients and url(...) are passed through, not read as files.
  return file.cssBackground &&
         (value.find("url(") != std::string_view::npos || value.find("-gradient(") != std::string_view::npos);
}

// One file per comma-separated entry (a box's texture per face); an empty entry is the
// engine's own colour.
void AddEach(FileReferenceList& out, std::string_view attribute, const std::string& value, const Rule& rule,
             const EngineAddressRule& addressRule) {
  if (IsEngineDynamic(value)) {
    Add(out, attribute, value, rule, addressRule);
    return;
  }
  std::size_t start = 0;
  while (start <= value.size()) {
    std::size_t comma = value.find(',', start);
    if (comma == std::string::npos) comma = value.size();
    std::string entry = value.substr(start, comma - start);
    while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
    while (!entry.empty() && entry.back() == ' ') entry.pop_back();
    if (!entry.empty()) Add(out, attribute, entry, rule, addressRule);
    start = comma + 1;
  }
}

}  // namespace

const char* OtherFileKindText(FileKind kind) {
  switch (kind) {
    case FileKind::Video:
      return "動画";
    case FileKind::Script:
      return "JS";
    case FileKind::Preload:
      return "プリロード素材";
    case FileKind::Css:
      return "CSS";
    case FileKind::Html:
      return "HTML";
    case FileKind::Json:
      return "JSON";
    case FileKind::Model3d:
      return "3Dモデル";
    case FileKind::Plugin:
      return "プラグイン";
    case FileKind::Audio:
      return "音声";
    case FileKind::Image:
      break;
  }
  return "画像";
}

FileReference& FileReferenceList::add() {
  if (size_ == items_.size()) {
    items_.emplace_back();
    return items_[size_++];
  }
  FileReference& ref = items_[size_++];
  // Every field as a new entry has it; the strings keep their storage.
  ref.attribute = {};
  ref.value.clear();
  ref.kind = FileKind::Image;
  ref.ledgerKind = "";
  ref.dynamic = false;
  ref.path.address = false;
  ref.path.outside = false;
  ref.path.readAsAddress = false;
  ref.path.aboveGame = false;
  ref.path.inRoot.clear();
  ref.path.game.clear();
  ref.shownBase.clear();
  ref.audio = AudioHome::None;
  ref.baseFolder.clear();
  ref.baseInRoot.clear();
  return ref;
}

void FileReferencesOf(std::string_view tag, const Attributes& p, FileReferenceList& out,
                      const EngineAddressRule& addressRule) {
  out.clear();
  const TagInfo* info = FindTagInfo(tag);
  if (!info) return;
  for (const TagAttribute& attribute : info->attributes) {
    if (!attribute.file) continue;
    const FileRule& file = *attribute.file;
    if (!file.whenAttribute.empty()) {
      const std::string* when = p.find(file.whenAttribute);
      if (!when || *when != file.whenValue) continue;
    }
    const std::string* value = p.find(attribute.name);
    if (!value || value->empty() || IsSpecialValue(file, *value)) continue;
    const Rule rule = RuleFor(file, p);
    if (file.list) {
      AddEach(out, attribute.name, *value, rule, addressRule);
    } else if (!file.suffix.empty()) {
      Add(out, attribute.name, *value + std::string(file.suffix), rule, addressRule);
    } else {
      Add(out, attribute.name, *value, rule, addressRule);
    }
  }
}

}  // namespace orvane::engine
