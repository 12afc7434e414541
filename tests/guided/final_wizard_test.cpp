/*
 * Tests the final audit wizard, which stops at the first unmet step (a current report, no open
 * problems, a fixed baseline, finished ship checks) and selects that step's page. It also tests
 * the audit snapshot JSON and the audit state word behind it, saving a snapshot through a save
 * dialog, and undoing a restore of the issue workflow file. GuidedProject supplies a temporary
 * root with report fixtures. ScriptedInteraction records messages, questions and saves, and
 * answers them in place of real dialogs.
 */
#include "guided/final_wizard.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>

#include "guided_fixture.h"
#include "tracking/issue_workflow.h"

namespace orvane::guided {
namespace {

using problems::kStateFixed;
using problems::kStateHold;
using testing::GuidedProject;

// The order matters: the loop uses >= comparisons, so each later setup also gets the preparation
// of the earlier ones, up to Ready, which has a clean scan, a baseline and a saved checklist.
enum class Setup { EmptyRoot, NoReport, Problems, NoBaseline, ChecksMissing, Ready };

// messageStart is matched with startsWith because each message goes on past it. page is the page
// the wizard leaves selected, and focusScan is whether the result asks for the scan to be focused.
struct WizardCase {
  const char* name;
  Setup setup;
  QString messageStart, caption, page;
  bool focusScan;
};

TEST(FinalWizard, StopsAtEachUnmetConditionOnItsPage) {
  const WizardCase cases[] = {
      {"empty root", Setup::EmptyRoot, "最初にプロジェクトルートを指定してください。", "V62 最終監査", "before", false},
      {"no report", Setup::NoReport, "STEP 1 / 4\n\n最新の解析結果がありません。", "V62 最終監査", "before", true},
      {"problems", Setup::Problems, "STEP 2 / 4\n\n静的要対応が 3件あります（未対応 2件）。", "V62 最終監査: 問題確認",
       problems::kProblemsPage, false},
      {"no baseline", Setup::NoBaseline, "STEP 3 / 4", "V62 最終監査: 固定基準", tracking::kBaselinePage, false},
      {"checks missing", Setup::ChecksMissing, "STEP 4 / 4", "V62 最終監査: 実機確認", release::kShipPage, false},
      {"ready", Setup::Ready, "最終監査 READY\n\n静的要対応 0件", "V62 最終監査", release::kReleaseAuditPage, false},
  };
  for (const auto& c : cases) {
    GuidedProject p;
    workspace::Workspace ws;
    // A root of only spaces must count as empty: that case expects the "choose a project root"
    // message.
    ws.projectRoot = c.setup == Setup::EmptyRoot ? QStringLiteral("   ") : p.root();
    if (c.setup == Setup::Problems) {
      p.Scan(&ws, "report_with_issues.txt");
      // With row 0 held, the expected message carries 3 as the total and 2 as the second count, so
      // the held row is left out of that second figure.
      ws.problems.table.setCell(0, problems::kWorkStateColumn, kStateHold);
    } else if (c.setup >= Setup::NoBaseline) {
      p.Scan(&ws, "report_no_issues.txt");
    }
    if (c.setup >= Setup::ChecksMissing) p.FixBaseline(ws);
    if (c.setup == Setup::Ready) p.SaveChecklist(true);
    // Every case starts on "before", so the first two cases show the wizard leaving the page as it
    // was.
    ws.selectedPage = "before";
    testing::ScriptedInteraction ui;
    const GuidedResult r = FinalWizard(&ws, ui);
    // Exactly one message is expected: the wizard stops at the first unmet condition instead of
    // listing them all.
    ASSERT_EQ(ui.messages.size(), 1) << c.name;
    EXPECT_TRUE(ui.messages[0].text.startsWith(c.messageStart)) << c.name << ui.messages[0].text.toStdString();
    EXPECT_EQ(ui.messages[0].caption, c.caption) << c.name;
    EXPECT_EQ(ws.selectedPage, c.page) << c.name;
    EXPECT_EQ(r.focusScan, c.focusScan) << c.name;
  }
}

TEST(AuditSnapshot, MembersInOrderWithEscapedStrings) {
  GuidedProject p;
  workspace::Workspace ws;
  p.Scan(&ws, "report_with_issues.txt");
  ws.problems.table.clearRows();
  testing::SetStates(&ws.problems.table, {kStateFixed, kStateFixed});
  ws.projectRoot = "C:\\Novel \"A\"\tB\r\nC\x01";
  const QByteArray bytes = AuditSnapshotBytes(ws, QDateTime(QDate(2026, 1, 31), QTime(9, 5, 2)));
  // Two fixed rows still give BLOCKED, in line with AuditState below, where any row in the table,
  // even a fixed one, blocks READY.
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF{\r\n"
                              "  \"format\": \"Orvane Audit Snapshot V60\",\r\n"
                              "  \"created_at\": \"2026-01-31 09:05:02\",\r\n"
                              "  \"project\": \"C:\\\\Novel \\\"A\\\"\\tB\\nC\\u0001\",\r\n"
                              "  \"audit_state\": \"BLOCKED\",\r\n"
                              "  \"issues_total\": 2,\r\n"
                              "  \"issues_todo\": 0,\r\n"
                              "  \"issues_fixed\": 2,\r\n"
                              "  \"issues_hold\": 0,\r\n"
                              "  \"baseline_present\": false,\r\n"
                              "  \"manual_ship_check_complete\": false\r\n"
                              "}\r\n"));
  QJsonParseError error;
  // mid(3) drops the three BOM bytes so that only the JSON text is parsed.
  QJsonDocument::fromJson(bytes.mid(3), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError);
}

TEST(AuditState, ReadyNeedsACurrentReport) {
  GuidedProject p;
  workspace::Workspace ws;
  ws.projectRoot = p.root();
  p.FixBaseline(ws);
  p.SaveChecklist(&ws, true);
  EXPECT_EQ(AuditState(ws), "CHECK");  // baseline and checks, but nothing scanned
  p.Scan(&ws, "report_no_issues.txt");
  EXPECT_EQ(AuditState(ws), "READY");
  // A single row, even a fixed one, turns READY into BLOCKED until a rescan reports nothing.
  testing::SetStates(&ws.problems.table, {kStateFixed});
  EXPECT_EQ(AuditState(ws), "BLOCKED");
}

TEST(ReleaseSnapshot, WritesTheChosenFileOrSaysWhyNot) {
  GuidedProject p;
  workspace::Workspace ws;
  ws.projectRoot = p.root();
  // With a fixed clock, the proposed file name carries the clock's date and time digits and can be
  // compared exactly.
  ws.tracking.clock = [] { return QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)); };
  testing::ScriptedInteraction ui;
  // saveFileName is still empty, so the save counts as cancelled: nothing is written and the
  // status stays at the ready text.
  ReleaseSnapshot(&ws, ui);  // cancelled
  EXPECT_EQ(ui.proposedNames, QStringList{"Orvane_AuditSnapshot_20260203_040506.json"});
  EXPECT_EQ(ui.saveFilters, QStringList{"JSON (*.json)|*.json"});
  EXPECT_EQ(ws.status, "準備完了");

  ui.saveFileName = p.root() + "/snap.json";
  ReleaseSnapshot(&ws, ui);
  EXPECT_EQ(ws.status, "V60 監査スナップショットを保存しました。READY前でも現状証跡として保存できます。");
  EXPECT_TRUE(QFileInfo(ui.saveFileName).isFile());

  // A folder path makes the write fail, and the status reports the failure instead of the saved
  // text.
  ui.saveFileName = p.root() + "/scenario";  // a folder
  ReleaseSnapshot(&ws, ui);
  EXPECT_TRUE(ws.status.startsWith("監査スナップショット保存に失敗: ")) << ws.status.toStdString();
}

