/*
 * Finds the scenario files a tag can move the game to. TransitionPairsOf takes, from the tag
 * table, each storage attribute that has a label attribute. TransitionStoragesOf reads those
 * attributes from a tag's Attributes and turns backslashes into slashes. It resolves each literal
 * value to an engine path and leaves values that IsEngineDynamic flags unresolved. A [plugin] tag
 * adds the file the engine calls for it.
 */
#include "engine/transition_targets.h"

#include <unordered_map>

#include "engine/tag_catalogue.h"
#include "engine/tag_checks.h"
#include "engine/unicode_text.h"

namespace orvane::engine {

const std::vector<TransitionPair>& TransitionPairsOf(std::string_view tagName) {
  // Each scenario attribute of the tag table with the attribute that names its label.
  static const auto pairs = [] {
    std::unordered_map<std::string_view, std::vector<TransitionPair>> byTag;
    for (const TagInfo& tag : AllTagInfos()) {
      for (const TagAttribute& attribute : tag.attributes) {
        // Only attributes with a gotoLabel are kept, and each tag's pairs keep the order of its
        // attributes in the table.
        if (!attribute.gotoLabel.empty()) byTag[tag.name].push_back({attribute.name, attribute.gotoLabel});
      }
    }
    return byTag;
  }();
  static const std::vector<TransitionPair> none;
  const auto it = pairs.find(tagName);
  // An unknown tag gets the shared empty vector, so the returned reference stays valid either way.
  return it == pairs.end() ? none : it->second;
}

bool ResolvesInCaller(std::string_view tagName) {
  return tagName == "jump" || tagName == "call" || tagName == "link" || tagName == "glink" || tagName == "button";
}

EnginePath ScenarioPathOf(std::string_view scenarioName) {
  return BuildEnginePath(scenarioName, "scenario", PathBuild::Concat);
}

PluginFile PluginFileOf(const Attributes& attributes) {
  PluginFile plugin;
  const std::string* name = attributes.find("name");
  // Without a name, the default PluginFile comes back; callers tell this case by its empty name.
  if (!name || name->empty()) return plugin;
  plugin.name = ForwardSlashes(*name);
  const std::string* storage = attributes.find("storage");
  // Example: name="foo" and no storage give requested "others/plugin/foo/init.ks" and the path for
  // "../others/plugin/foo/init.ks".
  const std::string file = storage && !storage->empty() ? ForwardSlashes(*storage) : std::string("init.ks");
  plugin.dynamic = IsEngineDynamic(plugin.name) || IsEngineDynamic(file);
  plugin.requested = "others/plugin/" + plugin.name + "/" + file;
  // The engine calls it as a scenario: "../others/plugin/<name>/<storage>" from scenario/.
  if (!plugin.dynamic) plugin.path = ScenarioPathOf("../" + plugin.requested);
  return plugin;
}

std::vector<TransitionStorage> TransitionStoragesOf(std::string_view tagName, const std::vector<TransitionPair>& pairs,
                                                    const Attributes& attributes) {
  std::vector<TransitionStorage> out;
  for (const TransitionPair& pair : pairs) {
    const std::string* value = attributes.find(pair.storage);
    if (!value || value->empty()) continue;
    TransitionStorage& entry = out.emplace_back();
    entry.value = ForwardSlashes(*value);
    entry.dynamic = IsEngineDynamic(entry.value);
    // A dynamic value keeps a default path; only literal values go through normalizeScenarioName.
    if (!entry.dynamic) entry.path = ScenarioPathOf(normalizeScenarioName(entry.value));
  }
  if (tagName == "plugin") {
    PluginFile plugin = PluginFileOf(attributes);
    // The plugin entry comes after all pairs and holds the name as written, not the requested
    // file.
    if (!plugin.name.empty()) out.push_back({plugin.name, plugin.dynamic, std::move(plugin.path)});
  }
  return out;
}

}  // namespace orvane::engine
