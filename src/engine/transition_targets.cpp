#include "engine/transition_targets.h"

#include <unordered_map>

#include "engine/tag_checks.h"
#include "engine/unicode_text.h"

namespace orvane::engine {

const std::vector<TransitionPair>& TransitionPairsOf(std::string_view tagName) {
  static const std::vector<TransitionPair> none;
  static const std::vector<TransitionPair> one = {{"storage", "target"}};
  static const std::vector<TransitionPair> dialog = {{"storage", "target"}, {"storage_cancel", "target_cancel"}};
  static const std::unordered_map<std::string_view, const std::vector<TransitionPair>*> tags = {
      {"jump", &one},      {"call", &one},      {"link", &one},      {"button", &one},
      {"clickable", &one}, {"sleepgame", &one}, {"glink", &one},     {"set_resizecall", &one},
      {"qr_define", &one}, {"3d_event", &one},  {"dialog", &dialog},
  };
  const auto it = tags.find(tagName);
  return it == tags.end() ? none : *it->second;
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
  if (!name || name->empty()) return plugin;
  plugin.name = ForwardSlashes(*name);
  const std::string* storage = attributes.find("storage");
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
    if (!entry.dynamic) entry.path = ScenarioPathOf(normalizeScenarioName(entry.value));
  }
  if (tagName == "plugin") {
    PluginFile plugin = PluginFileOf(attributes);
    if (!plugin.name.empty()) out.push_back({plugin.name, plugin.dynamic, std::move(plugin.path)});
  }
  return out;
}

}  // namespace orvane::engine
