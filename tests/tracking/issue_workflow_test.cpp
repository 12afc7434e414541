/*
 * Tests for saving per-problem work states and notes to a state file for each project, and for
 * reading them back into the problem table. Each test fills the fixture's table with SetProblems,
 * then calls SaveIssueWorkflow to write the file or ApplyIssueWorkflow to copy matching states and
 * notes into the state and note columns. Expected bytes are built with B64 and WorkflowFileBytes.
 * The save-failure tests pass a step predicate to SaveIssueWorkflow and then inspect the main file
 * and its ".bak" and ".tmp" companions. The damage tests overwrite the file and expect it to be
 * moved to ".corrupt" or ".corrupt2", with states taken from a readable backup when one exists.
 */
#include "tracking/issue_workflow.h"

#include <QFile>
#include <QFileInfo>

#include "tracking/issue_keys.h"
#include "tracking/state_files.h"
#include "tracking_fixture.h"

namespace orvane::tracking {
namespace {

using problems::kWorkNoteColumn;
using problems::kWorkStateColumn;

class WorkflowTest : public TrackingTest {
 protected:
  // The path is recomputed from ws_.projectRoot on every call, so a test that changes the root or
  // the state folder sees the new location at once.
  QString path() const { return WorkflowPath(ws_.projectRoot); }
};

TEST_F(WorkflowTest, FileLivesInTheStateFolderUnderTheProjectStateKey) {
  ws_.projectRoot = QString();
  // The empty root and a padded root each map to their own fixed name inside the state folder, so
  // the file name depends on the root text.
  EXPECT_EQ(path(), stateFile(QStringLiteral("issue_workflow_811C9DC5.state")));
  ws_.projectRoot = QStringLiteral("  ABC ");
  EXPECT_EQ(path(), stateFile(QStringLiteral("issue_workflow_1A47E90B.state")));
}

TEST_F(WorkflowTest, SavesOneBase64LinePerRowWithBlankStatesAsOpen) {
  SetProblems({Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x")),
               {problems::kKindInvalid, QStringLiteral("a.ks (行 1)"), QStringLiteral("x"), QStringLiteral(" "),
                QStringLiteral("n")}});
  ws_.problems.table.row(1).visible = false;  // the filter hides nothing from the file
  ASSERT_TRUE(SaveIssueWorkflow(&ws_));
  // The line key is the Base64 of kind, location and detail joined by newlines; the two rows share
  // it and are still written as two lines, one per row.
  const QString key = B64(QStringLiteral("■ 不正タグ\na.ks (行 1)\nx"));
  const QString open = B64(problems::kStateOpen);
  // Each line reads key|state|note followed by CRLF; the first row's empty note leaves nothing
  // after the last bar, and the second row's blank " " state is written as open.
  EXPECT_EQ(bytes(path()), Utf8(key + QLatin1Char('|') + open + QStringLiteral("|\r\n") + key + QLatin1Char('|') +
                                open + QLatin1Char('|') + B64(QStringLiteral("n")) + QStringLiteral("\r\n")));
}

TEST_F(WorkflowTest, NotesAndStatesSurviveSaveAndRestore) {
  // These notes hold the field bar, a CRLF, a tab and a character outside the Basic Multilingual
  // Plane, so any loss in the Base64 round trip would show up here.
  const QString notes[] = {QStringLiteral("a|b"), QStringLiteral("1\r\n2"), QStringLiteral("t\tt"),
                           QStringLiteral("\U0001F3AE ok")};
  QList<Problem> rows;
  for (int i = 0; i < 4; ++i) {
    // Odd rows get the fixed state and even rows a free-text state, so states outside the built-in
    // set must survive as well.
    rows.append({problems::kKindReview, QStringLiteral("b.ks (行 %1)").arg(i), QStringLiteral("d"),
                 i % 2 ? problems::kStateFixed : QStringLiteral("自由記述"), notes[i]});
  }
  SetProblems(rows);
  ASSERT_TRUE(SaveIssueWorkflow(&ws_));
  QList<Problem> fresh = rows;
  // Each row is rebuilt from kind, location and detail only, which clears the state and note; any
  // value seen after the restore must therefore come from the file.
  for (Problem& p : fresh) p = {p.kind, p.location, p.detail};
  SetProblems(fresh);
  ApplyIssueWorkflow(&ws_);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cell(i, kWorkStateColumn), rows[i].state);
    EXPECT_EQ(cell(i, kWorkNoteColumn), notes[i]);
  }
}

