// The story map's refresh step over a small project: the unreachable nodes listed, the findings
// among the advice (silenced ones left out), the pictures naming the nodes, one file's picture,
// and the files the headless export writes; then inside the whole refresh, with the audit page.
#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>
#include <tuple>

#include "common/text_file.h"
#include "problems/advisory_findings.h"
#include "qt_print.h"
#include "release/audit_html.h"
#include "workspace/post_scan_refresh.h"
#include "workspace/story_map_step.h"
#include "workspace/view_exports.h"

namespace orvane::workspace {
namespace {

// first.ks runs from its top into *start, jumps over *orphan to *next; *quiet is unreachable but
// silenced; nothing leads to cut.ks.
class StoryMapRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QDir root(dir_.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("scenario")));
    ASSERT_TRUE(common::WriteFileAtomically(root.filePath(QStringLiteral("scenario/first.ks")),
                                            "*start\n[jump target=*next]\n*orphan\n[s]\n*next\n[s]\n"
                                            "; orvane-disable-next-line unreachable-label\n*quiet\n[s]\n"));
    ASSERT_TRUE(common::WriteFileAtomically(root.filePath(QStringLiteral("scenario/cut.ks")), "*a\n[s]\n"));
    ws_.projectRoot = QStringLiteral("  ") + dir_.path() + QStringLiteral("  ");  // as typed
  }

  QTemporaryDir dir_;
  Workspace ws_;
};

using Row = std::tuple<QString, QString, QString, QString, QString>;

std::set<Row> RowsOf(const problems::Table& t, const QStringList& columns) {
  std::set<Row> rows;
  for (int i = 0; i < t.rowCount(); ++i) {
    if (!t.row(i).visible) continue;
    rows.insert({t.cell(i, columns[0]), t.cell(i, columns[1]), t.cell(i, columns[2]), t.cell(i, columns[3]),
                 t.cell(i, columns[4])});
  }
  return rows;
}

TEST_F(StoryMapRefresh, ListsUnreachableNodesAndAddsTheFindingsToTheAdvice) {
  ws_.problems.advisory = problems::BuildAdvisoryTable(
      {{QStringLiteral("scenario/first.ks"), 2, QStringLiteral("unknown-attribute"), QStringLiteral("scan"), {}}},
      dir_.path());
  LoadStoryMap(&ws_);
  const problems::StoryView& view = ws_.story;
  ASSERT_TRUE(view.map);
  EXPECT_EQ(QSet<QString>(view.files.begin(), view.files.end()),
            QSet<QString>({QStringLiteral("scenario/first.ks"), QStringLiteral("scenario/cut.ks")}));

  const QStringList columns = {"Kind", "File", "Line", "Label", "Rule"};
  EXPECT_EQ(RowsOf(view.unreachable, columns),
            (std::set<Row>{{"ファイル", "scenario/cut.ks", "1", "（先頭）", "unreachable-file"},
                           {"ラベル", "scenario/cut.ks", "1", "*a", ""},
                           {"ラベル", "scenario/first.ks", "3", "*orphan", "unreachable-label"},
                           {"ラベル", "scenario/first.ks", "8", "*quiet", "unreachable-label"}}));
  // Each row's tag is its node: the one the list opens.
  for (int i = 0; i < view.unreachable.rowCount(); ++i) {
    const story::StoryNode& node = view.map->nodes.at(view.unreachable.row(i).tag.toUInt());
    EXPECT_EQ(QString::fromStdString(node.file), view.unreachable.cell(i, "File"));
    EXPECT_EQ(QString::number(node.line), view.unreachable.cell(i, "Line"));
  }

  // The scan's advice stays first; the map's follows with its own kind, the silenced one left out.
  const problems::Table& advice = ws_.problems.advisory;
  ASSERT_EQ(advice.rowCount(), 3);
  EXPECT_EQ(advice.cell(0, "Kind"), problems::kKindAdvice);
  std::set<Row> mapRows;
  for (int i = 1; i < advice.rowCount(); ++i) {
    mapRows.insert({advice.cell(i, "Kind"), advice.cell(i, "File"), advice.cell(i, "Line"), advice.cell(i, "Rule"),
                    advice.cell(i, "Message").contains(QStringLiteral("*orphan")) ? "orphan" : "other"});
    EXPECT_EQ(advice.row(i).tag, QDir::cleanPath(QDir(dir_.path()).filePath(advice.cell(i, "File"))));
  }
  EXPECT_EQ(mapRows, (std::set<Row>{{problems::kKindStory, "scenario/cut.ks", "1", "unreachable-file", "other"},
                                    {problems::kKindStory, "scenario/first.ks", "3", "unreachable-label", "orphan"}}));
}

