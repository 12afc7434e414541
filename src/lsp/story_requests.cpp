// The story map in the editor: its findings among each file's diagnostics, the map itself as
// JSON (orvane/storyMap) and as a picture (orvane/storyMapSvg), and above each label a code lens
// that counts the jumps, calls and choices reaching it and lists them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "engine/features/editor_features.h"
#include "lsp/language_server.h"
#include "story/story_dot.h"
#include "story/story_map.h"
#ifdef ORVANE_WITH_STORY_RENDER
#include "story/story_render.h"
#endif

namespace orvane::lsp {

namespace features = engine::features;

namespace {

// What a client sees of a file's story findings, to tell whether a new map changed them.
using FindingKey = std::tuple<int, std::string, std::string, std::size_t, std::size_t>;
std::vector<FindingKey> KeysOf(const std::vector<engine::Finding>& findings) {
  std::vector<FindingKey> keys;
  for (const engine::Finding& f : findings) {
    keys.emplace_back(f.line, f.rule, f.message, f.span.byteStart, f.span.byteEnd);
  }
  return keys;
}

// The engine's line `number` (1-based; lines end at LF only, a CR before it left out).
std::string_view EngineLineOf(std::string_view text, int number) {
  std::size_t start = 0;
  for (int n = 1; n < number; ++n) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) return {};
    start = end + 1;
  }
  std::string_view line = text.substr(std::min(start, text.size()));
  line = line.substr(0, line.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

std::shared_ptr<const story::StoryMap> LanguageServer::obtainStoryMap() const {
  return std::make_shared<const story::StoryMap>(story::BuildStoryMap(rootPath_.toStdString()));
}

void LanguageServer::refreshStory(Out& out) {
  if (!model_) return;
  std::shared_ptr<const story::StoryMap> map = obtainStoryMap();
  std::map<std::string, std::vector<engine::Finding>> byFile;
  for (engine::Finding& finding : story::StoryFindingsAsEngineFindings(*map, rootPath_.toStdString())) {
    byFile[finding.relativePath].push_back(std::move(finding));
  }
  std::vector<std::string> changed;
  for (const auto& [path, findings] : byFile) {
    const auto before = storyFindings_.find(path);
    if (before == storyFindings_.end() || KeysOf(before->second) != KeysOf(findings)) changed.push_back(path);
  }
  for (const auto& [path, findings] : storyFindings_) {
    if (!byFile.count(path)) changed.push_back(path);
  }
  story_ = std::move(map);
  storyFindings_ = std::move(byFile);
  for (const std::string& path : changed) {
    if (model_->knows(path)) publish(path, out);
  }
}

std::vector<engine::Finding> LanguageServer::findingsToPublish(const std::string& relativePath) const {
  std::vector<engine::Finding> findings = model_->findingsOf(relativePath);
  const auto story = storyFindings_.find(relativePath);
  if (story == storyFindings_.end()) return findings;
  // The map was drawn from the file as saved: a finding whose words no longer stand where it
  // points (lines typed above it, the label renamed) waits for the next save instead of
  // marking the wrong place.
  const std::string_view text = textOf(relativePath);
  for (const engine::Finding& finding : story->second) {
    const std::string_view line = EngineLineOf(text, finding.line);
    if (finding.span.byteEnd > line.size() ||
        line.substr(finding.span.byteStart, finding.span.byteEnd - finding.span.byteStart) != finding.source) {
      continue;
    }
    findings.push_back(finding);
  }
  std::stable_sort(findings.begin(), findings.end(),
                   [](const engine::Finding& a, const engine::Finding& b) { return a.line < b.line; });
  return findings;
}

QJsonValue LanguageServer::storyMap(const QJsonObject&) {
  if (!story_) return QJsonValue::Null;
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(story::StoryMapJson(*story_)), &error);
  if (error.error != QJsonParseError::NoError) throw std::runtime_error("the story map's JSON could not be read");
  return json.object();
}

QJsonValue LanguageServer::storyMapSvg(const QJsonObject& params) {
  if (!story_) return QJsonValue::Null;
  story::DotOptions options;
  options.onlyFile = params.value("file").toString().toStdString();
  if (!options.onlyFile.empty() && story_->find(options.onlyFile, "") < 0) {
    throw std::invalid_argument("the story map has no scenario file " + options.onlyFile);
  }
  const bool byFile = story::DrawsFileLevel(*story_, options);
#ifdef ORVANE_WITH_STORY_RENDER
  std::string why;
  const auto svg = story::RenderSvg(story::StoryMapDot(*story_, options), &why);
  if (!svg) throw std::runtime_error(why);
  // Where each node the picture draws stands, by the id the picture gives it: a click opens it.
  QJsonArray nodes;
  for (const story::StoryNode& node : story_->nodes) {
    if (!options.onlyFile.empty() && node.file != options.onlyFile) continue;
    if (byFile && !node.label.empty()) continue;
    const QString file = QString::fromStdString(node.file);
    const QString id = byFile ? QStringLiteral("file:") + file
                              : QStringLiteral("node:") + file + QLatin1Char('#') + QString::fromStdString(node.label);
    nodes.append(QJsonObject{{"id", id}, {"uri", uriOf(node.file)}, {"line", node.line - 1}});
  }
  return QJsonObject{{"svg", QString::fromStdString(*svg)}, {"byFile", byFile}, {"nodes", nodes}};
#else
  (void)byFile;
  throw std::runtime_error("orvane-lsp was built without Graphviz: it cannot draw the story map");
#endif
}

QJsonValue LanguageServer::codeLenses(const QJsonObject& params) {
  QJsonArray lenses;
  const QString uri = params.value("textDocument").toObject().value("uri").toString();
  const std::string path = relativePathOf(uri);
  if (path.empty()) return lenses;
  for (const features::LabelWithReferences& label : features::LabelReferencesIn(*model_, path)) {
    QJsonArray locations;
    for (const features::TextRange& place : label.references) locations.append(locationOf(place));
    const QJsonObject range = rangeOf(label.label.selection);
    // The client shows the references where the label stands: VS Code's own list of them
    // ("editor.action.showReferences") takes exactly these three arguments.
    const QJsonObject command{{"title", QStringLiteral("参照 %1").arg(locations.size())},
                              {"command", "orvane.showReferences"},
                              {"arguments", QJsonArray{uri, range.value("start"), locations}}};
    lenses.append(QJsonObject{{"range", range}, {"command", command}});
  }
  return lenses;
}

}  // namespace orvane::lsp
