#include "engine/file_references.h"

#include <unordered_set>

#include "engine/unicode_text.h"

namespace orvane::engine {
namespace {

struct Rule {
  FileKind kind;
  PathBuild build;
  std::string folder;  // data-relative, or as the tag passes it to the engine's path builder
  bool folderDynamic = false;
  const char* ledgerKind;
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
                const char* ledgerKind) {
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

Rule Fixed(std::string_view folder, FileKind kind, PathBuild build, const char* ledgerKind) {
  return Rule{kind, build, std::string(folder), false, ledgerKind};
}

AudioHome AudioFolderOf(std::string_view folder, const EnginePath& path) {
  if (folder == "sound") return AudioHome::SoundEffects;
  if (folder == "bgm") return AudioHome::Bgm;
  if (path.inRoot.starts_with("sound/")) return AudioHome::SoundEffects;
  if (path.inRoot.starts_with("bgm/")) return AudioHome::Bgm;
  return AudioHome::None;
}

void Add(FileReferenceList& out, std::string_view attribute, std::string_view value, const Rule& rule) {
  FileReference& ref = out.add();
  ref.attribute = attribute;
  AssignReplacing(ref.value, value, '\\', '/');
  ref.kind = rule.kind;
  ref.dynamic = rule.folderDynamic || IsEngineDynamic(ref.value);
  if (!ref.dynamic) BuildEnginePath(ref.value, rule.folder, rule.build, ref.path);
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

// `attribute` of the tag, unless it is absent, empty or one of `specials` (compared
// without regard to ASCII case).
void AddAttribute(FileReferenceList& out, const Attributes& p, std::string_view attribute, const Rule& rule,
                  std::initializer_list<std::string_view> specials = {}) {
  const std::string* value = p.find(attribute);
  if (!value || value->empty()) return;
  for (std::string_view special : specials) {
    if (EqualsIgnoringAsciiCase(*value, special)) return;
  }
  Add(out, attribute, *value, rule);
}

// A CSS background value: gradients and url(...) are passed through, not read as files.
void AddBackground(FileReferenceList& out, const Attributes& p, std::string_view attribute, const Rule& rule) {
  const std::string* value = p.find(attribute);
  if (!value || value->empty()) return;
  if (value->find("url(") != std::string::npos || value->find("-gradient(") != std::string::npos) return;
  Add(out, attribute, *value, rule);
}

const std::unordered_set<std::string_view>& TagsWithFiles() {
  static const std::unordered_set<std::string_view> tags = {
      "image",
      "bg",
      "bg2",
      "save_img",
      "graph",
      "position",
      "button",
      "glink",
      "glyph",
      "glyph_skip",
      "glyph_auto",
      "layermode",
      "layermode_movie",
      "mask",
      "playbgm",
      "fadeinbgm",
      "xchgbgm",
      "playse",
      "fadeinse",
      "se",
      "bgm",
      "popopo",
      "movie",
      "bgmovie",
      "loadjs",
      "xanim",
      "chara_new",
      "chara_show",
      "chara_mod",
      "chara_face",
      "chara_layer",
      "body",
      "cursor",
      "preload",
      "unload",
      "sysview",
      "loadcss",
      "dialog_config",
      "dialog_config_ok",
      "dialog_config_ng",
      "mode_effect",
      "lang_set",
      "3d_model_new",
      "3d_sprite_new",
      "3d_image_new",
      "3d_box_new",
      "3d_cylinder_new",
      "3d_sphere_new",
      "obj_model_new",
      "3d_sprite_mod",
      "3d_video_play",
      "3d_bg360",
      "3d_bg360_video",
      "3d_sound",
  };
  return tags;
}

}  // namespace

bool HasFileAttributes(std::string_view tagName) { return TagsWithFiles().count(tagName) != 0; }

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
  ref.path.inRoot.clear();
  ref.path.game.clear();
  ref.shownBase.clear();
  ref.audio = AudioHome::None;
  return ref;
}

void FileReferencesOf(std::string_view tag, const Attributes& p, FileReferenceList& out) {
  out.clear();
  using K = FileKind;
  using B = PathBuild;
  const auto sound = Fixed("sound", K::Audio, B::ParseStorage, "SE");
  if (tag == "image") {
    const std::string* layer = p.find("layer");
    const std::string_view fallback = (!layer || *layer == "base") ? "bgimage" : "fgimage";
    AddAttribute(out, p, "storage", FolderRule(p, fallback, K::Image, B::Concat, "画像"));
  } else if (tag == "bg" || tag == "bg2") {
    AddAttribute(out, p, "storage", Fixed("bgimage", K::Image, B::Concat, "背景"));
  } else if (tag == "save_img") {
    AddAttribute(out, p, "storage", FolderRule(p, "bgimage", K::Image, B::Concat, "背景"), {"default"});
  } else if (tag == "graph") {
    AddAttribute(out, p, "storage", Fixed("image", K::Image, B::Concat, "画像"));
  } else if (tag == "position") {
    AddAttribute(out, p, "frame", Fixed("image", K::Image, B::Concat, "画像"), {"none"});
  } else if (tag == "button") {
    AddAttribute(out, p, "graphic", FolderRule(p, "image", K::Image, B::Concat, "画像"));
    const Rule states = FolderRule(p, "image", K::Image, B::ParseStorage, "画像");
    for (std::string_view a : {"enterimg", "activeimg", "clickimg", "autoimg", "skipimg"})
      AddAttribute(out, p, a, states);
    for (std::string_view a : {"clickse", "enterse", "leavese"}) AddAttribute(out, p, a, sound);
  } else if (tag == "glink") {
    const Rule images = Fixed("image", K::Image, B::ConcatAlways, "画像");
    for (std::string_view a : {"graphic", "enterimg", "clickimg"}) AddAttribute(out, p, a, images);
    for (std::string_view a : {"clickse", "enterse", "leavese"}) AddAttribute(out, p, a, sound);
  } else if (tag == "glyph" || tag == "glyph_skip" || tag == "glyph_auto") {
    const Rule rule = FolderRule(p, "tyrano/images/system", K::Image, B::ParseStorage, "画像");
    AddAttribute(out, p, "line", rule);
    AddAttribute(out, p, "koma_anim", rule);
  } else if (tag == "layermode" || tag == "mask") {
    AddAttribute(out, p, "graphic", FolderRule(p, "image", K::Image, B::ConcatAlways, "画像"));
  } else if (tag == "layermode_movie") {
    AddAttribute(out, p, "video", Fixed("video", K::Video, B::ConcatAlways, "動画"));
  } else if (tag == "playbgm") {
    Rule rule = Fixed("bgm", K::Audio, B::ParseStorage, "BGM");
    if (const std::string* target = p.find("target")) {
      if (IsEngineDynamic(*target)) rule.folderDynamic = true;
      if (*target == "se") rule.folder = "sound";
    }
    AddAttribute(out, p, "storage", rule);
  } else if (tag == "fadeinbgm" || tag == "xchgbgm" || tag == "bgm") {
    AddAttribute(out, p, "storage", Fixed("bgm", K::Audio, B::ParseStorage, "BGM"));
  } else if (tag == "playse" || tag == "fadeinse" || tag == "se") {
    AddAttribute(out, p, "storage", sound);
  } else if (tag == "popopo") {
    const std::string* type = p.find("type");
    if (type && *type == "file") AddAttribute(out, p, "storage", sound);
  } else if (tag == "movie" || tag == "bgmovie") {
    AddAttribute(out, p, "storage", Fixed("video", K::Video, B::ConcatAlways, "動画"));
  } else if (tag == "loadjs") {
    AddAttribute(out, p, "storage", Fixed("others", K::Script, B::Concat, "JS"));
  } else if (tag == "xanim") {
    AddAttribute(out, p, "svg", Fixed("image", K::Image, B::ParseStorage, "画像"));
  } else if (tag == "chara_new" || tag == "chara_mod") {
    AddAttribute(out, p, "storage", Fixed("fgimage", K::Image, B::Concat, "画像"));
  } else if (tag == "chara_show" || tag == "chara_face") {
    AddAttribute(out, p, "storage", Fixed("fgimage", K::Image, B::ParseStorage, "画像"));
  } else if (tag == "chara_layer") {
    AddAttribute(out, p, "storage", Fixed("fgimage", K::Image, B::ParseStorage, "画像"), {"none"});
  } else if (tag == "body") {
    AddAttribute(out, p, "bgimage", Fixed("bgimage", K::Image, B::Concat, "画像"), {"transparent"});
  } else if (tag == "cursor") {
    AddAttribute(out, p, "storage", Fixed("image", K::Image, B::ConcatAlways, "画像"), {"default"});
  } else if (tag == "preload") {
    AddAttribute(out, p, "storage", Fixed("", K::Preload, B::FromGameFolder, "プリロード素材"));
  } else if (tag == "unload") {
    AddAttribute(out, p, "storage", Fixed("", K::Audio, B::FromGameFolder, "音声"));
  } else if (tag == "sysview") {
    AddAttribute(out, p, "storage", Fixed("", K::Html, B::FromGameFolder, "HTML"));
  } else if (tag == "loadcss") {
    AddAttribute(out, p, "file", Fixed("", K::Css, B::FromGameFolder, "CSS"));
  } else if (tag == "dialog_config") {
    const Rule rule = Fixed("image", K::Image, B::ParseStorage, "画像");
    AddBackground(out, p, "boximg", rule);
    AddBackground(out, p, "bgimg", rule);
  } else if (tag == "dialog_config_ok" || tag == "dialog_config_ng") {
    const Rule rule = Fixed("image", K::Image, B::ParseStorage, "画像");
    for (std::string_view a : {"img", "enterimg", "activeimg", "clickimg"}) AddBackground(out, p, a, rule);
    for (std::string_view a : {"enterse", "leavese", "clickse"}) AddAttribute(out, p, a, sound);
  } else if (tag == "mode_effect") {
    const Rule rule = Fixed("image", K::Image, B::ParseStorage, "画像");
    for (std::string_view a : {"all", "skip", "auto", "stop", "holdskip", "holdstop"})
      AddAttribute(out, p, a, rule, {"none", "default"});
  } else if (tag == "lang_set") {
    const std::string* name = p.find("name");
    if (name && !name->empty() && !EqualsIgnoringAsciiCase(*name, "default")) {
      Add(out, "name", *name + ".json", Fixed("others/lang", K::Json, B::ConcatAlways, "JSON"));
    }
  } else if (tag == "3d_model_new") {
    AddAttribute(out, p, "storage", FolderRule(p, "others/3d/model", K::Model3d, B::Concat, "3Dモデル"));
  } else if (tag == "3d_sprite_new") {
    AddAttribute(out, p, "storage", FolderRule(p, "others/3d/sprite", K::Image, B::Concat, "画像"));
  } else if (tag == "3d_image_new" || tag == "3d_bg360" || tag == "3d_cylinder_new" || tag == "3d_sphere_new" ||
             tag == "obj_model_new") {
    AddAttribute(out, p, "texture", Fixed("others/3d/texture", K::Image, B::Concat, "画像"));
  } else if (tag == "3d_box_new") {
    // One texture per face, separated by commas; an empty entry is the engine's own colour.
    const std::string* value = p.find("texture");
    if (value && !value->empty()) {
      const Rule rule = Fixed("others/3d/texture", K::Image, B::Concat, "画像");
      if (IsEngineDynamic(*value)) {
        Add(out, "texture", *value, rule);
      } else {
        std::size_t start = 0;
        while (start <= value->size()) {
          std::size_t comma = value->find(',', start);
          if (comma == std::string::npos) comma = value->size();
          std::string entry = value->substr(start, comma - start);
          while (!entry.empty() && entry.front() == ' ') entry.erase(0, 1);
          while (!entry.empty() && entry.back() == ' ') entry.pop_back();
          if (!entry.empty()) Add(out, "texture", entry, rule);
          start = comma + 1;
        }
      }
    }
  } else if (tag == "3d_sprite_mod") {
    const Rule rule = Fixed("others/3d/sprite", K::Image, B::Concat, "画像");
    AddAttribute(out, p, "texture", rule);
    AddAttribute(out, p, "storage", rule);
  } else if (tag == "3d_video_play" || tag == "3d_bg360_video") {
    AddAttribute(out, p, "texture", Fixed("others/3d/texture", K::Video, B::Concat, "動画"));
  } else if (tag == "3d_sound") {
    AddAttribute(out, p, "storage", FolderRule(p, "others/3d/audio", K::Audio, B::Concat, "音声"));
  }
}

}  // namespace orvane::engine
