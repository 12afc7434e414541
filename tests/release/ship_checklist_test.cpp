/*
 * Checks the ship checklist. It has five manual ticks, kept per project in a CSV state file, and a
 * verdict from ShipVerdictFor that weighs the static problem count, the baseline's presence and
 * whether every item is ticked. ShipChanged updates a tick and recomputes the view's state, record
 * hint and recordEnabled. ShipSave, LoadShipState and ShipClear persist the ticks under
 * ShipStatePath. ParseShipState only accepts a file whose project line names the root being
 * loaded. ShipCsv exports the checklist, and ReleaseRecord writes the JSON evidence only when the
 * verdict is READY.
 */
#include "release/ship_checklist.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "common/project_keys.h"
#include "release/ship_check_state.h"
#include "scripted_interaction.h"
#include "tracking/fixed_baseline.h"
#include "tracking_fixture.h"

namespace orvane::release {
namespace {

// The rules are checked in order: problems first, then the baseline, then the ticks. The first
// case has every other condition met, yet 2 problems still give BLOCKED.
TEST(ShipVerdictFor, FirstMatchingRuleWins) {
  struct Case {
    int problems;
    bool baseline, allTicked;
    QString state;
    bool ready;
  };
  const Case cases[] = {
      {2, true, true, QStringLiteral("出荷判定: BLOCKED - 静的要対応 2件"), false},
      {0, false, true, QStringLiteral("出荷判定: CHECK - 固定ベースライン未設定"), false},
      {0, true, false, QStringLiteral("出荷判定: CHECK - 実機確認が未完了"), false},
      {0, true, true, QStringLiteral("出荷判定: READY - 静的監査 + 実機確認 完了"), true},
  };
  for (const Case& c : cases) {
    const ShipVerdict v = ShipVerdictFor(c.problems, c.baseline, c.allTicked);
    EXPECT_EQ(v.state, c.state);
    EXPECT_EQ(v.ready, c.ready);
  }
}

TEST(ParseShipState, TrimsValuesTicksOnlyOnOneAndOnlyForItsOwnRoot) {
  // The project value is quoted with doubled quotes. "boot, 1 " is trimmed to "1" and ticks.
  // "route,yes" and "media,1,extra" are not exactly "1". The leading blank makes " save_load" a
  // different key. "nocomma" is ignored.
  const QString text = QStringLiteral(
      "project,\"/g/\"\"x\"\"\"\r\nboot, 1 \r\nroute,yes\r\nmedia,1,extra\r\n "
      "save_load,1\r\nnocomma\r\napproved,0\r\n");
  // ShipStateProjectRoot strips the outer quotes and undoubles the inner ones.
  EXPECT_EQ(ShipStateProjectRoot(text), QStringLiteral("/g/\"x\""));
  // " save_load" is another key; "1,extra" is not "1".
  EXPECT_EQ(ParseShipState(text, QStringLiteral("/g/\"x\"")), (ShipTicks{true, false, false, false, false}));
  // The same text loaded for another root gives no ticks. So does a file with no project line, or
  // empty text.
  EXPECT_EQ(ParseShipState(text, QStringLiteral("/g/other")), ShipTicks{});
  EXPECT_EQ(ParseShipState(QStringLiteral("boot,1\r\n"), QStringLiteral("/g")), ShipTicks{});
  EXPECT_EQ(ParseShipState(QString(), QStringLiteral("/g")), ShipTicks{});
}

class ShipTest : public tracking::TrackingTestOn<ReleaseWorkspace> {
 protected:
  // A baseline file lets the verdict reach READY once the problems count is zero and every item is
  // ticked.
  void SetBaselineFile() {
    ASSERT_TRUE(common::WriteFileAtomically(tracking::FixedBaselinePath(ws_.projectRoot), "# Orvane V43 baseline\r\n"));
  }
  void TickAll() {
    for (int i = 0; i < kShipItemCount; ++i) ShipChanged(&ws_, i, true);
  }
};

TEST_F(ShipTest, StateFileRoundTripAndBytes) {
  // The backslash, blank and quotes in this root check how the project field is quoted.
  ws_.projectRoot = QStringLiteral("D:\\Novel \"1\"");
  ShipChanged(&ws_, kShipBoot, true);
  ShipChanged(&ws_, kShipMedia, true);
  ShipSave(&ws_);
  EXPECT_EQ(ws_.status, QStringLiteral("V53 出荷チェック状態を保存しました。"));
  const QString path = ShipStatePath(ws_.projectRoot);
  // The file name embeds ProjectTextKey of the root, so each project has its own state file.
  EXPECT_TRUE(path.endsWith(QStringLiteral("release_check_") + common::ProjectTextKey(ws_.projectRoot) + ".csv"));
  // The layout is the prefix bytes, the quoted project and saved_at values, then each item as 0 or
  // 1 in fixed order: boot, route, media, save_load, approved.
  EXPECT_EQ(bytes(path),
            QByteArray("\xEF\xBB\xBF") + Utf8(QStringLiteral("project,\"D:\\Novel \"\"1\"\"\"\r\nsaved_at,\"2024-05-06 "
                                                             "07:08:09\"\r\nboot,1\r\nroute,0\r\nmedia,1\r\nsave_load,"
                                                             "0\r\napproved,0\r\n")));
  // The ticks are cleared in memory first, so only a real read from disk can restore boot and
  // media.
  ws_.releaseViews.ship.ticks = {};
  LoadShipState(&ws_);
  EXPECT_EQ(ws_.releaseViews.ship.ticks, (ShipTicks{true, false, true, false, false}));

  ShipClear(&ws_);
  EXPECT_EQ(ws_.status, QStringLiteral("出荷チェックを解除しました。"));
  // After ShipClear, a reload ignores the in-memory ticks and finds nothing ticked on disk.
  ws_.releaseViews.ship.ticks = {true, true, true, true, true};
  LoadShipState(&ws_);
  EXPECT_EQ(ws_.releaseViews.ship.ticks, ShipTicks{});
}

TEST_F(ShipTest, ProjectWithoutFileEmptyOrCorruptFileStartsUnticked) {
  SetBaselineFile();
  TickAll();
  EXPECT_TRUE(ShipAllChecked(ws_));
  // Another project, never checked: no ticks carry over and it is not READY.
  ws_.projectRoot = QStringLiteral("/games/other");
  SetBaselineFile();
  LoadShipState(&ws_);
  EXPECT_EQ(ws_.releaseViews.ship.ticks, ShipTicks{});
  EXPECT_EQ(ws_.releaseViews.ship.state, QStringLiteral("出荷判定: CHECK - 実機確認が未完了"));
  EXPECT_FALSE(ws_.releaseViews.ship.recordEnabled);

  // Empty content, bytes that are not a valid state file, and a bare key all load as unticked.
  // TickAll runs first each time, so stale ticks would show.
  for (const QByteArray& content :
       {QByteArray(), QByteArray("\xFF\xFE\x00garbage,,\r\n\r\n", 14), QByteArray("boot")}) {
    TickAll();
    ASSERT_TRUE(common::WriteFileAtomically(ShipStatePath(ws_.projectRoot), content));
    LoadShipState(&ws_);
    EXPECT_EQ(ws_.releaseViews.ship.ticks, ShipTicks{});
  }

  // Two roots with one text key share the file name; the file names the root it was saved for.
  ws_.projectRoot = QStringLiteral("/g/Aa");
  ASSERT_EQ(ShipStatePath(ws_.projectRoot), ShipStatePath(QStringLiteral("/g/BB")));
  TickAll();
  ShipSave(&ws_);
  ws_.projectRoot = QStringLiteral("/g/BB");
  LoadShipState(&ws_);
  EXPECT_EQ(ws_.releaseViews.ship.ticks, ShipTicks{});

  // A file that cannot be read says so and claims nothing.
  const QString path = ShipStatePath(ws_.projectRoot);
  QFile::remove(path);
  // A folder where the file should be makes the read fail. The ticks are cleared and the status
  // names the read failure.
  QDir().mkpath(path);
  TickAll();
  LoadShipState(&ws_);
  EXPECT_EQ(ws_.releaseViews.ship.ticks, ShipTicks{});
  EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("出荷チェック状態を読み込めません: ")));
  // Saving over a folder fails and says so instead of the success text.
  ShipSave(&ws_);
  EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("出荷チェック状態の保存に失敗: ")));
}

