/*
 * Tests for the release ledger, a CSV file of sealed generations kept per project, and for the
 * final certificate. The next generation number counts every line in the ledger, blank and damaged
 * ones included, while the listing shows only readable rows, newest first. A ledger whose rows
 * belong to another root that shares the text key is neither listed nor appended to. The
 * certificate is written only while the candidate verifies as sealed, and it leaves the seal
 * intact.
 */
#include "candidate/release_ledger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "candidate/candidate_workspace.h"
#include "candidate/release_archive.h"
#include "candidate/release_candidate.h"
#include "tracking/fixed_baseline.h"
#include "tracking_fixture.h"

namespace orvane::candidate {
namespace {

class LedgerTest : public tracking::TrackingTestOn<CandidateWorkspace> {
 protected:
  // The comma and quotes in the root check how project text is cleaned for CSV.
  QString root_ = QStringLiteral("D:\\Novel,\"1\"");
};

TEST_F(LedgerTest, GenerationsCountEveryLineAndListNewestFirst) {
  // With no ledger yet the next generation is the first.
  EXPECT_EQ(ReleaseGeneration(root_), 1);
  EXPECT_EQ(LoadReleaseLedger(root_).label, QStringLiteral("RC履歴: まだ封印された世代はありません"));
  QString error;
  ASSERT_TRUE(AppendReleaseLedger(root_, now_, QStringLiteral("638"), &error)) << error.toStdString();
  // Line format: generation, time, project, baseline stamp, SEALED, then CRLF; the comma in the
  // project became a space and the quotes were kept.
  EXPECT_EQ(bytes(ReleaseLedgerPath(root_)), QByteArray("RC-001,2024-05-06 07:08:09,D:\\Novel \"1\",638,SEALED\r\n"));
  // A blank line and a short line still count for the number, as a later program run sees them.
  QFile f(ReleaseLedgerPath(root_));
  ASSERT_TRUE(f.open(QIODevice::Append));
  // Adding a blank line and a short line makes three lines in all, so the next generation is four.
  f.write("\r\nRC-003,x,D:\\Novel \"1\",-\r\n");
  f.close();
  EXPECT_EQ(ReleaseGeneration(root_), 4);
  ASSERT_TRUE(AppendReleaseLedger(root_, now_.addSecs(60), QStringLiteral("-"), &error));
  const LedgerView view = LoadReleaseLedger(root_);
  // The short line has too few fields and the blank one has none, so only RC-001 and RC-004 are
  // listed, newest first.
  ASSERT_EQ(view.grid.rowCount(), 2);
  EXPECT_EQ(view.grid.cell(0, QStringLiteral("Generation")), QStringLiteral("RC-004"));
  EXPECT_EQ(view.grid.cell(0, QStringLiteral("Time")), QStringLiteral("2024-05-06 07:09:09"));
  EXPECT_EQ(view.grid.cell(1, QStringLiteral("Project")), QStringLiteral("D:\\Novel \"1\""));
  EXPECT_EQ(view.label, QStringLiteral("RC履歴: 2世代  /  最新 RC-004"));
  // Numbers past three digits are written in full, and line breaks in the project text cannot
  // split the line.
  EXPECT_EQ(LedgerLine(1000, now_, QStringLiteral("a\r\nb"), QStringLiteral("1")).left(17),
            QStringLiteral("RC-1000,2024-05-0"));
  // Each comma, CR and LF becomes a space.
  EXPECT_EQ(CsvSafe(QStringLiteral("a,b\rc\nd")), QStringLiteral("a b c d"));
}

TEST_F(LedgerTest, LedgerOfAnotherRootIsNotListedNorAppendedTo) {
  // "Aa" and "BB" share a text key.
  QString error;
  ASSERT_TRUE(AppendReleaseLedger(QStringLiteral("/g/Aa"), now_, QStringLiteral("1"), &error));
  const QByteArray before = bytes(ReleaseLedgerPath(QStringLiteral("/g/Aa")));
  EXPECT_EQ(LoadReleaseLedger(QStringLiteral("/g/BB")).grid.rowCount(), 0);
  // Appending under another root is refused, the error names the owner, and the file stays byte
  // for byte.
  EXPECT_FALSE(AppendReleaseLedger(QStringLiteral("/g/BB"), now_, QStringLiteral("1"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("/g/Aa")));
  EXPECT_EQ(bytes(ReleaseLedgerPath(QStringLiteral("/g/BB"))), before);
}

TEST(Certificate, BytesInMemberOrder) {
  // Commas in the project become spaces, double quotes become single ones, and backslashes are
  // escaped for JSON.
  EXPECT_EQ(CertificateBytes(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), QStringLiteral("C:\\G,\"x\""),
                             QStringLiteral("638")),
            QByteArray("{\r\n  \"tool\": \"Orvane 2.00\",\r\n  \"generated\": \"2024-05-06 07:08:09\",\r\n"
                       "  \"project\": \"C:\\\\G 'x'\",\r\n  \"rc_state\": \"SEALED\",\r\n  \"static_issues\": 0,\r\n"
                       "  \"baseline_stamp\": \"638\",\r\n  \"device_check\": \"complete\"\r\n}\r\n"));
}

TEST_F(LedgerTest, SealAppendsGenerationsAndCertificateNeedsSealed) {
  QTemporaryDir project;
  const QString root = project.path();
  QDir(root).mkpath(QStringLiteral("scenario"));
  QFile report(QDir(root).filePath(QStringLiteral("tag_report_20240506_070809.txt")));
  ASSERT_TRUE(report.open(QIODevice::WriteOnly));
  // A minimal report with its sections present and no problems listed.
  report.write(QStringLiteral("=== 要対応項目（重複集約済み） ===\n\n=== BGMファイル一覧 ===\n").toUtf8());
  report.close();
  ASSERT_TRUE(common::WriteFileAtomically(tracking::FixedBaselinePath(root), "# Orvane V43 baseline\r\n"));
  const RcFacts facts{root, report.fileName(), 0, true};
  const QString certificate = QDir(root).filePath(kCertificateFileName);

  CertificateOutcome cert = WriteReleaseCertificate(facts, now_);
  EXPECT_FALSE(cert.written);
  EXPECT_EQ(cert.message, QStringLiteral("RCがSEALED状態ではありません。先にRC検証を完了してください。"));
  EXPECT_FALSE(QFileInfo::exists(certificate));
  EXPECT_EQ(WriteReleaseCertificate({QStringLiteral("  "), {}, 0, true}, now_).message,
            QStringLiteral("プロジェクトルートを指定してください。"));

  // Each seal appends one ledger line, so two seals give RC-001 and RC-002.
  ASSERT_TRUE(RcSeal(facts, now_).ledgerAppended);
  ASSERT_TRUE(RcSeal(facts, now_).ledgerAppended);
  EXPECT_EQ(LoadReleaseLedger(root).label, QStringLiteral("RC履歴: 2世代  /  最新 RC-002"));
  cert = WriteReleaseCertificate(facts, now_);
  ASSERT_TRUE(cert.written) << cert.message.toStdString();
  EXPECT_EQ(cert.caption, QStringLiteral("V76 最終証明"));
  EXPECT_EQ(bytes(certificate), CertificateBytes(now_, root, RcBaselineStamp(root)));
  // The certificate is Orvane's own output: writing it keeps the seal.
  EXPECT_TRUE(RcVerify(facts).sealed());
  // In CHECK it is refused and the old one stays as it was.
  const QByteArray old = bytes(certificate);
  // One static issue puts the candidate in CHECK; the refusal leaves the earlier certificate
  // untouched.
  const CertificateOutcome refused = WriteReleaseCertificate({root, report.fileName(), 1, true}, now_.addSecs(5));
  EXPECT_FALSE(refused.written);
  EXPECT_EQ(bytes(certificate), old);
}

TEST_F(LedgerTest, UnreadableOrDamagedStateGivesTheStatusTextsAndNoCrash) {
  QTemporaryDir project;
  const QString root = project.path();
  // A folder where the ledger file belongs cannot be read: the label says so, the next
  // generation is the first, and appending fails without touching anything.
  ASSERT_TRUE(QDir().mkpath(ReleaseLedgerPath(root)));
  EXPECT_TRUE(LoadReleaseLedger(root).label.startsWith(QStringLiteral("RC履歴の読み込みに失敗: ")));
  EXPECT_EQ(ReleaseGeneration(root), 1);
  QString error;
  EXPECT_FALSE(AppendReleaseLedger(root, now_, QStringLiteral("1"), &error));
  ASSERT_TRUE(QDir(ReleaseLedgerPath(root)).removeRecursively());

  // Binary garbage and short lines are skipped; the readable generations stay listed.
  const QByteArray damaged = "RC-001,2024-05-06 07:08:09," + root.toUtf8() + ",1,SEALED\r\n\xFF\xFE\x01,,\r\nRC-x\r\n";
  QFile f(ReleaseLedgerPath(root));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(damaged);
  f.close();
  const LedgerView view = LoadReleaseLedger(root);
  EXPECT_EQ(view.label, QStringLiteral("RC履歴: 1世代  /  最新 RC-001"));
  EXPECT_EQ(ReleaseGeneration(root), 4);

  // The archive folder taken by a file cannot be listed.
  ASSERT_TRUE(common::WriteFileAtomically(QDir(root).filePath(QStringLiteral("_Orvane_ReleaseArchive")), "x"));
  EXPECT_TRUE(ListReleaseArchive(root).label.startsWith(QStringLiteral("アーカイブ一覧の読み込みに失敗: ")));
}

}  // namespace
}  // namespace orvane::candidate
