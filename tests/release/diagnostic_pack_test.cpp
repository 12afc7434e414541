/*
 * Tests the diagnostic pack. DiagnosticPackEntries builds a list of entries from the workspace and
 * the state files, and ExportDiagPack writes them as a zip to the path the save dialog returns.
 * WriteZipArchive is also checked for failed writes and unsafe entry names. ReadArchive reads the
 * zip back with libzip so entry order and bytes can be compared. Failures must leave neither the
 * target nor any .part file behind.
 */
#include "release/diagnostic_pack.h"

#include <zip.h>

#include <QFile>

#include "scripted_interaction.h"
#include "tracking/fixed_baseline.h"
#include "tracking/issue_workflow.h"
#include "tracking_fixture.h"

namespace orvane::release {
namespace {

// Entry names and contents of an archive, read back with libzip.
QList<std::pair<QString, QByteArray>> ReadArchive(const QString& path) {
  QList<std::pair<QString, QByteArray>> out;
  int error = 0;
  // ZIP_CHECKCONS makes libzip reject an inconsistent archive, and in that case an empty list
  // comes back.
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
    // Sized from the entry's stat; if the entry cannot be opened its bytes stay zero.
    QByteArray data(static_cast<qsizetype>(st.size), '\0');
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file) {
      zip_fread(file, data.data(), st.size);
      zip_fclose(file);
    }
    // Entries are appended in archive index order, so the tests can check the written order.
    out.append({QString::fromUtf8(st.name), data});
  }
  zip_close(archive);
  return out;
}

QStringList Names(const QList<std::pair<QString, QByteArray>>& entries) {
  QStringList names;
  for (const auto& e : entries) names << e.first;
  return names;
}

class DiagnosticPackTest : public tracking::TrackingTestOn<ReleaseWorkspace> {
 protected:
  // Fixed OS and runtime texts that appear as the os= and clr= lines of the summary.
  const RuntimeInfo runtime_{QStringLiteral("TestOS 1"), QStringLiteral("6.4.2")};
};

TEST_F(DiagnosticPackTest, BeforeAnyScanOnlySummaryAndExistingStateFiles) {
  // A line break in the root must not split the summary: CR and LF each become a blank, so
  // "line\r\nbreak" is written as "line  break".
  ws_.projectRoot = QStringLiteral("/games/line\r\nbreak");
  QVector<ArchiveEntry> entries;
  QString error;
  ASSERT_TRUE(DiagnosticPackEntries(ws_, now_, runtime_, &entries, &error));
  // Before any scan, with no workflow or baseline file, only the summary is packed.
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].name, QStringLiteral("diagnostic_summary.txt"));
  EXPECT_EQ(entries[0].bytes, QByteArray("Orvane V71.1 BUILD RECOVERY\r\ncreated=2024-05-06 07:08:09\r\n"
                                         "project=/games/line  break\r\nos=TestOS 1\r\nclr=6.4.2\r\nissues_total=0\r\n"
                                         "issues_todo=0\r\nissues_done=0\r\nissues_hold=0\r\n"));
  // SafeDiag maps a null string to an empty one.
  EXPECT_EQ(SafeDiag(QString()), QString());
}

TEST_F(DiagnosticPackTest, ArchiveHoldsExactlyTheListedEntriesAndReplacesAnOldOne) {
  SetProblems({tracking::Tag("a.ks", "x"),
               {problems::kKindReview, "b.ks", "y", problems::kStateHold, ""},
               {problems::kKindReview, "c.ks", "z", problems::kStateFixed, ""}});
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws_));
  // The second save; the expected entries include workflow_state.bak next to workflow_state.dat.
  ASSERT_TRUE(tracking::SaveIssueWorkflow(&ws_));
  ASSERT_TRUE(common::WriteFileAtomically(tracking::FixedBaselinePath(ws_.projectRoot), "# Orvane V43 baseline\r\n"));
  ws_.reportUtf8 = QStringLiteral("report ✓").toUtf8();
  ws_.errorText = QStringLiteral("[STAGE] log");

  testing::ScriptedInteraction ui;
  ui.saveFileName = stateFile(QStringLiteral("pack.zip"));
  // An existing file at the target checks that the export replaces it.
  ASSERT_TRUE(common::WriteFileAtomically(ui.saveFileName, "old archive"));
  ExportDiagPack(&ws_, ui);
  EXPECT_EQ(ws_.status, QStringLiteral("診断パックを保存しました。プロジェクト素材そのものは含めていません。"));
  EXPECT_EQ(ui.proposedNames, QStringList({"Orvane_Diagnostic_20240506_070809.zip"}));
  EXPECT_EQ(ui.saveFilters, QStringList({"診断パック (*.zip)|*.zip"}));
  const auto entries = ReadArchive(ui.saveFileName);
  // Order: summary, report, log, workflow file and its backup, then the baseline.
  EXPECT_EQ(Names(entries), QStringList({"diagnostic_summary.txt", "analysis_report.log", "diagnostic_log.txt",
                                         "workflow_state.dat", "workflow_state.bak", "baseline.json"}));
  ASSERT_EQ(entries.size(), 6);
  EXPECT_TRUE(entries[0].second.contains("issues_total=3\r\nissues_todo=1\r\nissues_done=1\r\nissues_hold=1\r\n"));
  EXPECT_EQ(entries[1].second, QStringLiteral("report ✓").toUtf8());
  // The workflow entry is byte-identical to the file on disk.
  EXPECT_EQ(entries[3].second, bytes(tracking::WorkflowPath(ws_.projectRoot)));
  EXPECT_EQ(entries[5].second, QByteArray("# Orvane V43 baseline\r\n"));
  // No .part file remains in the state folder after a successful export.
  EXPECT_EQ(QDir(state_.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DiagnosticPackTest, AFailedWriteLeavesNothingBehindAndSaysWhy) {
  testing::ScriptedInteraction ui;
  // The parent folders do not exist, so the write fails.
  ui.saveFileName = QDir(state_.path()).filePath(QStringLiteral("missing/folder/pack.zip"));
  ExportDiagPack(&ws_, ui);
  EXPECT_TRUE(ws_.status.startsWith(QStringLiteral("診断パック作成に失敗: "))) << ws_.status.toStdString();
  EXPECT_FALSE(QFile::exists(ui.saveFileName));

  // The target is a folder: the rename fails after the archive was complete; no half file stays.
  const QString folderTarget = stateFile(QStringLiteral("taken.zip"));
  // A folder with content sits at the target path, so the final rename cannot replace it.
  QDir().mkpath(QDir(folderTarget).filePath("inside"));
  QString error;
  EXPECT_FALSE(WriteZipArchive(folderTarget, {{"a.txt", "x"}}, &error));
  EXPECT_FALSE(error.isEmpty());
  // Neither a .part leftover nor a zip remains.
  EXPECT_EQ(QDir(state_.path()).entryList({"*.part", "*.zip"}, QDir::Files | QDir::Hidden), QStringList());

  // A parent step, an absolute path, a subfolder, ".." and an empty name are each refused.
  for (const QString& name : {QStringLiteral("../evil.txt"), QStringLiteral("/abs.txt"), QStringLiteral("a/b.txt"),
                              QStringLiteral(".."), QString()}) {
    EXPECT_FALSE(WriteZipArchive(stateFile("names.zip"), {{name, "x"}}, &error)) << name.toStdString();
  }
  // A refused name writes no archive at all.
  EXPECT_FALSE(QFile::exists(stateFile("names.zip")));
}

}  // namespace
}  // namespace orvane::release