// Whatever ReadFileBytes leaves in a fresh array is returned; its bool result is not checked.
QByteArray FileBytes(const QString& path) {
  QByteArray bytes;
  common::ReadFileBytes(path, &bytes);
  return bytes;
}

// .before_restore holds the workflow as it was before a restore. Undo writes it back, reloads the
// table states, keeps the replaced file in .before_undo, and leaves .before_restore in place.
TEST(UndoRestore, BringsBackTheStatesBeforeTheRestore) {
  GuidedProject p;
  workspace::Workspace ws;
  testing::ScriptedInteraction ui;
  p.Scan(&ws, "report_with_issues.txt");
  const QString workflow = tracking::WorkflowPath(ws.projectRoot);

  // With no .before_restore file there is only a message and no question.
  UndoRestore(&ws, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, "取り消せる復元前状態がありません。");
  EXPECT_TRUE(ui.questions.isEmpty());

  // The state before a restore had row 0 fixed; the restored file has it open.
  ws.problems.table.setCell(0, problems::kWorkStateColumn, kStateFixed);
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws));
  const QByteArray beforeRestore = FileBytes(workflow);
  ASSERT_TRUE(common::WriteFileAtomically(workflow + ".before_restore", beforeRestore));
  ws.problems.table.setCell(0, problems::kWorkStateColumn, problems::kStateOpen);
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws));
  const QByteArray restored = FileBytes(workflow);

  // Answering no to the question leaves the workflow file byte for byte as it was.
  ui.yesAnswer = false;
  UndoRestore(&ws, ui);
  EXPECT_EQ(FileBytes(workflow), restored);

  ui.yesAnswer = true;
  UndoRestore(&ws, ui);
  EXPECT_EQ(ws.problems.table.cell(0, problems::kWorkStateColumn), kStateFixed);
  EXPECT_EQ(FileBytes(workflow), beforeRestore);
  EXPECT_EQ(FileBytes(workflow + ".before_undo"), restored);
  EXPECT_EQ(FileBytes(workflow + ".before_restore"), beforeRestore);  // undo can be repeated
  EXPECT_EQ(ws.status, "復元操作を取り消しました。取り消し前状態は .before_undo に退避しました。");
}

TEST(UndoRestore, FailedWriteChangesNothing) {
  GuidedProject p;
  workspace::Workspace ws;
  testing::ScriptedInteraction ui;
  ws.projectRoot = p.root();
  const QString workflow = tracking::WorkflowPath(ws.projectRoot);
  ASSERT_TRUE(common::WriteFileAtomically(workflow + ".before_restore", "old"));
  ASSERT_TRUE(common::WriteFileAtomically(workflow + ".before_undo", "earlier undo"));
  // Something that is not a file stands where the workflow file must be written.
  ASSERT_TRUE(QDir().mkpath(workflow));
  UndoRestore(&ws, ui);
  EXPECT_TRUE(ws.status.startsWith("復元の取り消しに失敗: ")) << ws.status.toStdString();
  EXPECT_TRUE(QFileInfo(workflow).isDir());
  EXPECT_EQ(FileBytes(workflow + ".before_undo"), "earlier undo");
  EXPECT_EQ(FileBytes(workflow + ".before_restore"), "old");
  // The directory is removed so that it doesn't stay under the fixture root.
  QDir(workflow).removeRecursively();
}

}  // namespace
}  // namespace orvane::guided
