// "台本" in the window: after a scan its table lists the speakers, its chart draws their
// characters, and its buttons write the CSVs.
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QTableView>

#include "common/text_file.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

using ScriptPageTest = WindowTest;

// The chara_new tag links akane to あかね, so lines under #akane and #あかね both belong to one speaker,
// while #ren stays a separate speaker.
TEST_F(ScriptPageTest, AScanFillsTheSpeakersTableAndTheChart) {
  QTemporaryDir root;
  const QDir dir(root.path());
  dir.mkpath("scenario");
  common::WriteFileAtomically(dir.filePath("scenario/first.ks"),
                              "[chara_new name=akane storage=a.png jname=あかね]\n"
                              "#akane\n「おはよう」[p]\n#あかね\n「今日も[r]いい天気」[p]\n#ren\n「うん」[p]\n[s]\n");
  Open();
  // Detailed tabs are switched on because the basic tab strip does not contain the script page.
  Find<QCheckBox>("chkDetailedTabsV45")->setChecked(true);
  EXPECT_TRUE(TabCaptions().contains(QStringLiteral("台本")));
  Find<QLineEdit>("txtRoot")->setText(root.path());
  ScanAndWait();

  auto* grid = Find<QTableView>("gridScriptSpeakers");
  // Two rows: the merged speaker shows あかね in column 0 and akane in column 1, and ren has no
  // linked character.
  ASSERT_EQ(grid->model()->rowCount(), 2);
  EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("あかね"));
  EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("akane"));
  EXPECT_EQ(grid->model()->index(0, 3).data().toString(), QStringLiteral("15"));
  EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("ren"));
  // The stats add up over both speakers: 3 lines, and 19 characters, which is the 15 of あかね plus
  // the 4 of ren.
  EXPECT_EQ(Find<QLabel>("lblScriptStats")->text(), QStringLiteral("台本: 話者 2 人 / 台詞 3 / 文字 19 / ボイス 0"));

  auto* chartView = Find<QChartView>("chartScriptCharacters");
  ASSERT_NE(chartView->chart(), nullptr);
  ASSERT_EQ(chartView->chart()->series().size(), 1);
  // The chart holds exactly one horizontal bar series with one bar set, and that set has one value
  // per speaker.
  auto* series = qobject_cast<QHorizontalBarSeries*>(chartView->chart()->series().first());
  ASSERT_NE(series, nullptr);
  ASSERT_EQ(series->count(), 1);
  const QBarSet* set = series->barSets().first();
  ASSERT_EQ(set->count(), 2);
  // The bottom bar first: the speaker with the most characters is drawn on top.
  EXPECT_EQ(set->at(0), 4.0);
  EXPECT_EQ(set->at(1), 15.0);
  // The vertical axis lists the categories in the same bottom-up order as the bar values, so ren
  // comes before あかね.
  auto* axis = qobject_cast<QBarCategoryAxis*>(chartView->chart()->axes(Qt::Vertical).first());
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->categories(), QStringList({QStringLiteral("ren"), QStringLiteral("あかね")}));
}

TEST_F(ScriptPageTest, TheButtonsWriteTheScriptAndTheSpeakersCsv) {
  QTemporaryDir root;
  const QDir dir(root.path());
  dir.mkpath("scenario");
  // The dialogue contains double quotes so the CSV test can check that inner quotes are doubled.
  common::WriteFileAtomically(dir.filePath("scenario/first.ks"), "#mio\n「\"引用\"です」[p]\n[s]\n");
  Open();
  Find<QLineEdit>("txtRoot")->setText(root.path());
  ScanAndWait();

  QTemporaryDir out;
  ui.saveFileName = QDir(out.path()).filePath("script.csv");
  Find<QPushButton>("btnScriptCsv")->click();
  QByteArray bytes;
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF\"ファイル\",\"行\",\"話者\",\"台詞\",\"文字数\",\"ボイス\"\r\n"
                              "\"scenario/first.ks\",\"2\",\"mio\",\"「\"\"引用\"\"です」\",\"8\",\"\"\r\n"));
  // last() is used because each export adds one more proposed name to the list.
  EXPECT_EQ(ui.proposedNames.last(), QStringLiteral("Orvane_script.csv"));

  ui.saveFileName = QDir(out.path()).filePath("speakers.csv");
  Find<QPushButton>("btnScriptSpeakersCsv")->click();
  ASSERT_TRUE(common::ReadFileBytes(ui.saveFileName, &bytes));
  // Only the first four header fields are checked; the mio row carries further columns beyond
  // those four.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"話者\",\"キャラクター名\",\"台詞数\",\"文字数\""));
  EXPECT_TRUE(bytes.contains("\"mio\",\"\",\"1\",\"8\",\"1\",\"0\",\"1\"\r\n"));
}

}  // namespace
}  // namespace orvane::testing