TEST_F(WorkflowTest, RestoreTakesTheFirstMatchingLineAndSkipsDamagedOnes) {
  const QString key = B64(QStringLiteral("■ 不正タグ\na.ks (行 1)\nx"));
  // The file has a line with one field, a line whose key is not valid Base64, and then two lines
  // for the same key: hold with a broken note plus an extra field, then fixed.
  const QString file = QStringLiteral("garbage\r\n") +                                                  // one part
                       QStringLiteral("bad!|") + B64(problems::kStateHold) + QStringLiteral("|\r\n") +  // bad key
                       key + QStringLiteral("|") + B64(problems::kStateHold) + QStringLiteral("|%%%|extra\r\n") + key +
                       QStringLiteral("|") + B64(problems::kStateFixed) + QStringLiteral("|\r\n");
  ASSERT_TRUE(common::WriteFileAtomically(path(), file.toUtf8()));
  SetProblems({Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x")),
               Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x")),
               Tag(QStringLiteral("A.ks (行 1)"), QStringLiteral("x")),
               Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x!"))});
  // Lookup uses the exact key, so rows 0 and 1 both take the earlier hold line rather than the
  // later fixed one.
  ApplyIssueWorkflow(&ws_);
  // Both duplicates get the first line; the broken note part reads as empty.
  for (int row : {0, 1}) {
    EXPECT_EQ(cell(row, kWorkStateColumn), problems::kStateHold);
    EXPECT_EQ(cell(row, kWorkNoteColumn), QString());
  }
  // Letter case and one changed character make other problems.
  for (int row : {2, 3}) EXPECT_EQ(cell(row, kWorkStateColumn), problems::kStateOpen);
}

// No file exists here, so the hold state and note "n" must stay as they are instead of being reset
// to open.
TEST_F(WorkflowTest, MissingFileChangesNothing) {
  SetProblems(
      {{problems::kKindReview, QStringLiteral("l"), QStringLiteral("d"), problems::kStateHold, QStringLiteral("n")}});
  ApplyIssueWorkflow(&ws_);
  EXPECT_EQ(cell(0, kWorkStateColumn), problems::kStateHold);
  EXPECT_EQ(cell(0, kWorkNoteColumn), QStringLiteral("n"));
}

// After two saves, ".bak" should hold the first save's bytes, the main file the second's, and no
// ".tmp" should be left behind.
TEST_F(WorkflowTest, BackupHoldsThePreviousSave) {
  SetProblems({Tag(QStringLiteral("l"), QStringLiteral("one"))});
  ASSERT_TRUE(SaveIssueWorkflow(&ws_));
  const QByteArray first = bytes(path());
  SetProblems({Tag(QStringLiteral("l"), QStringLiteral("two"))});
  ASSERT_TRUE(SaveIssueWorkflow(&ws_));
  EXPECT_EQ(bytes(path() + QStringLiteral(".bak")), first);
  EXPECT_EQ(bytes(path()), WorkflowFileBytes(ws_.problems.table));
  EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".tmp")));
}

// Whatever step of a save fails, the workflow file holds the old or the new content.
TEST_F(WorkflowTest, AFailureAtAnyStepNeverLeavesTheFileMissing) {
  // The predicate returns true only for c.step, which makes that one step fail. The table shows
  // that a failed backup still counts as a saved file, while a failed replace happens after the
  // backup was taken.
  const struct {
    WorkflowSaveStep step;
    bool saved;
    bool newContent;
    bool backupUpdated;
  } cases[] = {
      {WorkflowSaveStep::WriteTemporary, false, false, false},
      {WorkflowSaveStep::KeepBackup, true, true, false},
      {WorkflowSaveStep::ReplaceFile, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    SetProblems({Tag(QStringLiteral("l"), QStringLiteral("old"))});
    ASSERT_TRUE(SaveIssueWorkflow(&ws_));
    // Removing the backup left by the first save means backupUpdated reflects only the injected
    // save.
    QFile::remove(path() + QStringLiteral(".bak"));
    const QByteArray oldBytes = bytes(path());
    SetProblems({Tag(QStringLiteral("l"), QStringLiteral("new"))});
    const QByteArray newBytes = WorkflowFileBytes(ws_.problems.table);
    // The status is cleared so that the message check below sees only this save's report.
    ws_.status.clear();
    const bool saved = SaveIssueWorkflow(&ws_, [&](WorkflowSaveStep s) { return s == c.step; });
    EXPECT_EQ(saved, c.saved);
    ASSERT_TRUE(QFileInfo::exists(path()));
    EXPECT_EQ(bytes(path()), c.newContent ? newBytes : oldBytes);
    EXPECT_EQ(QFileInfo::exists(path() + QStringLiteral(".bak")), c.backupUpdated);
    if (c.backupUpdated) {
      EXPECT_EQ(bytes(path() + QStringLiteral(".bak")), oldBytes);
    }
    if (!c.saved) {
      EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("対応状態の保存に失敗: "))) << ws_.status.toStdString();
    }
    // A failed rename leaves the new content in ".tmp" for the restore.
    if (c.step == WorkflowSaveStep::ReplaceFile) {
      EXPECT_EQ(bytes(path() + QStringLiteral(".tmp")), newBytes);
    }
  }
}