TEST_F(ShipTest, VerdictHintAndCsv) {
  SetProblems({});
  SetBaselineFile();
  // Every item before kShipApproved is ticked, so the approval is still missing, and the verdict
  // stays CHECK with the waiting hint.
  for (int i = 0; i < kShipApproved; ++i) ShipChanged(&ws_, i, true);
  EXPECT_EQ(ws_.releaseViews.ship.state, QStringLiteral("出荷判定: CHECK - 実機確認が未完了"));
  EXPECT_EQ(ws_.releaseViews.ship.recordHint, QStringLiteral("V53: READY条件を満たすと証跡保存可能"));
  // Ticking the approval completes READY and enables the record.
  ShipChanged(&ws_, kShipApproved, true);
  EXPECT_TRUE(ws_.releaseViews.ship.recordEnabled);
  EXPECT_EQ(ws_.releaseViews.ship.recordHint, QStringLiteral("V53: READY - 証跡保存可能"));
  // Unticking route afterwards shows the CSV follows the current ticks: route reads 未 and the rest
  // read OK.
  ShipChanged(&ws_, kShipRoute, false);

  testing::ScriptedInteraction ui;
  ui.saveFileName = stateFile(QStringLiteral("ship.csv"));
  ShipCsv(&ws_, ui);
  EXPECT_EQ(ui.proposedNames, QStringList({"Orvane_ShipCheck_20240506_070809.csv"}));
  // The item texts are quoted, while OK and 未 are written bare, after a bare header.
  EXPECT_EQ(bytes(ui.saveFileName),
            QByteArray("\xEF\xBB\xBF") +
                Utf8(QStringLiteral("項目,確認\r\n\"ゲーム本体が正常に起動する\",OK\r\n"
                                    "\"主要シナリオ・分岐・戦闘・終了まで実機確認した\",未\r\n"
                                    "\"主要な画像 / BGM / SE / 遷移を実機確認した\",OK\r\n"
                                    "\"作品で使用するセーブ / ロード等の重要機能を確認した\",OK\r\n"
                                    "\"最終監査票を確認し、このビルドを出荷候補として承認する\",OK\r\n")));
  EXPECT_EQ(ws_.status, QStringLiteral("出荷チェックCSVを保存しました。"));
}