TEST_F(StoryMapRefresh, DrawsTheWholeMapFileByFileAndOneFile) {
  LoadStoryMap(&ws_);
  const problems::StoryView& view = ws_.story;
  ASSERT_TRUE(view.pictureError.isEmpty()) << view.pictureError.toStdString();
  EXPECT_FALSE(view.pictureByFile);  // two files, four labels: drawn label by label
  for (const char* id : {"node:scenario/first.ks#orphan", "node:scenario/first.ks#", "node:scenario/cut.ks#a"}) {
    EXPECT_TRUE(view.picture.contains(QByteArray("id=\"") + id + "\"")) << id;
  }
  for (const char* id : {"file:scenario/first.ks", "file:scenario/cut.ks"}) {
    EXPECT_TRUE(view.fileLevelPicture.contains(QByteArray("id=\"") + id + "\"")) << id;
  }
  EXPECT_FALSE(view.fileLevelPicture.contains("node:scenario/first.ks#orphan"));

  QString error;
  const QByteArray first = StoryPicture(view, QStringLiteral("scenario/first.ks"), &error);
  EXPECT_TRUE(first.contains("id=\"node:scenario/first.ks#next\"")) << error.toStdString();
  EXPECT_FALSE(first.contains("node:scenario/cut.ks#a"));
  EXPECT_EQ(StoryPicture(view, QString(), &error), view.picture);
  EXPECT_TRUE(StoryPicture(view, QStringLiteral("scenario/none.ks"), &error).isEmpty());
  EXPECT_TRUE(error.contains(QStringLiteral("scenario/none.ks")));

  // Every id the picture gives a node is one the window maps back to that node.
  const QHash<QString, int> ids = problems::StoryElementIds(*view.map);
  const QRegularExpression nodeId(QStringLiteral("id=\"((?:node|file):[^\"]*)\""));
  int seen = 0;
  for (const QByteArray& svg : {view.picture, view.fileLevelPicture, first}) {
    for (auto match = nodeId.globalMatch(QString::fromUtf8(svg)); match.hasNext(); ++seen) {
      EXPECT_TRUE(ids.contains(match.next().captured(1)));
    }
  }
  EXPECT_GE(seen, 9);
}

TEST_F(StoryMapRefresh, AFolderWithoutScenarioLeavesNoMapAndNoAdvice) {
  QTemporaryDir empty;
  ws_.projectRoot = empty.path();
  LoadStoryMap(&ws_);
  EXPECT_FALSE(ws_.story.map);
  EXPECT_EQ(ws_.story.unreachable.rowCount(), 0);
  EXPECT_EQ(ws_.story.unreachable.columnCount(), 5);
  EXPECT_EQ(ws_.problems.advisory.rowCount(), 0);
  EXPECT_TRUE(StoryMapExports(ws_).isEmpty());
}

// The whole refresh builds the map; the audit page embeds the picture with one node per file
// and names the map's findings; the headless export writes the picture, the map and the page.
TEST_F(StoryMapRefresh, TheRefreshBuildsItAndTheAuditAndExportShowIt) {
  const QDateTime at = QDateTime::currentDateTime();
  ws_.tracking.clock = [at] { return at; };
  QString error;
  ASSERT_TRUE(RunPostScanRefresh(&ws_, QStringLiteral(ORVANE_PROBLEM_FIXTURES "/report_no_issues.txt"), &error))
      << error.toStdString();
  ASSERT_TRUE(ws_.story.map);
  const QString html = release::AuditHtmlText(ws_, at);
  EXPECT_TRUE(html.contains(QStringLiteral("どの経路からも到達しないラベル: *orphan")));
  EXPECT_TRUE(html.contains(QStringLiteral("unreachable-file")));
  EXPECT_FALSE(html.contains(QStringLiteral("*quiet")));
  const QRegularExpression image(
      QStringLiteral("<img style='[^']*' alt='[^']*' src='data:image/svg\\+xml;base64,([A-Za-z0-9+/=]+)'>"));
  const QRegularExpressionMatch match = image.match(html);
  ASSERT_TRUE(match.hasMatch());
  const QByteArray svg = QByteArray::fromBase64(match.captured(1).toLatin1());
  EXPECT_EQ(svg, ws_.story.fileLevelPicture);
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("id=\"file:scenario/cut.ks\""));

  QHash<QString, QByteArray> files;
  for (const problems::ViewExport& view : ViewCsvExports(ws_)) files.insert(view.fileName, view.bytes());
  EXPECT_EQ(files.value(problems::kStoryMapSvgFileName), ws_.story.picture);
  EXPECT_TRUE(files.value(problems::kStoryMapJsonFileName).contains("\"label\": \"orphan\""));
  EXPECT_EQ(files.value(release::AuditHtmlName(at)), common::EncodeUtf8(html, common::Bom::Without));
}

}  // namespace
}  // namespace orvane::workspace