// A folder at the ".tmp" path makes the temporary write fail without any injection, and the old
// bytes must remain.
TEST_F(WorkflowTest, AnUnwritableTemporaryKeepsTheFileAndReportsTheFailure) {
  SetProblems({Tag(QStringLiteral("l"), QStringLiteral("old"))});
  ASSERT_TRUE(SaveIssueWorkflow(&ws_));
  const QByteArray oldBytes = bytes(path());
  ASSERT_TRUE(QDir().mkpath(path() + QStringLiteral(".tmp")));  // a folder in the way
  SetProblems({Tag(QStringLiteral("l"), QStringLiteral("new"))});
  EXPECT_FALSE(SaveIssueWorkflow(&ws_));
  EXPECT_EQ(bytes(path()), oldBytes);
  // IssueSave after the failed write is expected to report the failure in the status as well.
  IssueSave(&ws_);
  EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("対応状態の保存に失敗: ")));
}

TEST_F(WorkflowTest, StateButtonsAndEditsSave) {
  SetProblems({Tag(QStringLiteral("l"), QStringLiteral("d")), Sound(QStringLiteral("m"), QStringLiteral("e"))});
  // Row -1 means nothing is selected, so no file is written and row 0 stays open.
  SetSelectedIssueState(&ws_, -1, problems::kStateFixed);
  EXPECT_FALSE(QFileInfo::exists(path()));
  EXPECT_EQ(cell(0, kWorkStateColumn), problems::kStateOpen);

  // A valid row updates its state cell and writes the whole table to the file straight away.
  SetSelectedIssueState(&ws_, 1, problems::kStateHold);
  EXPECT_EQ(cell(1, kWorkStateColumn), problems::kStateHold);
  EXPECT_EQ(bytes(path()), WorkflowFileBytes(ws_.problems.table));

  ws_.problems.table.setCell(0, kWorkNoteColumn, QStringLiteral("memo"));
  // An edit in the detail column does not save, so the new note is still missing from the file; an
  // edit in the note column does save it.
  IssueWorkflowEdited(&ws_, 0, problems::kDetailColumn);
  EXPECT_NE(bytes(path()), WorkflowFileBytes(ws_.problems.table));
  IssueWorkflowEdited(&ws_, 0, kWorkNoteColumn);
  EXPECT_EQ(bytes(path()), WorkflowFileBytes(ws_.problems.table));

  // An explicit IssueSave after the earlier saves reports success in the status.
  IssueSave(&ws_);
  EXPECT_EQ(ws_.status, QStringLiteral("対応状態とメモを保存しました。"));
}

// UseStateFolder moves the state folder; the workflow file keeps its name but now lives under the
// temporary folder.
TEST_F(WorkflowTest, AHeadlessRunCanUseItsOwnStateFolder) {
  QTemporaryDir other;
  UseStateFolder(other.path().toStdString());
  EXPECT_EQ(path(), QDir(other.path()).filePath(QFileInfo(path()).fileName()));
  EXPECT_TRUE(path().startsWith(other.path()));
}

