/*
 * Tests for saving sealed release candidates into per-generation archive folders inside the
 * project. ArchiveTest writes a fully ticked device-check state and points the workspace at the
 * fixture report, then seals through the freeze action. Archives are saved directly with
 * SaveReleaseArchive, or through the workspace actions that re-verify the seal first. The tests
 * cover the archive manifest bytes, folder naming including a same-second collision, rollback when
 * a copy fails or differs, refusals for an unsealed candidate or a bad root, and the newest-first
 * listing.
 */
#include "candidate/release_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "candidate/content_manifest.h"
#include "candidate/release_candidate_actions.h"
#include "rc_fixture.h"
#include "release/ship_check_state.h"
#include "scripted_interaction.h"

namespace orvane::candidate {
namespace {

const QString kReport = QStringLiteral("tag_report_20240506_070809.txt");

class ArchiveTest : public RcTest {
 protected:
  // Every device-check tick is written as done, so sealing here fails only on what a test changes
  // itself.
  void SetUp() override {
    RcTest::SetUp();
    ws_.projectRoot = root_;
    ws_.lastReport = file(kReport);
    ws_.openReportEnabled = true;
    release::ShipTicks ticks;
    ticks.fill(true);
    QString error;
    ASSERT_TRUE(release::WriteShipState(root_, now_, ticks, &error)) << error.toStdString();
  }
  // Seals through the workspace action and the scripted UI; on failure the last message shown is
  // printed.
  void SealWorkspace() {
    RcFreezeAction(&ws_, ui_, now_);
    ASSERT_EQ(ws_.status, kRcSealedStatus) << lastText().toStdString();
  }
  // Hidden folders are included and names are sorted, so an empty list proves that a failed save
  // left no folder of any kind behind.
  QStringList archiveFolders() const {
    return QDir(QDir(root_).filePath(kArchiveFolderName))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
  // The generation is fixed at RC-002 whatever the ledger holds, so folder names in these tests
  // are predictable.
  ArchiveRequest request(const QDateTime& at) const { return {root_, file(kReport), QStringLiteral("RC-002"), at}; }

  // Both helpers return an empty string until the scripted UI has shown a message.
  QString lastText() const { return ui_.messages.isEmpty() ? QString() : ui_.messages.last().text; }
  QString lastCaption() const { return ui_.messages.isEmpty() ? QString() : ui_.messages.last().caption; }

  orvane::testing::ScriptedInteraction ui_;
};

// The manifest is CRLF-separated JSON with members in a fixed order; quotes in paths are escaped,
// non-ASCII stays UTF-8, and size and sha256 are copied from the facts, not read from disk.
TEST(ArchiveManifest, BytesInMemberOrderWithTheSealedDigests) {
  ArchiveManifestFacts facts;
  facts.generation = QStringLiteral("RC-003");
  facts.created = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
  facts.baselineStamp = QStringLiteral("638");
  facts.reportSaved = true;
  facts.files = {{QStringLiteral("a \"q\".ks"), 3, QStringLiteral("ab")}, {QStringLiteral("b/空.png"), 0, "cd"}};
  EXPECT_EQ(ArchiveManifestBytes(facts),
            QByteArray("{\r\n  \"tool\": \"Orvane 2.00\",\r\n  \"generation\": \"RC-003\",\r\n"
                       "  \"created\": \"2024-05-06 07:08:09\",\r\n  \"rc_state\": \"SEALED\",\r\n"
                       "  \"static_issues\": 0,\r\n  \"baseline_stamp\": \"638\",\r\n"
                       "  \"device_check\": \"complete\",\r\n  \"analysis_report\": \"saved\",\r\n"
                       "  \"release_certificate\": \"not_generated\",\r\n  \"files\": [\r\n"
                       "    {\"path\": \"a \\\"q\\\".ks\", \"size\": 3, \"sha256\": \"ab\"},\r\n"
                       "    {\"path\": \"b/\xE7\xA9\xBA.png\", \"size\": 0, \"sha256\": \"cd\"}\r\n  ]\r\n}\r\n"));
  facts.files.clear();
  // With no files the array is written as an empty pair of brackets on the same line.
  EXPECT_TRUE(ArchiveManifestBytes(facts).contains("\"files\": []\r\n}"));
}

TEST_F(ArchiveTest, GenerationHoldsTheRecordAndIsListedNewestFirst) {
  // The report as the engine writes it, with a byte-order mark.
  const QByteArray body = kCompleteReport.mid(kCompleteReport.indexOf("Orvane"));
  ASSERT_TRUE(Write(file(kReport), "\xEF\xBB\xBF" + body));
  SealWorkspace();
  ASSERT_TRUE(Write(file(kCertificateFileName), "{cert}"));
  const QDateTime ten(QDate(2024, 5, 6), QTime(10, 0, 0));
  // The folder name is the generation, then the date and time of the request: RC-002 at 10:00:00
  // on 2024-05-06 gives RC-002_20240506_100000.
  ArchiveOutcome first = SaveReleaseArchive(request(ten));
  ASSERT_TRUE(first.saved) << first.message.toStdString();
  EXPECT_EQ(QFileInfo(first.folder).fileName(), QStringLiteral("RC-002_20240506_100000"));
  EXPECT_EQ(first.caption, QStringLiteral("V77 完成アーカイブ"));
  const QDir g(first.folder);
  EXPECT_EQ(bytes(g.filePath("analysis_report.log")), body);  // no byte-order mark
  EXPECT_EQ(bytes(g.filePath("release_certificate.json")), QByteArray("{cert}"));
  EXPECT_EQ(bytes(g.filePath("baseline_snapshot.json")), bytes(tracking::FixedBaselinePath(root_)));
  ContentManifest sealed;
  QString error;
  ASSERT_EQ(ReadContentManifest(root_, &sealed, &error), ManifestRead::Read);
  // The expected manifest is rebuilt from the content manifest written at sealing, so the archive
  // records the files as they were when sealed.
  ArchiveManifestFacts facts{QStringLiteral("RC-002"), ten, RcBaselineStamp(root_), true, true, sealed.files};
  EXPECT_EQ(bytes(g.filePath("archive_manifest.json")), ArchiveManifestBytes(facts));
  // The archive is Orvane's own output: the candidate stays sealed.
  RcVerifyStep(&ws_);
  EXPECT_TRUE(ws_.candidate.rc.sealed());

  // A later save, and one in the same second as the first, which must not touch the first.
  QFile::remove(file(kCertificateFileName));
  // The second save is five minutes later and has no certificate to copy, so its listing row shows
  // a dash for it.
  ASSERT_TRUE(SaveReleaseArchive(request(ten.addSecs(300))).saved);
  const QByteArray firstManifest = bytes(g.filePath("archive_manifest.json"));
  // Same timestamp as the first save: the folder gets a _2 suffix, and the first generation's
  // files stay unchanged.
  const ArchiveOutcome again = SaveReleaseArchive(request(ten));
  ASSERT_TRUE(again.saved);
  EXPECT_EQ(QFileInfo(again.folder).fileName(), QStringLiteral("RC-002_20240506_100000_2"));
  EXPECT_EQ(bytes(g.filePath("archive_manifest.json")), firstManifest);
  EXPECT_TRUE(QFileInfo::exists(g.filePath("release_certificate.json")));

  // Rows sort by folder name in descending order: 100500 comes before 100000_2, which comes before
  // the shorter 100000, so the newest is first.
  const ChecklistView list = ListReleaseArchive(root_);
  EXPECT_EQ(list.label, QStringLiteral("完成アーカイブ: 3世代"));
  ASSERT_EQ(list.grid.rowCount(), 3);
  EXPECT_EQ(list.grid.cell(0, 0), QStringLiteral("RC-002_20240506_100500"));
  EXPECT_EQ(list.grid.row(0).cells.mid(2), (QStringList{"あり", "-", "あり"}));
  EXPECT_EQ(list.grid.cell(1, 0), QStringLiteral("RC-002_20240506_100000_2"));
  EXPECT_EQ(list.grid.cell(2, 0), QStringLiteral("RC-002_20240506_100000"));
  EXPECT_EQ(list.grid.row(2).cells.mid(2), (QStringList{"あり", "あり", "あり"}));
}

TEST_F(ArchiveTest, CopyFailureHalfWayLeavesNoGeneration) {
  SealWorkspace();
  ASSERT_TRUE(Write(file(kCertificateFileName), "{cert}"));
  int copies = 0;
  // Counts copy calls and fails the second with a message; every other call goes to the real
  // copier.
  const ArchiveCopy failSecond = [&](const QString& from, const QString& to, QString* error) {
    if (++copies == 2) {
      *error = QStringLiteral("disk full");
      return false;
    }
    return CopyFileForArchive(from, to, error);
  };
  const ArchiveOutcome out = SaveReleaseArchive(request(now_), failSecond);
  EXPECT_FALSE(out.saved);
  EXPECT_EQ(out.caption, QStringLiteral("完成アーカイブの保存に失敗"));
  EXPECT_EQ(out.message, QStringLiteral("disk full"));
  // Exactly two calls show that saving stops at the first failed copy.
  EXPECT_EQ(copies, 2);
  // Files already copied are removed along with the half-made generation folder.
  EXPECT_EQ(archiveFolders(), QStringList());
  EXPECT_EQ(ListReleaseArchive(root_).label, QStringLiteral("完成アーカイブ: 0世代"));

  // A copy that differs from its source is a failure too.
  const ArchiveCopy corrupt = [](const QString& from, const QString& to, QString* error) {
    return CopyFileForArchive(from, to, error) && Write(to, "changed");
  };
  EXPECT_FALSE(SaveReleaseArchive(request(now_), corrupt).saved);
  EXPECT_EQ(archiveFolders(), QStringList());
}

TEST_F(ArchiveTest, SavingNeedsASealedCandidateAndAProjectFolder) {
  // Not sealed: nothing is created.
  CreateArchiveAction(&ws_, ui_, now_);
  const QString notSealed = QStringLiteral("RCがSEALED状態ではありません。先にRC封印・再検証を完了してください。");
  EXPECT_EQ(lastText(), notSealed);
  EXPECT_EQ(lastCaption(), QStringLiteral("完成アーカイブ"));
  EXPECT_FALSE(QFileInfo::exists(QDir(root_).filePath(kArchiveFolderName)));

  // Sealed, then a game file changes: CHECK, nothing is created.
  SealWorkspace();
  // Editing a game file after sealing makes the action's re-verification find CHECK, so it
  // refuses; the edit is undone afterwards so the later save can pass.
  ASSERT_TRUE(Write(file("scenario/first.ks"), "[cm]\n[s]\n"));
  CreateArchiveAction(&ws_, ui_, now_);
  EXPECT_EQ(lastText(), notSealed);
  EXPECT_FALSE(QFileInfo::exists(QDir(root_).filePath(kArchiveFolderName)));
  ASSERT_TRUE(Write(file("scenario/first.ks"), "[cm]\n"));

  // Without a ledger row and without a report left, the generation is unnumbered and the
  // manifest says the report is missing.
  QFile::remove(ReleaseLedgerPath(root_));
  LoadLedgerStep(&ws_);
  // The report is moved away, so the path in the request no longer exists.
  QFile::rename(file(kReport), file("kept.txt"));
  const ArchiveOutcome out =
      SaveReleaseArchive({root_, file(kReport), LatestReleaseGeneration(ws_.candidate.ledger.grid), now_});
  ASSERT_TRUE(out.saved) << out.message.toStdString();
  EXPECT_TRUE(QFileInfo(out.folder).fileName().startsWith(QStringLiteral("RC-UNNUMBERED_")));
  const QByteArray manifest = bytes(QDir(out.folder).filePath("archive_manifest.json"));
  EXPECT_TRUE(manifest.contains("\"generation\": \"RC-UNNUMBERED\""));
  EXPECT_TRUE(manifest.contains("\"analysis_report\": \"missing\""));
  EXPECT_FALSE(QFileInfo::exists(QDir(out.folder).filePath("analysis_report.log")));

  // An empty, a blank and a missing root are each refused with the same message by the direct save
  // and by the open action, and nothing is opened.
  for (const QString& root : {QString(), QStringLiteral("  "), file("nowhere")}) {
    const ArchiveOutcome refused = SaveReleaseArchive({root, QString(), QStringLiteral("RC-001"), now_});
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.message, QStringLiteral("プロジェクトルートを指定してください。"));
    ws_.projectRoot = root;
    OpenArchiveAction(&ws_, ui_);
    EXPECT_EQ(lastText(), QStringLiteral("プロジェクトルートを指定してください。"));
    EXPECT_TRUE(ui_.opened.isEmpty());
  }
  // A refused save never creates the missing root folder.
  EXPECT_FALSE(QFileInfo::exists(file("nowhere")));
}

TEST_F(ArchiveTest, ActionsOnTheWorkspace) {
  SealWorkspace();
  EXPECT_EQ(ws_.candidate.ledger.label, QStringLiteral("RC履歴: 1世代  /  最新 RC-001"));
  CreateArchiveAction(&ws_, ui_, now_);
  EXPECT_EQ(ws_.status, QStringLiteral("V77: SEALED RCの完成アーカイブを保存しました。"));
  EXPECT_EQ(lastCaption(), QStringLiteral("V77 完成アーカイブ"));
  EXPECT_EQ(ws_.candidate.archive.label, QStringLiteral("完成アーカイブ: 1世代"));
  // The folder takes the ledger's latest generation and the fixture clock.
  EXPECT_EQ(ws_.candidate.archive.grid.cell(0, 0), QStringLiteral("RC-001_20240506_070809"));
  OpenArchiveAction(&ws_, ui_);
  EXPECT_EQ(ui_.opened.value(0), QDir(root_).filePath(kArchiveFolderName));

  // The certificate is refused once the candidate is no longer sealed.
  LedgerCertificateAction(&ws_, ui_, now_);
  EXPECT_EQ(ws_.status, QStringLiteral("V76: 最終証明JSONを保存しました。"));
  ASSERT_TRUE(QFile::remove(file(kCertificateFileName)));
  // Adding a problem row gives verification a static issue, so the candidate drops to CHECK and
  // the next certificate is refused.
  ws_.problems.table.appendRow({QStringLiteral("■"), QStringLiteral("first.ks (行 1)"), QStringLiteral("x")});
  LedgerCertificateAction(&ws_, ui_, now_);
  EXPECT_EQ(lastText(), QStringLiteral("RCがSEALED状態ではありません。先にRC検証を完了してください。"));
  EXPECT_FALSE(QFileInfo::exists(file(kCertificateFileName)));
  EXPECT_EQ(ws_.candidate.rc.state, QStringLiteral("RC状態: CHECK / 変更または退行あり"));
}

}  // namespace
}  // namespace orvane::candidate
