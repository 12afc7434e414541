/*
 * Turns a story::StoryMap into what the story-map tab shows: the unreachable-node table and its
 * file filter, the counts line, the picture's element ids, and the actions for opening a node and
 * saving a picture. Throughout, a node is addressed by its index in map.nodes. Table rows carry
 * that index as their tag, StoryElementIds maps picture ids to it, and OpenStoryNode takes it
 * back. UnreachableNodes serves both the table and the counts line, so the two agree on which
 * nodes count as unreachable.
 */
#include "problems/story_view.h"

#include <QDir>
#include <QFileInfo>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/text_file.h"
#include "problems/problems_actions.h"
#include "problems/workspace_core.h"

namespace orvane::problems {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString NodeName(const story::StoryNode& node) {
  // A file's top is the node with an empty label.
  return node.label.empty() ? QStringLiteral("（先頭）") : QStringLiteral("*") + Q(node.label);
}

// The nodes no route reaches, as an author reads them: every such label, and a file's top only
// when nothing of the file is reached (a top that only stands before a reached label says nothing).
std::vector<std::size_t> UnreachableNodes(const story::StoryMap& map) {
  std::unordered_map<std::string, bool> fileReached;
  // operator[] creates each file's entry as false the first time the file is seen, and |= marks it
  // reached once any one of its nodes is reachable.
  for (const story::StoryNode& node : map.nodes) fileReached[node.file] |= node.reachable;
  std::vector<std::size_t> nodes;
  for (std::size_t n = 0; n < map.nodes.size(); ++n) {
    const story::StoryNode& node = map.nodes[n];
    // For example, take a file whose top is unreachable but whose label *a is reachable: its top
    // is not listed. If *b in the same file is unreachable, *b is listed on its own.
    if (!node.reachable && (!node.label.empty() || !fileReached[node.file])) nodes.push_back(n);
  }
  return nodes;
}

}  // namespace

Table MakeUnreachableTable() {
  return Table({{QStringLiteral("Kind"), QStringLiteral("種別"), 70},
                {QStringLiteral("File"), QStringLiteral("ファイル"), 160},
                {QStringLiteral("Line"), QStringLiteral("行"), 45},
                {QStringLiteral("Label"), QStringLiteral("ラベル"), 120},
                {QStringLiteral("Rule"), QStringLiteral("指摘"), 110}});
}

Table BuildUnreachableTable(const story::StoryMap& map) {
  Table table = MakeUnreachableTable();
  // A node's finding, when it has one: labels of a file no route reaches, and the files a
  // builder writes for itself, are listed without one. A file's finding stands on its first line
  // that is not a comment, and the row names that line as the advice list does.
  QHash<QString, const story::StoryFinding*> findingOf;
  for (const story::StoryFinding& finding : map.findings) {
    // Endless-loop findings are kept out of the lookup, so they never supply a row's rule or line.
    if (finding.rule == engine::rules::kEndlessLoop) continue;
    // File and label are joined by a newline to form the key; a file's top has an empty label, so
    // its key is the file followed by "\n".
    findingOf.insert(Q(finding.file) + QLatin1Char('\n') + Q(finding.label), &finding);
  }
  for (const std::size_t n : UnreachableNodes(map)) {
    const story::StoryNode& node = map.nodes[n];
    const QString file = Q(node.file);
    // value gives null when no finding matches; the row then falls back to the node's own line and
    // an empty rule.
    const story::StoryFinding* finding = findingOf.value(file + QLatin1Char('\n') + Q(node.label));
    // The node index is passed as the row's tag, so a clicked row can be handed to OpenStoryNode.
    table.appendRow(
        {node.label.empty() ? QStringLiteral("ファイル") : QStringLiteral("ラベル"), file,
         QString::number(finding ? finding->line : node.line), NodeName(node), finding ? Q(finding->rule) : QString()},
        QString::number(n));
  }
  return table;
}

void FilterUnreachable(Table* table, const QString& file) {
  const int column = table->columnIndex(QStringLiteral("File"));
  for (int i = 0; i < table->rowCount(); ++i) {
    // Only visibility changes, so rows keep their order and tags; an empty file makes every row
    // visible.
    table->row(i).visible = file.isEmpty() || table->cell(i, column) == file;
  }
}