TEST_F(WorkflowTest, ADamagedFileIsKeptAsideAndStatesComeBackFromTheBackup) {
  const QString custom = QStringLiteral("再確認待ち");
  QByteArray random;
  // The bytes come from a fixed formula, so every run uses the same damage.
  for (int i = 0; i < 512; ++i) random.append(static_cast<char>((i * 7919 + 13) % 256));
  const struct {
    const char* name;
    QByteArray damage;
    // Each case writes its damage over a file whose main copy and ".bak" both hold the custom
    // state; only the empty file is not moved aside.
    bool setAside;  // an empty file is an empty list: kept, but it never replaces the backup
  } cases[] = {
      {"random bytes", random, true},
      {"NUL bytes", QByteArray(300, '\0'), true},
      {"text without one usable line", QByteArray("not a workflow file\r\n"), true},
      {"empty", QByteArray(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both companions are removed so that each case starts with no backup and no file already set
    // aside.
    for (const QString& companion : {QStringLiteral(".bak"), QStringLiteral(".corrupt")}) {
      QFile::remove(path() + companion);
    }
    const auto withCustomState = [&] {
      SetProblems({Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x"))});
      ws_.problems.table.setCell(0, kWorkStateColumn, custom);
    };
    withCustomState();
    ASSERT_TRUE(SaveIssueWorkflow(&ws_));
    // A second save copies the first into ".bak", so the backup holds the custom state before the
    // main file is damaged.
    ASSERT_TRUE(SaveIssueWorkflow(&ws_));  // the backup holds the custom state as well
    ASSERT_TRUE(common::WriteFileAtomically(path(), c.damage));

    // What a report parse does: fresh rows, restore, save.
    SetProblems({Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x"))});
    ApplyIssueWorkflow(&ws_);
    ASSERT_TRUE(SaveIssueWorkflow(&ws_));

    // In every case the backup still has one entry with the custom state after the restore and the
    // save, so damage never overwrites it.
    QVector<WorkflowEntry> backup;
    ASSERT_TRUE(ReadWorkflowFile(path() + QStringLiteral(".bak"), &backup));
    ASSERT_EQ(backup.size(), 1);
    EXPECT_EQ(backup[0].state, custom);
    // The damaged cases take the state from the backup, keep the exact damaged bytes in
    // ".corrupt", raise a notice and save the restored state; the empty file just leaves the row
    // open.
    if (c.setAside) {
      EXPECT_EQ(cell(0, kWorkStateColumn), custom);
      EXPECT_EQ(bytes(path() + QStringLiteral(".corrupt")), c.damage);
      EXPECT_TRUE(ws_.workflowNotice.contains(QStringLiteral("バックアップ (.bak) から復元しました。")));
      EXPECT_TRUE(ws_.status.contains(QStringLiteral(".corrupt")));
      QVector<WorkflowEntry> saved;
      ASSERT_TRUE(ReadWorkflowFile(path(), &saved));
      ASSERT_EQ(saved.size(), 1);
      EXPECT_EQ(saved[0].state, custom);
    } else {
      EXPECT_EQ(cell(0, kWorkStateColumn), problems::kStateOpen);
      EXPECT_TRUE(ws_.workflowNotice.isEmpty());
    }
  }
}

TEST_F(WorkflowTest, ADamagedFileWithoutAUsableBackupIsStillKeptAside) {
  // Four damaged bytes with no backup present: the file is expected to move to ".corrupt", leave
  // no main file, and produce a notice saying no readable backup exists.
  ASSERT_TRUE(common::WriteFileAtomically(path(), QByteArray("\xFF\xFE\x00x", 4)));
  SetProblems({Tag(QStringLiteral("a.ks (行 1)"), QStringLiteral("x"))});
  ApplyIssueWorkflow(&ws_);
  EXPECT_TRUE(ws_.workflowNotice.contains(QStringLiteral("読めるバックアップがないため")));
  EXPECT_FALSE(QFileInfo::exists(path()));
  EXPECT_EQ(bytes(path() + QStringLiteral(".corrupt")), QByteArray("\xFF\xFE\x00x", 4));
  // A second damaged file does not replace the first one kept aside.
  ASSERT_TRUE(common::WriteFileAtomically(path(), QByteArray(8, '\0')));
  // The save sets the second damaged file aside under ".corrupt2" because ".corrupt" is taken, and
  // it creates no ".bak" from the damaged bytes.
  ASSERT_TRUE(SaveIssueWorkflow(&ws_));
  EXPECT_EQ(bytes(path() + QStringLiteral(".corrupt2")), QByteArray(8, '\0'));
  EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".bak")));
}

}  // namespace
}  // namespace orvane::tracking
