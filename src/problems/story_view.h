#pragma once
// The story map as the window shows it: the map of the last scanned project, its pictures and
// the nodes no route reaches. The refresh builds it on the worker (workspace/story_map_step.h);
// the tab only shows it and asks these functions what a click or a choice means.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/user_interaction.h"
#include "problems/table.h"
#include "story/story_map.h"

namespace orvane::problems {

struct WorkspaceCore;

// The page's object name, which logic selects.
inline const QString kStoryMapPage = QStringLiteral("storyMapPage");
// The name the save dialog proposes for the whole picture, and the headless export's file.
inline const QString kStoryMapSvgFileName = QStringLiteral("Orvane_StoryMap.svg");
inline const QString kStoryMapJsonFileName = QStringLiteral("Orvane_StoryMap.json");

// gridStoryUnreachable: 種別, ファイル, 行, ラベル, 指摘 — every label no route reaches, and the
// top of each file nothing of which is reached; the row's tag is the node's index in the map.
Table MakeUnreachableTable();
Table BuildUnreachableTable(const story::StoryMap& map);
// Shows the rows of `file` only, or every row for an empty file.
void FilterUnreachable(Table* table, const QString& file);

struct StoryView {
  std::shared_ptr<const story::StoryMap> map;  // null until a scan has built one
  QByteArray picture;                          // SVG of the whole project, as the tab shows it first
  bool pictureByFile = false;                  // that picture has one node per file
  QByteArray fileLevelPicture;                 // SVG with one node per file, for the audit
  QString pictureError;                        // why a picture is missing, when one is
  QStringList files;                           // the map's scenario files in its order: the file filter
  Table unreachable = MakeUnreachableTable();  // gridStoryUnreachable
  QString shownFile;                           // cmbStoryFile: the one file shown, empty for all
};

// What a picture calls its nodes (the ids story_dot gives them): "node:<file>#<label>" for a
// label or a file's top, "file:<file>" for a whole file. Each id with the node it stands for
// (a file's top for a whole file).
QHash<QString, int> StoryElementIds(const story::StoryMap& map);
// Whether an element id names a whole file rather than one of its labels.
bool IsFileElement(const QString& elementId);

// What the map holds in one line: files, labels, unreachable nodes, findings.
QString StoryMapCounts(const story::StoryMap& map);
// The lines above the picture: the counts and how to read the picture, or why there is none.
QString StoryMapSummary(const StoryView& view);

// Opens the node's .ks file as the problems list opens a row's, and says in the status line
// which line holds the node (the shell opens files, not lines).
void OpenStoryNode(WorkspaceCore* ws, int node, common::UserInteraction& ui);
// Shows the file's nodes (empty for every file): the filter of the list and the picture's choice.
void ShowStoryFile(WorkspaceCore* ws, const QString& file);
// Asks for a file name and writes `svg`, the picture the tab shows.
void SaveStoryPicture(WorkspaceCore* ws, const QByteArray& svg, common::UserInteraction& ui);

}  // namespace orvane::problems
