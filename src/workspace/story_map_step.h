#pragma once
// The story map's part of the refresh: the map of the scanned project, its pictures laid out by
// Graphviz, the nodes no route reaches, and its findings among the advice (their own kind). It
// runs on the worker with the other steps, so the tab only shows what it built.
#include <QByteArray>
#include <QString>
#include <memory>

#include "problems/view_csv.h"
#include "problems/workspace_core.h"
#include "story/story_map.h"

namespace orvane::workspace {

// Where the window's refresh and the headless export get the map: the project read once more.
std::shared_ptr<const story::StoryMap> ObtainStoryMap(const QString& projectRoot);

// The refresh step: fills ws->story and adds the map's findings to the advice, those a comment
// silences left out. A root without a scenario folder leaves an empty view.
void LoadStoryMap(problems::WorkspaceCore* ws);

// The picture of one file's labels (below the root, "/"), or the whole picture for an empty
// file; empty with `error` set when it cannot be drawn.
QByteArray StoryPicture(const problems::StoryView& view, const QString& file, QString* error);

// The map's files for the headless export: the whole picture as the tab's 図を保存 writes it,
// and the map as JSON (as `orvane-scan --story-map FILE.json` writes it). None before a scan.
QVector<problems::ViewExport> StoryMapExports(const problems::WorkspaceCore& ws);

}  // namespace orvane::workspace
