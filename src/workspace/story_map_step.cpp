/*
 * Builds the story tab's data from the project. The map is built by reading the project again.
 * Pictures are rendered through Graphviz when the build defines ORVANE_WITH_STORY_RENDER, and
 * otherwise an error text is set. The step also fills the unreachable-node table and adds
 * unsilenced story findings to the advice. StoryPicture draws a single file on demand from the
 * stored map, and StoryMapExports hands out the stored picture and the map as JSON.
 */
#include "workspace/story_map_step.h"

#include <QDir>
#include <QFileInfo>
#include <string>
#include <vector>

#include "engine/suppression.h"
#include "story/story_dot.h"
#ifdef ORVANE_WITH_STORY_RENDER
#include "story/story_render.h"
#endif

namespace orvane::workspace {
namespace {

// Returns empty bytes with the error set when drawing fails. A null error pointer is allowed.
QByteArray Render(const std::string& dot, QString* error) {
#ifdef ORVANE_WITH_STORY_RENDER
  std::string why;
  if (const auto svg = story::RenderSvg(dot, &why)) return QByteArray::fromStdString(*svg);
  if (error) *error = QString::fromStdString(why);
#else
  (void)dot;
  if (error) *error = QStringLiteral("この構成では図を描けません (Graphviz なしでビルドされています)。");
#endif
  return {};
}

// Silenced findings are dropped while the findings are still engine findings, before they become
// advice of the story kind.
QVector<problems::AdvisoryFinding> AdviceOf(const story::StoryMap& map, const QString& root) {
  const std::string rootPath = root.toStdString();
  std::vector<engine::Finding> findings = story::StoryFindingsAsEngineFindings(map, rootPath);
  engine::DropSilencedAdvisoryFindings(findings, rootPath);
  return problems::AdviceFromFindings(findings, problems::kKindStory);
}

}  // namespace

std::shared_ptr<const story::StoryMap> ObtainStoryMap(const QString& projectRoot) {
  return std::make_shared<const story::StoryMap>(story::BuildStoryMap(projectRoot.toStdString()));
}

void LoadStoryMap(problems::WorkspaceCore* ws) {
  problems::StoryView view;
  const QString root = QDir::cleanPath(ws->projectRoot.trimmed());
  // An empty root or a root without a scenario folder replaces any earlier story with an empty
  // view, and leaves the advice as it was.
  if (ws->projectRoot.trimmed().isEmpty() || !QFileInfo(QDir(root).filePath(QStringLiteral("scenario"))).isDir()) {
    ws->story = view;
    return;
  }
  view.map = ObtainStoryMap(root);
  const story::StoryMap& map = *view.map;
  for (const story::StoryNode& node : map.nodes) {
    // Each node with an empty label adds its file to the view's file list.
    if (node.label.empty()) view.files.append(QString::fromStdString(node.file));
  }
  view.unreachable = problems::BuildUnreachableTable(map);
  view.pictureByFile = story::DrawsFileLevel(map, {});
  view.picture = Render(story::StoryMapDot(map), &view.pictureError);
  // When the whole map is already drawn by file, that picture is reused. Otherwise a second render
  // is made with fileLevelAbove set to 0. That render is skipped if the first one failed, which
  // keeps the first error.
  if (view.pictureByFile) {
    view.fileLevelPicture = view.picture;
  } else if (view.pictureError.isEmpty()) {
    story::DotOptions byFile;
    byFile.fileLevelAbove = 0;
    view.fileLevelPicture = Render(story::StoryMapDot(map, byFile), &view.pictureError);
  }
  // Rows are appended, not replaced, so the advice already in the table stays.
  problems::AppendAdvisoryRows(&ws->problems.advisory, AdviceOf(map, root), root);
  ws->story = view;
}

QByteArray StoryPicture(const problems::StoryView& view, const QString& file, QString* error) {
  if (!view.map) return {};
  if (file.isEmpty()) {
    if (error) *error = view.pictureError;
    return view.picture;
  }
  story::DotOptions options;
  options.onlyFile = file.toStdString();
  // A negative result from find means the file is not in the map, so nothing is rendered.
  if (view.map->find(options.onlyFile, "") < 0) {
    if (error) *error = QStringLiteral("マップにないファイルです: ") + file;
    return {};
  }
  return Render(story::StoryMapDot(*view.map, options), error);
}

// The lambdas capture the view inside ws by reference, so ws must outlive the returned list. The
// SVG entry is offered only when a picture was rendered.
QVector<problems::ViewExport> StoryMapExports(const problems::WorkspaceCore& ws) {
  const problems::StoryView& view = ws.story;
  QVector<problems::ViewExport> exports;
  if (!view.map) return exports;
  if (!view.picture.isEmpty()) {
    exports.append({problems::kStoryMapSvgFileName, [&view](common::ByteSink* out) { out->append(view.picture); }});
  }
  exports.append({problems::kStoryMapJsonFileName, [&view](common::ByteSink* out) {
                    out->append(QByteArray::fromStdString(story::StoryMapJson(*view.map)));
                  }});
  return exports;
}

}  // namespace orvane::workspace
