// The story map's tab after a real scan, offscreen: the home button opens it, the picture and
// the list of unreachable nodes are shown, a click on a node (in the picture or the list) opens
// its .ks file and names its line, a file chosen or clicked shows that file's labels.
#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QTest>

#include "app/grid_view.h"
#include "app/story_map_page.h"
#include "common/text_file.h"
#include "problems/advisory_findings.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class StoryMapPageTest : public WindowTest {
 protected:
  // first.ks jumps to other.ks past *orphan; nothing leads to cut.ks.
  QString MakeProject() {
    const QDir root(QDir(projectDir.path()).filePath(QStringLiteral("project")));
    EXPECT_TRUE(root.mkpath(QStringLiteral("scenario")));
    const auto write = [&](const char* file, const char* text) {
      EXPECT_TRUE(common::WriteFileAtomically(root.filePath(QString::fromUtf8(file)), text));
    };
    write("scenario/first.ks", "*start\n[jump storage=other.ks target=*go]\n*orphan\n[s]\n");
    write("scenario/other.ks", "*go\n[s]\n");
    write("scenario/cut.ks", "*a\n[s]\n");
    return root.path();
  }

  app::StoryMapView* MapView() { return Find<app::StoryMapView>(QStringLiteral("viewStoryMap")); }

  // Clicks the picture where it draws the element.
  void ClickElement(const QString& elementId) {
    const auto point = MapView()->viewportPointOf(elementId);
    ASSERT_TRUE(point) << elementId.toStdString();
    QTest::mouseClick(MapView()->viewport(), Qt::LeftButton, {}, *point);
  }
};

TEST_F(StoryMapPageTest, ShowsTheMapAndAClickOpensTheNodesLine) {
  const QString project = MakeProject();
  const QString first = QDir(project).filePath(QStringLiteral("scenario/first.ks"));
  Open();
  window->resize(1280, 900);
  window->show();
  Find<QLineEdit>("txtRoot")->setText(project);
  ScanAndWait();

  // The map's findings join the advice under the problems, with their own kind.
  auto* advice = Find<QTableView>("gridAdvisory");
  QStringList kinds;
  for (int row = 0; row < advice->model()->rowCount(); ++row) kinds << advice->model()->index(row, 0).data().toString();
  EXPECT_EQ(kinds.count(problems::kKindStory), 2) << kinds.join(",").toStdString();

  Find<QPushButton>("btnHomeStoryMap")->click();
  EXPECT_EQ(CurrentTab(), QStringLiteral("ストーリーマップ"));
  EXPECT_TRUE(Find<QCheckBox>("chkDetailedTabsV45")->isChecked());
  EXPECT_TRUE(MapView()->hasPicture());
  EXPECT_TRUE(Find<QLabel>("lblStoryMap")->text().contains(QStringLiteral("到達しないノード 3")));
  auto* list = Find<QTableView>("gridStoryUnreachable");
  ASSERT_EQ(list->model()->rowCount(), 3);

  // A click on a label in the picture opens its file and names its line.
  ClickElement(QStringLiteral("node:scenario/first.ks#orphan"));
  EXPECT_EQ(ui.opened, QStringList({first}));
  EXPECT_EQ(Find<QLabel>("lblStatus")->text(), QStringLiteral("ストーリーマップ: scenario/first.ks (行 3) *orphan"));

  // Zooming keeps the clicks on their nodes.
  Find<QPushButton>("btnStoryZoomIn")->click();
  Find<QPushButton>("btnStoryZoomIn")->click();
  ClickElement(QStringLiteral("node:scenario/other.ks#go"));
  EXPECT_EQ(ui.opened.last(), QDir(project).filePath(QStringLiteral("scenario/other.ks")));
  EXPECT_TRUE(Find<QLabel>("lblStatus")->text().contains(QStringLiteral("(行 1) *go")));

  // One file: its labels, the other files it meets as one node each, and its rows of the list.
  auto* files = Find<QComboBox>("cmbStoryFile");
  files->setCurrentIndex(files->findText(QStringLiteral("scenario/first.ks")));
  EXPECT_EQ(window->workspace().story.shownFile, QStringLiteral("scenario/first.ks"));
  ASSERT_EQ(list->model()->rowCount(), 1);
  EXPECT_FALSE(MapView()->viewportPointOf(QStringLiteral("node:scenario/cut.ks#a")));
  // The list opens its node on a double-click, as the problems list does.
  emit list->doubleClicked(list->model()->index(0, 1));
  EXPECT_EQ(ui.opened.last(), first);
  EXPECT_TRUE(Find<QLabel>("lblStatus")->text().contains(QStringLiteral("(行 3) *orphan")));
  // A file in the picture is shown as the filter would show it.
  const int opened = static_cast<int>(ui.opened.size());
  ClickElement(QStringLiteral("file:scenario/other.ks"));
  EXPECT_EQ(files->currentText(), QStringLiteral("scenario/other.ks"));
  EXPECT_EQ(ui.opened.size(), opened);

  // A drag pans and opens nothing.
  const QPoint from = *MapView()->viewportPointOf(QStringLiteral("node:scenario/other.ks#go"));
  QTest::mousePress(MapView()->viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(MapView()->viewport(), from + QPoint(40, 30));
  QTest::mouseRelease(MapView()->viewport(), Qt::LeftButton, {}, from + QPoint(40, 30));
  EXPECT_EQ(ui.opened.size(), opened);

  // 図を保存 writes the picture shown.
  ui.saveFileName = QDir(projectDir.path()).filePath(QStringLiteral("map.svg"));
  Find<QPushButton>("btnStorySave")->click();
  EXPECT_EQ(ui.proposedNames.last(), QStringLiteral("Orvane_StoryMap_other.svg"));
  QByteArray saved;
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &saved));
  EXPECT_TRUE(saved.contains("id=\"node:scenario/other.ks#go\""));
}

TEST_F(StoryMapPageTest, BeforeAScanThePageSaysWhatItWillShow) {
  Open();
  Find<QPushButton>("btnHomeStoryMap")->click();
  EXPECT_EQ(CurrentTab(), QStringLiteral("ストーリーマップ"));
  EXPECT_FALSE(MapView()->hasPicture());
  EXPECT_TRUE(Find<QLabel>("lblStoryMap")->text().startsWith(QStringLiteral("解析すると")));
  EXPECT_FALSE(Find<QComboBox>("cmbStoryFile")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("btnStorySave")->isEnabled());
}

}  // namespace
}  // namespace orvane::testing
