/*
 * Tests RestoreState, which replaces the issue workflow file with its .bak backup after asking the
 * user, and reloads the problems list from the restored file. The fixture supplies the workspace
 * ws_, SetProblems, bytes() and cell(). Each test fills the list, saves the workflow once or more,
 * and then restores through a ScriptedInteraction that records every message and question and
 * answers each question with its yesAnswer. The cases are: no backup, so only a message; a
 * declined question, so nothing changes; an accepted restore, which also keeps the replaced
 * content as .before_restore; and a failed restore, which leaves the workflow file and the state
 * folder as they were.
 */
#include "workspace/state_restore.h"

#include "scripted_interaction.h"
#include "tracking/issue_workflow.h"
#include "tracking_fixture.h"

namespace orvane::workspace {
namespace {

class StateRestoreTest : public tracking::TrackingTestOn<Workspace> {
 protected:
  // The workflow file's path, derived from the workspace's project root, so each check reads the
  // same file RestoreState writes.
  QString workflow() const { return tracking::WorkflowPath(ws_.projectRoot); }
};

TEST_F(StateRestoreTest, NoBackupSaysSoAndChangesNothing) {
  SetProblems({tracking::Tag("a.ks", "x")});
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws_));  // the first save keeps no backup
  // Taken after the single save so that the last check can prove RestoreState did not write the
  // file.
  const QByteArray before = bytes(workflow());
  testing::ScriptedInteraction ui;
  // With no .bak beside the workflow file, the call shows one message and asks no question.
  RestoreState(&ws_, ui);
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("復元できるバックアップがありません。"));
  EXPECT_EQ(ui.messages[0].caption, QStringLiteral("状態を復元"));
  EXPECT_TRUE(ui.questions.isEmpty());
  EXPECT_EQ(bytes(workflow()), before);
  EXPECT_FALSE(QFile::exists(workflow() + ".before_restore"));
}

TEST_F(StateRestoreTest, RestoreBringsBackThePreviousStatesAndKeepsTheCurrentOnes) {
  SetProblems({tracking::Tag("a.ks", "x"), tracking::Tag("b.ks", "y")});
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws_));
  const QByteArray firstSave = bytes(workflow());
  // These two edits make the second save differ from the first, and the second save turns the
  // first one's content into .bak.
  ws_.problems.table.setCell(0, problems::kWorkStateColumn, problems::kStateFixed);
  ws_.problems.table.setCell(1, problems::kWorkNoteColumn, QStringLiteral("memo"));
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws_));
  const QByteArray secondSave = bytes(workflow());

  testing::ScriptedInteraction ui;
  // A "no" to the confirmation must leave the workflow file exactly as the second save wrote it.
  ui.yesAnswer = false;
  RestoreState(&ws_, ui);
  EXPECT_EQ(ui.questions, QStringList({"現在の対応状態をバックアップ時点へ戻します。\n続行しますか？"}));
  EXPECT_EQ(bytes(workflow()), secondSave);

  ui.yesAnswer = true;
  RestoreState(&ws_, ui);
  EXPECT_EQ(bytes(workflow()), firstSave);
  EXPECT_EQ(bytes(workflow() + ".before_restore"), secondSave);
  // Accepting copies the second save's bytes to .before_restore before .bak is written over the
  // workflow file.
  EXPECT_EQ(bytes(workflow() + ".bak"), firstSave);  // left as it was: the restore can be repeated
  // The list is reloaded from the restored file: row 0 goes back to open, and row 1 loses the note
  // added after the first save.
  EXPECT_EQ(cell(0, problems::kWorkStateColumn), problems::kStateOpen);
  EXPECT_EQ(cell(1, problems::kWorkNoteColumn), QString());
  EXPECT_EQ(ws_.status,
            QStringLiteral("対応状態をバックアップから復元しました。復元前状態も .before_restore に退避しました。"));
  // The restore also refreshes the release health view, whose title must start with ATTENTION
  // here.
  EXPECT_TRUE(ws_.releaseViews.health.title.startsWith(QStringLiteral("プロジェクト健康度: ATTENTION")));

  // The undo puts the content before the restore back the same way.
  QString error;
  // The undo uses the same replace step: .before_restore goes back over the workflow file, and the
  // content it replaces (the first save) lands in .before_undo.
  ASSERT_TRUE(tracking::ReplaceWorkflowFromCompanion(ws_.projectRoot, tracking::kWorkflowBeforeRestoreSuffix,
                                                     tracking::kWorkflowBeforeUndoSuffix, &error))
      << error.toStdString();
  EXPECT_EQ(bytes(workflow()), secondSave);
  EXPECT_EQ(bytes(workflow() + ".before_undo"), firstSave);
}

TEST_F(StateRestoreTest, AFailedRestoreLeavesTheWorkflowFileWhole) {
  SetProblems({tracking::Tag("a.ks", "x")});
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws_));
  // Two saves make a .bak exist, so the restore gets past the no-backup message to the copying
  // step.
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws_));
  const QByteArray current = bytes(workflow());
  // Where the copy of the current state would go there is a folder: the restore stops there.
  QDir().mkpath(workflow() + ".before_restore");
  testing::ScriptedInteraction ui;
  RestoreState(&ws_, ui);
  // A failure is reported only through the status line, under the failure prefix.
  EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("状態復元に失敗: "))) << ws_.status.toStdString();
  EXPECT_EQ(bytes(workflow()), current);
  // No *.tmp or *.part file may be left behind in state_'s folder after the failed attempt.
  EXPECT_TRUE(QDir(state_.path()).entryList({"*.tmp", "*.part"}, QDir::Files).isEmpty());
}

}  // namespace
}  // namespace orvane::workspace