TEST_F(ShipTest, ReleaseRecordOnlyWhenReadyWithItsBytes) {
  testing::ScriptedInteraction ui;
  ui.saveFileName = stateFile(QStringLiteral("record.json"));
  // One static problem makes the verdict BLOCKED, so ReleaseRecord shows one message with its
  // caption and writes no file.
  SetProblems({tracking::Tag("a.ks", "x")});
  SetBaselineFile();
  TickAll();
  ReleaseRecord(&ws_, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("V53 リリース証跡"));
  EXPECT_FALSE(QFile::exists(ui.saveFileName));

  SetProblems({});
  // This root carries a quote, backslashes, a tab, a line break and a control character, to check
  // JSON escaping.
  ws_.projectRoot = QStringLiteral("C:\\Games\\\"Novel\"\tTab\r\nLine\x01");
  SetBaselineFile();
  TickAll();
  ReleaseRecord(&ws_, ui);
  // Still one message: a successful save adds none, and reports through the status instead.
  EXPECT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.proposedNames.value(0), QStringLiteral("Orvane_ReleaseEvidence_20240506_070809.json"));
  EXPECT_EQ(ws_.status, QStringLiteral("V53 リリース証跡JSONを保存しました。"));
  const QByteArray written = bytes(ui.saveFileName);
  EXPECT_EQ(written, Utf8(QStringLiteral("{\r\n"
                                         "  \"format\": \"Orvane Release Evidence V53\",\r\n"
                                         "  \"created_at\": \"2024-05-06 07:08:09\",\r\n"
                                         "  \"project\": \"C:\\\\Games\\\\\\\"Novel\\\"\\tTab\\nLine\\u0001\",\r\n"
                                         "  \"release_state\": \"READY\",\r\n"
                                         "  \"static_actionable\": 0,\r\n"
                                         "  \"baseline_present\": true,\r\n"
                                         "  \"manual_checks\": {\r\n"
                                         "    \"boot\": true,\r\n"
                                         "    \"main_routes\": true,\r\n"
                                         "    \"media_and_transition\": true,\r\n"
                                         "    \"save_load\": true,\r\n"
                                         "    \"final_approval\": true\r\n"
                                         "  }\r\n"
                                         "}\r\n")));
  // Parsing the written bytes with QJsonDocument confirms the escaping is valid JSON.
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(written, &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(doc.object().value("project").toString(), QStringLiteral("C:\\Games\\\"Novel\"\tTab\nLine\x01"));
}

}  // namespace
}  // namespace orvane::release