QHash<QString, int> StoryElementIds(const story::StoryMap& map) {
  QHash<QString, int> ids;
  // A node gets at most two ids: one for the node, plus one more when it is a file's top.
  ids.reserve(static_cast<qsizetype>(map.nodes.size() * 2));
  for (std::size_t n = 0; n < map.nodes.size(); ++n) {
    const story::StoryNode& node = map.nodes[n];
    const QString file = Q(node.file);
    ids.insert(QStringLiteral("node:") + file + QLatin1Char('#') + Q(node.label), static_cast<int>(n));
    // A file's top also stands for the whole file, so a click on a file element resolves to that
    // top.
    if (node.label.empty()) ids.insert(QStringLiteral("file:") + file, static_cast<int>(n));
  }
  return ids;
}

bool IsFileElement(const QString& elementId) { return elementId.startsWith(QStringLiteral("file:")); }

QString StoryMapCounts(const story::StoryMap& map) {
  std::size_t files = 0;
  // Files are counted by their tops, since each file has exactly one node with an empty label.
  for (const story::StoryNode& node : map.nodes) files += node.label.empty() ? 1 : 0;
  return QStringLiteral("ファイル %1 / ラベル %2 / 到達しないノード %3 / 指摘 %4")
      .arg(files)
      .arg(map.labelCount())
      .arg(UnreachableNodes(map).size())
      .arg(map.findings.size());
}

QString StoryMapSummary(const StoryView& view) {
  if (!view.map)
    return QStringLiteral("解析すると、シナリオの流れ（どのラベルから、どこへ進むか）がここに表示されます。");
  QString text = StoryMapCounts(*view.map);
  if (view.pictureByFile)
    text += QStringLiteral("　（ラベルが多いため全体はファイル単位の図です。ファイルを選ぶとそのラベルを表示します）");
  if (!view.pictureError.isEmpty()) text += QStringLiteral("\n図を描けませんでした: ") + view.pictureError;
  return text;
}

void OpenStoryNode(WorkspaceCore* ws, int node, common::UserInteraction& ui) {
  const StoryView& view = ws->story;
  // An index coming from a picture or an old row is checked against the current map before it is
  // used.
  if (!view.map || node < 0 || node >= static_cast<int>(view.map->nodes.size())) return;
  const story::StoryNode& target = view.map->nodes[static_cast<std::size_t>(node)];
  // The path joins the trimmed root and the map's file, and cleanPath then removes redundant
  // separators and "." or ".." parts.
  const QString path = QDir::cleanPath(QDir(ws->projectRoot.trimmed()).filePath(Q(target.file)));
  ws->status =
      QStringLiteral("ストーリーマップ: %1 (行 %2) %3").arg(Q(target.file)).arg(target.line).arg(NodeName(target));
  OpenScenarioOrWarn(path, ui);
}

void ShowStoryFile(WorkspaceCore* ws, const QString& file) {
  StoryView& view = ws->story;
  // A file that is not in the map's list, including an empty one, falls back to showing every
  // file.
  view.shownFile = view.files.contains(file) ? file : QString();
  FilterUnreachable(&view.unreachable, view.shownFile);
}

void SaveStoryPicture(WorkspaceCore* ws, const QByteArray& svg, common::UserInteraction& ui) {
  if (svg.isEmpty()) {
    ui.ShowMessage(QStringLiteral("保存する図がありません。"), QString(), common::MessageIcon::None);
    return;
  }
  QString proposed = kStoryMapSvgFileName;
  if (!ws->story.shownFile.isEmpty()) {
    // For example, a shownFile of "data/scenario/first.ks" proposes "Orvane_StoryMap_first.svg";
    // completeBaseName drops only the last suffix.
    proposed =
        QStringLiteral("Orvane_StoryMap_") + QFileInfo(ws->story.shownFile).completeBaseName() + QStringLiteral(".svg");
  }
  const QString path = ui.AskSaveFileName(QStringLiteral("SVG (*.svg)|*.svg"), proposed);
  if (path.isEmpty()) return;
  QString error;
  if (!common::WriteFileAtomically(path, svg, &error)) {
    ui.ShowMessage(QStringLiteral("図を保存できませんでした。\r\n") + error, QStringLiteral("ストーリーマップ"),
                   common::MessageIcon::Warning);
    return;
  }
  // The status shows the absolute path, whatever form the dialog returned.
  ws->status = QStringLiteral("ストーリーマップを保存しました: ") + QFileInfo(path).absoluteFilePath();
}

}  // namespace orvane::problems
