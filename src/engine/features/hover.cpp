// Hover: what the tag, attribute, label, file, macro or plugin under the cursor is, in Japanese.
#include <algorithm>

#include "engine/features/attribute_texts.h"
#include "engine/features/cursor_target.h"
#include "engine/vocabulary.h"

namespace orvane::engine::features {

namespace {

// How many places a hover lists before it only counts them.
constexpr std::size_t kPlacesShown = 5;

// Formats a place as the path, "行" and the 1-based line.
std::string Place(const TextRange& range) { return range.relativePath + " 行 " + std::to_string(range.line); }

std::string TagMarkdown(const TagInfo& info) {
  std::string text = "**[" + std::string(info.name) + "]** 組み込みタグ";
  if (!info.category.empty()) text += "（" + std::string(info.category) + "）";
  text += "\n\n";
  if (!info.description.empty()) text += std::string(info.description) + "\n\n";
  const std::vector<const TagAttribute*> attributes = AttributesTakenBy(info);
  // An open attribute set gets a note that any written attribute is taken as it is.
  if (info.attributeSet == AttributeSet::Open) text += "書かれた属性はどれもそのまま受け取ります。\n\n";
  if (!attributes.empty()) {
    text += "属性:";
    for (const TagAttribute* attribute : attributes) {
      text += " `" + std::string(attribute->name) + "`";
      if (attribute->required) text += "（必須）";
    }
    text += "\n\n";
  }
  // Each catalogue description ends with the engine version the catalogue describes.
  text.append("_").append(CatalogueEngineVersion()).append(" による_");
  return text;
}

std::string TagNameMarkdown(const ProjectModel& model, const std::string& name) {
  const std::string head = "**[" + name + "]** ";
  // The checks run in order: a defined macro first, then a plugin tag, the engine catalogue,
  // built-in names outside the catalogue, a user tag with no definition place, and last unknown. A
  // macro sharing an engine tag's name is therefore described as the macro.
  if (const auto place = model.macroDefinition(name)) {
    return head + "マクロ（" + place->relativePath + " 行 " + std::to_string(place->line) + " で定義）";
  }
  if (const auto script = model.pluginFileOf(name)) return head + "プラグインのタグ（" + *script + " が登録）";
  if (const TagInfo* info = EngineTag(name)) return TagMarkdown(*info);
  if (IsBuiltInTag(name)) return head + "組み込みタグ（以前の版のエンジンやサンプルゲームの名前）";
  if (model.isUserTag(name)) return head + "マクロ（others 以下で定義）";
  return head + "不明なタグ（組み込み・プラグイン・マクロのどれでもありません）";
}

std::string AttributeNameMarkdown(const ProjectModel& model, const LineTag& tag, const LineAttribute& attribute) {
  const std::string tagName = "[" + tag.name + "]";
  // For a user tag that is not an engine tag, any attribute is a value passed in, read inside the
  // macro as %name.
  if (model.isUserTag(tag.name) && !EngineTag(tag.name)) {
    return "**" + attribute.written + "**（" + tagName + " に渡す値。マクロの中では %" + attribute.written +
           " で読めます）";
  }
  const TagInfo* info = EngineTag(tag.name);
  if (!info) return {};
  for (const TagAttribute* known : AttributesTakenBy(*info)) {
    // Compared with the name as written, so an attribute spelled in another case falls through to
    // the checks below.
    if (known->name == attribute.written) return AttributeMarkdown(tag.name, *known);
  }
  // An attribute outside the listed ones can still be taken, as by a tag with an open attribute
  // set.
  if (TakesAttribute(*info, attribute.written)) {
    return "**" + attribute.written + "**（" + tagName + " は書かれた属性をそのまま受け取ります）";
  }
  return "**" + attribute.written + "**: " + tagName + " はこの属性を受け取りません";
}

std::string LabelMarkdown(const ProjectModel& model, const LabelTarget& label) {
  // A "*" is added when missing, so a label named with or without it is shown the same way.
  std::string name(label.name.starts_with('*') ? "" : "*");
  name += label.name;
  std::string text = "`" + name + "` ラベル";
  if (const auto place = model.labelDefinition(label.file, label.name)) {
    text += "（" + Place(RangeOf(*place)) + " で定義）";
  } else {
    text += "（" + label.file + " に見つかりません）";
  }
  const std::vector<LabelUse> uses = JumpsTo(model, label.file, label.name);
  if (uses.empty()) return text + "\n\nここへ移動するタグはありません";
  text += "\n\nここへ移動するタグ: " + std::to_string(uses.size()) + " 件";
  // At most kPlacesShown places are listed: eight uses list five, then "ほか 3 件".
  for (std::size_t i = 0; i < std::min(uses.size(), kPlacesShown); ++i) {
    text += "\n- " + Place(uses[i].range) + " [" + uses[i].tagName + "]";
  }
  if (uses.size() > kPlacesShown) text += "\n- ほか " + std::to_string(uses.size() - kPlacesShown) + " 件";
  return text;
}

std::string Exists(bool exists) { return exists ? "ファイルがあります" : "ファイルが見つかりません"; }

std::string PluginMarkdown(const ProjectModel& model, const CursorTarget& target) {
  const std::string folder = "others/plugin/" + target.pluginName;
  const std::vector<std::string> plugins = model.folderEntries("others/plugin");
  // The folder counts as present when the listing of "others/plugin" holds its name followed by
  // "/".
  const bool folderThere = std::find(plugins.begin(), plugins.end(), target.pluginName + "/") != plugins.end();
  std::string text = "**プラグイン " + target.pluginName + "**\n\n- フォルダ: `" + folder + "/`（" +
                     (folderThere ? "あります" : "見つかりません") + "）";
  if (!target.pluginScript.empty()) {
    text += "\n- 最初に読むシナリオ: `" + target.pluginScript + "`（" + Exists(model.fileExists(target.pluginScript)) +
            "）";
  }
  return text;
}

std::string MacroDefinitionMarkdown(const ProjectModel& model, const std::string& name) {
  std::string text = "**[" + name + "]** マクロ";
  if (const auto place = model.macroDefinition(name)) text += "（" + Place(RangeOf(*place)) + " で定義）";
  return text + "\n\n呼び出し: " + std::to_string(MacroReferences(model, name, false).size()) + " 件";
}

}  // namespace

std::optional<HoverText> HoverAt(const ProjectModel& model, const std::string& path, TextPoint at) {
  // A game variable under the cursor takes precedence over every other target.
  if (auto variable = VariableHover(model, path, at)) return variable;
  const CursorTarget target = TargetAt(model, path, at);
  std::string text;
  switch (target.kind) {
    case CursorTarget::Kind::None:
      return std::nullopt;
    case CursorTarget::Kind::LabelLine:
      text = LabelMarkdown(model, *target.label);
      break;
    case CursorTarget::Kind::TagName:
      text = TagNameMarkdown(model, target.tag.name);
      break;
    case CursorTarget::Kind::AttributeName:
      text = AttributeNameMarkdown(model, target.tag, target.attribute);
      break;
    case CursorTarget::Kind::Value:
      // The first filled field wins: label, scenario file, plugin, macro, asset, and otherwise the
      // attribute itself.
      if (target.label) {
        text = LabelMarkdown(model, *target.label);
      } else if (!target.scenarioFile.empty()) {
        // A scenario file's existence is asked of model.knows, an asset's of model.fileExists.
        text = "シナリオ: `" + target.scenarioFile + "`  \n" + Exists(model.knows(target.scenarioFile));
      } else if (!target.pluginName.empty()) {
        text = PluginMarkdown(model, target);
      } else if (!target.macroName.empty()) {
        text = MacroDefinitionMarkdown(model, target.macroName);
      } else if (!target.assetPath.empty()) {
        text = "参照先: `" + target.assetPath + "`  \n" + Exists(model.fileExists(target.assetPath));
      } else {
        text = AttributeNameMarkdown(model, target.tag, target.attribute);
      }
      break;
  }
  // An attribute of a tag with no catalogue entry and no user definition yields empty text, and so
  // no hover.
  if (text.empty()) return std::nullopt;
  return HoverText{std::move(text), target.range};
}

}  // namespace orvane::engine::features
