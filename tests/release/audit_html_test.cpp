/*
 * Tests the audit HTML report and its export, plus opening the state folder. AuditHtmlText builds
 * a single-line page from the workspace. It holds a verdict heading and condition line drawn from
 * the problems, the fixed-baseline file and the shipping ticks, then count cards, an escaped
 * problem table, an optional per-speaker table and a closing note. ExportAuditHtml writes that
 * same text to the file the save dialog returns and reports in the status line; the fixture
 * supplies a fixed time and a temporary state folder.
 */
#include "release/audit_html.h"

#include "common/html_text.h"
#include "common/state_folder.h"
#include "scripted_interaction.h"
#include "tracking/fixed_baseline.h"
#include "tracking_fixture.h"

namespace orvane::release {
namespace {

TEST(Html, EscapesMarkupCharactersOnceEach) {
  // Every &, <, > and " is escaped, including the & of an existing entity, which gives &amp;amp;;
  // single quotes stay as they are.
  EXPECT_EQ(common::Html(QStringLiteral("<script>alert(\"x&y\")</script> 'q' &amp;")),
            QStringLiteral("&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt; 'q' &amp;amp;"));
  EXPECT_EQ(common::Html(QString()), QString());
}

class AuditHtmlTest : public tracking::TrackingTestOn<ReleaseWorkspace> {
 protected:
  // Its presence at the project's fixed-baseline path is what the condition line reports as あり.
  void SetBaselineFile() {
    ASSERT_TRUE(common::WriteFileAtomically(tracking::FixedBaselinePath(ws_.projectRoot), "# Orvane V43 baseline\r\n"));
  }
};

TEST_F(AuditHtmlTest, VerdictClassCardsAndConditions) {
  struct Case {
    const char* name;
    bool problem;
    bool baseline;
    bool ticked;
    QString heading;
    QString conditions;
  };
  // READY needs no problem, a baseline and every tick; without a baseline it drops to CHECK, and
  // any problem, even a fixed one, gives BLOCKED.
  const Case cases[] = {
      {"ready", false, true, true, "<h2 class='ready'>判定: READY</h2>", "<p>固定基準: あり / 実機確認: 完了</p>"},
      {"no baseline", false, false, true, "<h2 class='blocked'>判定: CHECK</h2>",
       "<p>固定基準: なし / 実機確認: 完了</p>"},
      {"fixed problem", true, true, true, "<h2 class='blocked'>判定: BLOCKED</h2>",
       "<p>固定基準: あり / 実機確認: 完了</p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share the fixture, so the baseline file is removed and written again for each case.
    QFile::remove(tracking::FixedBaselinePath(ws_.projectRoot));
    if (c.baseline) SetBaselineFile();
    ws_.releaseViews.ship.ticks.fill(c.ticked);
    SetProblems(c.problem ? QList<tracking::Problem>{{problems::kKindInvalid, "a.ks", "x", problems::kStateFixed, ""}}
                          : QList<tracking::Problem>{});
    const QString html = AuditHtmlText(ws_, now_);
    EXPECT_TRUE(html.contains(c.heading));
    EXPECT_TRUE(html.contains(c.conditions));
    // With the single fixed problem the cards read 1 detected, 0 open and 1 fixed; without it this
    // run of cards is absent.
    EXPECT_EQ(html.contains(QStringLiteral("検出<br><b>1</b></div><div class='card'>未対応<br><b>0</b></div><div "
                                           "class='card'>修正済み<br><b>1</b>")),
              c.problem);
    // The page is one line with no newline characters.
    EXPECT_FALSE(html.contains(QLatin1Char('\n')));
  }
}

TEST_F(AuditHtmlTest, HostileTextsStayTextAndTheFileIsWritten) {
  // A root containing & and < checks that the project line is escaped too.
  ws_.projectRoot = QStringLiteral("/games/A&B <x>");
  // The fourth field is not a known state, and the row below shows it as 未対応; the note containing
  // markup is escaped in the last cell.
  SetProblems({{problems::kKindReview, "a.ks (行 1)", "<script>alert(\"1\")</script> & more", "自分のメモ",
                "note <b>\"q\"</b>"}});
  const QString html = AuditHtmlText(ws_, now_);
  // The page begins with a fixed head and inline style block, then the title and a meta line with
  // the export time and the escaped root.
  EXPECT_TRUE(html.startsWith(QStringLiteral(
      "<!doctype html><html lang='ja'><head><meta charset='utf-8'><title>Orvane "
      "Audit</title><style>body{font-family:'Yu "
      "Gothic UI','Meiryo',sans-serif;margin:32px;color:#222}h1{margin-bottom:4px}.meta{color:#555}.cards{display:flex;"
      "gap:12px;margin:20px 0}.card{border:1px solid #bbb;padding:14px 20px;min-width:120px}.blocked{color:#b00020}."
      "ready{color:#087f23}table{border-collapse:collapse;width:100%;font-size:13px}th,td{border:1px solid "
      "#ccc;padding:7px;vertical-align:top}th{background:#f3f3f3;text-align:left}.note{margin-top:22px;padding:12px;"
      "background:#fff8dd}</style></head><body><h1>Orvane 監査サマリー</h1><div class='meta'>2.00 / 出力: 2024-05-06 "
      "07:08:09<br>プロジェクト: /games/A&amp;B &lt;x&gt;</div>")));
  EXPECT_TRUE(html.contains(
      QStringLiteral("<tbody><tr><td>未対応</td><td>◆ 静的素材/遷移</td><td>a.ks (行 "
                     "1)</td><td>&lt;script&gt;alert(&quot;1&quot;)&lt;/"
                     "script&gt; &amp; more</td><td>note &lt;b&gt;&quot;q&quot;&lt;/b&gt;</td></tr></tbody></table>")));
  EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
  EXPECT_TRUE(html.endsWith(QStringLiteral(
      "<div "
      "class='note'>"
      "このHTMLは監査時点の静的解析・作業状態を保存する証跡です。ゲーム全体の正常動作を保証するものではありませ"
      "ん。</div></body></html>")));

  testing::ScriptedInteraction ui;
  ui.saveFileName = stateFile(QStringLiteral("audit.html"));
  ExportAuditHtml(&ws_, ui);
  // The proposed name is built from the fixture's time.
  EXPECT_EQ(ui.proposedNames, QStringList({"Orvane_Audit_20240506_070809.html"}));
  EXPECT_EQ(ui.saveFilters, QStringList({"HTML (*.html)|*.html"}));
  EXPECT_EQ(bytes(ui.saveFileName), html.toUtf8());  // no byte-order mark
  // On success the status names the saved path.
  EXPECT_EQ(ws_.status, QStringLiteral("監査HTMLを保存しました: ") + ui.saveFileName);

  // This path cannot be created, so the save fails and the status starts with the failure prefix.
  ui.saveFileName = QStringLiteral("/proc/orvane-cannot-write/a.html");
  ExportAuditHtml(&ws_, ui);
  EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("監査HTMLの保存に失敗: ")));
}

TEST_F(AuditHtmlTest, ThePerSpeakerTableFollowsTheAdviceAndEscapesTheNames) {
  EXPECT_FALSE(AuditHtmlText(ws_, now_).contains(QStringLiteral("台本")));  // no scan, no section
  // Seven cells per speaker: name, character name and five counts; the markup in the first name
  // must come out escaped.
  ws_.script.speakers.appendRow({"<b>あかね</b>", "akane", "12", "345", "3", "10", "2"});
  ws_.script.speakers.appendRow({"ren", "", "1", "4", "1", "0", "1"});
  const QString html = AuditHtmlText(ws_, now_);
  EXPECT_TRUE(html.contains(QStringLiteral(
      "<h2>台本（話者別）</h2><table><thead><tr><th>話者</th><th>キャラクター名</th><th>台詞数</th><th>文字数</th>"
      "<th>ファイル数</th><th>ボイス数</th><th>ボイスなし</th></tr></thead><tbody><tr><td>&lt;b&gt;あかね&lt;/b&gt;</"
      "td>"
      "<td>akane</td><td>12</td><td>345</td><td>3</td><td>10</td><td>2</td></tr><tr><td>ren</td><td></td><td>1</td>"
      "<td>4</td><td>1</td><td>0</td><td>1</td></tr></tbody></table><div class='note'>")));
  EXPECT_FALSE(html.contains(QStringLiteral("<b>あかね")));
}

TEST_F(AuditHtmlTest, StateFolderIsCreatedAndOpened) {
  const QString folder = QDir(state_.path()).filePath(QStringLiteral("fresh"));
  // Points the state folder, through the environment variable, at a path that does not exist yet.
  qputenv(common::kStateFolderEnv, folder.toUtf8());
  testing::ScriptedInteraction ui;
  OpenStateFolder(&ws_, ui);
  // The folder is created before it is handed to the shell.
  EXPECT_TRUE(QDir(folder).exists());
  EXPECT_EQ(ui.opened, QStringList({folder}));
  ui.shellSucceeds = false;
  OpenStateFolder(&ws_, ui);
  // A shell failure puts its error text into the status.
  EXPECT_EQ(ws_.status, QStringLiteral("状態フォルダを開けません: no program"));
}

}  // namespace
}  // namespace orvane::release
