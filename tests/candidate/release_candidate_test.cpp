/*
 * Tests for sealing a release candidate and checking that it stays sealed. Sealing checks the
 * report, static issues, the fixed baseline and device checks in that order. On success it writes
 * a freeze record, a content manifest that hashes every game file and a ledger line. RcVerify
 * compares the project as it is now with those files and reports each check as a grid row. Further
 * tests cover the freeze file format, which outputs count as the tool's own, symbolic links,
 * unreadable freeze files, and two roots whose text keys collide.
 */
#include "candidate/release_candidate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "candidate/candidate_workspace.h"
#include "candidate/content_manifest.h"
#include "candidate/release_ledger.h"
#include "common/project_keys.h"
#include "rc_fixture.h"
#include "tracking/fixed_baseline.h"

namespace orvane::candidate {
namespace {

TEST(FreezeFile, BytesAndReadingRules) {
  // Issues and ship are written as constants because only a clean project with checked devices can
  // be sealed; each line ends in CRLF after a byte-order mark.
  const QByteArray bytes =
      FreezeBytes(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), QStringLiteral("C:\\Game="), QStringLiteral("638"));
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFversion=2.00\r\ntime=2024-05-06 07:08:09\r\nroot=C:\\Game=\r\n"
                              "issues=0\r\nbaseline=638\r\nship=complete\r\n"));
  FreezeRecord r;
  // The three byte-order-mark bytes are skipped before parsing.
  ASSERT_TRUE(ParseFreeze(QString::fromUtf8(bytes.mid(3)), &r));
  EXPECT_EQ(r.root, QStringLiteral("C:\\Game="));  // split at the first "="
  EXPECT_EQ(r.time, QStringLiteral("2024-05-06 07:08:09"));
  EXPECT_EQ(r.baseline, QStringLiteral("638"));
  // Lines with no = or an empty key are ignored; fields not given come back empty, so the earlier
  // baseline does not carry over.
  ASSERT_TRUE(ParseFreeze(QStringLiteral("=baseline=1\nnoequals\nroot=\n"), &r));
  EXPECT_EQ(r.root, QString());
  EXPECT_EQ(r.baseline, QString());
  // Text with no key lines at all is rejected.
  EXPECT_FALSE(ParseFreeze(QStringLiteral("garbage\x01\x02"), &r));
}

TEST(ContentManifestRules, OwnOutputsAndDiffText) {
  struct Case {
    const char* path;
    bool own;
  };
  // Top-level reports and logs, the certificate and anything under the archive folder count as the
  // tool's own output; the same name in a subfolder or with another suffix is game content.
  const Case cases[] = {{"tag_report_20240506_070809.txt", true},
                        {"Orvane_error_log.txt", true},
                        {"temp_error_log.txt", true},
                        {"Orvane_RELEASE_CERTIFICATE_V77.json", true},
                        {"_Orvane_ReleaseArchive/RC-001/a.ks", true},
                        {"scenario/tag_report_1.txt", false},
                        {"scenario/first.ks", false},
                        {"Orvane_error_log.txt.bak", false}};
  for (const Case& c : cases) EXPECT_EQ(IsOwnOutput(QString::fromUtf8(c.path)), c.own) << c.path;

  // Traced: a is equal; b differs in size; c, d and e differ in hash; f exists only in the current
  // manifest. That gives four changed and one added.
  const ContentManifest sealed{QStringLiteral("/r"),
                               {{"a", 1, "11"}, {"b", 1, "22"}, {"c", 1, "33"}, {"d", 1, "44"}, {"e", 1, "55"}}};
  const ContentManifest current{
      QStringLiteral("/r"),
      {{"a", 1, "11"}, {"b", 2, "22"}, {"c", 1, "xx"}, {"d", 1, "yy"}, {"e", 1, "zz"}, {"f", 1, "66"}}};
  const ContentDiff diff = CompareManifests(sealed, current);
  EXPECT_EQ(diff.changed, (QStringList{"b", "c", "d", "e"}));
  EXPECT_EQ(diff.added, QStringList{"f"});
  // At most three names are listed, then the count of the rest: four changes show b, c, d and one
  // more.
  EXPECT_EQ(ContentDiffText(diff), QStringLiteral("変更4件 / 追加1件 / 削除0件  変更: b, c, d ほか1件  追加: f"));
  EXPECT_EQ(ContentDiffText(CompareManifests(sealed, sealed)), QStringLiteral("OK"));
  // Swapping the arguments turns f from an addition into a removal.
  EXPECT_EQ(ContentDiffText(CompareManifests(current, sealed)),
            QStringLiteral("変更4件 / 追加0件 / 削除1件  変更: b, c, d ほか1件  削除: f"));
}

TEST_F(RcTest, ManifestHashesEveryFileAndRoundTrips) {
  // A leading dash and quotes in a file name must survive hashing and the round trip; the tool's
  // own log is left out, which leaves three entries.
  ASSERT_TRUE(Write(file("-lead \"q\".txt"), "abc"));
  ASSERT_TRUE(Write(file("Orvane_error_log.txt"), "log"));
  ContentManifest m;
  QString error;
  ASSERT_TRUE(BuildContentManifest(root_, &m, &error)) << error.toStdString();
  ASSERT_EQ(m.files.size(), 3);
  // Entries are sorted by path, so the dash-led name comes before bgimage and scenario.
  EXPECT_EQ(m.files[0].path, QStringLiteral("-lead \"q\".txt"));
  EXPECT_EQ(m.files[0].size, 3);
  EXPECT_EQ(m.files[0].sha256, QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  EXPECT_EQ(m.files[1].path, QStringLiteral("bgimage/空 の -絵.png"));
  EXPECT_EQ(m.files[2].path, QStringLiteral("scenario/first.ks"));
  ContentManifest back;
  ASSERT_TRUE(ParseContentManifest(ContentManifestBytes(m), &back, &error));
  EXPECT_TRUE(CompareManifests(m, back).same());
  EXPECT_EQ(back.root, root_);
  // A files member that is not an array is rejected, and a root that does not exist cannot be
  // hashed.
  EXPECT_FALSE(ParseContentManifest("{\"files\": 3}", &back, &error));
  EXPECT_FALSE(BuildContentManifest(file("nowhere"), &m, &error));
}

TEST_F(RcTest, LinksAreRecordedNeverFollowedAndTheArchiveIsSkipped) {
  QTemporaryDir outside;
  ASSERT_TRUE(Write(QDir(outside.path()).filePath("secret.bin"), "s"));
  ASSERT_TRUE(QDir().mkpath(file("others")));
  // The link points at a folder outside the project; the manifest records the link as one entry,
  // and the file behind it never appears.
  ASSERT_TRUE(QFile::link(outside.path(), file("others/linked")));
  ASSERT_TRUE(Write(file("_Orvane_ReleaseArchive/RC-001/x.ks"), "x"));
  ContentManifest m;
  QString error;
  ASSERT_TRUE(BuildContentManifest(root_, &m, &error)) << error.toStdString();
  QStringList paths;
  for (const ContentEntry& e : m.files) paths << e.path;
  EXPECT_EQ(paths, (QStringList{"bgimage/空 の -絵.png", "others/linked", "scenario/first.ks"}));
  // Pointing the link elsewhere is a change.
  ContentManifest before = m;
  QFile::remove(file("others/linked"));
  // Same link name with a new target: the entry counts as changed.
  ASSERT_TRUE(QFile::link(state_.path(), file("others/linked")));
  ASSERT_TRUE(BuildContentManifest(root_, &m, &error));
  EXPECT_EQ(CompareManifests(before, m).changed, QStringList{"others/linked"});
}

TEST_F(RcTest, EmptyRootUsesKey17) {
  // An empty root maps to a fixed file name; a trailing separator gives a different path, so root
  // text is not normalized before keying.
  EXPECT_EQ(QFileInfo(RcFreezePath(QString())).fileName(), QStringLiteral("release_candidate_v75_17.csv"));
  EXPECT_NE(RcFreezePath(QStringLiteral("C:\\Game")), RcFreezePath(QStringLiteral("C:\\Game\\")));
}

// Each case fails at one condition while every earlier one passes, so the expected message shows
// which check runs first.
TEST_F(RcTest, SealRefusesEachUnmetConditionInOrderAndWritesNothing) {
  // An older report that ended early; the first cases show that the report named in the facts is
  // used even when a newer complete one exists.
  ASSERT_TRUE(Write(file("tag_report_20240101_000000.txt"), kEndedEarlyReport));
  QTemporaryDir other;
  ASSERT_TRUE(Write(QDir(other.path()).filePath("tag_report_20240506_070809.txt"), kCompleteReport));
  struct Case {
    const char* name;
    RcFacts facts;
    bool removeBaseline;
    QString message;
    SealStep select;
  };
  const RcFacts ok = ready();
  // The problems case also removes the baseline and still reports problems, and the baseline case
  // leaves device checks open, so problems are checked before the baseline and the baseline before
  // devices.
  const Case cases[] = {
      {"no scan", {root_, QString(), 0, true}, false, QStringLiteral("先に解析を実行してください。"), SealStep::None},
      {"scan ended early",
       {root_, file("tag_report_20240101_000000.txt"), 0, true},
       false,
       QStringLiteral("先に解析を実行してください。"),
       SealStep::None},
      {"report of another root",
       {root_, QDir(other.path()).filePath("tag_report_20240506_070809.txt"), 0, true},
       false,
       QStringLiteral("先に解析を実行してください。"),
       SealStep::None},
      {"report deleted",
       {root_, file("tag_report_gone.txt"), 0, true},
       false,
       QStringLiteral("先に解析を実行してください。"),
       SealStep::None},
      {"problems left",
       {root_, ok.lastReport, 2, false},
       true,
       QStringLiteral("静的要対応が残っています。0件にして再解析してから封印してください。"),
       SealStep::Problems},
      {"no baseline",
       {root_, ok.lastReport, 0, false},
       true,
       QStringLiteral("固定基準が未設定です。"),
       SealStep::Baseline},
      {"device checks open",
       {root_, ok.lastReport, 0, false},
       false,
       QStringLiteral("実機確認が未完了です。"),
       SealStep::Ship},
  };
  for (const Case& c : cases) {
    if (c.removeBaseline) QFile::remove(tracking::FixedBaselinePath(root_));
    const SealOutcome out = RcSeal(c.facts, now_);
    EXPECT_FALSE(out.sealed) << c.name;
    EXPECT_EQ(out.message, c.message) << c.name;
    EXPECT_EQ(out.caption, QStringLiteral("RC封印")) << c.name;
    EXPECT_EQ(out.select, c.select) << c.name;
    // A refusal writes neither the freeze file nor the content manifest.
    EXPECT_FALSE(QFileInfo::exists(RcFreezePath(root_))) << c.name;
    EXPECT_FALSE(QFileInfo::exists(ContentManifestPath(root_))) << c.name;
    // The baseline is restored so the next case starts with it in place.
    ASSERT_TRUE(Write(tracking::FixedBaselinePath(root_), "# Orvane V43 baseline\r\n"));
  }
  EXPECT_EQ(RcVerify(ready()).state, QStringLiteral("RC状態: 未封印"));
}

TEST_F(RcTest, SealedVerifiesUntilSomethingChanges) {
  Seal();
  // The freeze file holds exactly the fixture time, the root and the baseline stamp taken at
  // sealing.
  EXPECT_EQ(bytes(RcFreezePath(root_)), FreezeBytes(now_, root_, RcBaselineStamp(root_)));
  RcVerification v = RcVerify(ready());
  ASSERT_EQ(v.grid.rowCount(), 5);
  // All five check rows read OK in their result column.
  for (int r = 0; r < 5; ++r) EXPECT_EQ(v.grid.cell(r, 3), QStringLiteral("OK")) << r;
  EXPECT_EQ(v.state, QStringLiteral("RC状態: SEALED / 退行なし"));
  EXPECT_EQ(v.detail, QStringLiteral("封印日時: 2024-05-06 07:08:09  —  現在もRC条件を維持しています。"));
  EXPECT_TRUE(v.sealed());
  // Only the scenario file and the image are game content; the report is the tool's own output.
  EXPECT_EQ(v.grid.cell(4, 1), QStringLiteral("2ファイル"));

  // Orvane's own outputs change by design and keep the seal.
  ASSERT_TRUE(Write(file("tag_report_20240507_000000.txt"), kCompleteReport));
  ASSERT_TRUE(Write(file("Orvane_RELEASE_CERTIFICATE_V77.json"), "{}"));
  ASSERT_TRUE(Write(file("_Orvane_ReleaseArchive/RC-001/scenario/first.ks"), "[cm]\n"));
  EXPECT_TRUE(RcVerify(ready()).sealed());

  struct Change {
    const char* name;
    std::function<void()> apply;
    std::function<void()> undo;
    RcFacts facts;
    QString item;
    QString result;
  };
  const RcFacts f = ready();
  const QString stamp = RcBaselineStamp(root_);
  // Each change is applied, verified and undone, so every case starts from the sealed state.
  const Change changes[] = {
      {"game file edited", [&] { Write(file("scenario/first.ks"), "[cm]\n[s]\n"); },
       [&] { Write(file("scenario/first.ks"), "[cm]\n"); }, f, QStringLiteral("ファイル内容"),
       QStringLiteral("変更1件 / 追加0件 / 削除0件  変更: scenario/first.ks")},
      {"game file added", [&] { Write(file("sound/新しい.ogg"), "o"); },
       [&] { QDir(file("sound")).removeRecursively(); }, f, QStringLiteral("ファイル内容"),
       QStringLiteral("変更0件 / 追加1件 / 削除0件  追加: sound/新しい.ogg")},
      {"game file removed", [&] { QFile::remove(file("bgimage/空 の -絵.png")); },
       [&] { Write(file("bgimage/空 の -絵.png"), QByteArray(3000, 'x')); }, f, QStringLiteral("ファイル内容"),
       QStringLiteral("変更0件 / 追加0件 / 削除1件  削除: bgimage/空 の -絵.png")},
      {"problems came back",
       [] {},
       [] {},
       {root_, f.lastReport, 1, true},
       QStringLiteral("静的要対応"),
       QStringLiteral("退行")},
      {"no scan yet", [] {}, [] {}, {root_, QString(), 0, true}, QStringLiteral("静的要対応"), QStringLiteral("退行")},
      {"device check unticked",
       [] {},
       [] {},
       {root_, f.lastReport, 0, false},
       QStringLiteral("実機確認"),
       QStringLiteral("要確認")},
      {"manifest lost", [&] { QFile::rename(ContentManifestPath(root_), ContentManifestPath(root_) + "x"); },
       [&] { QFile::rename(ContentManifestPath(root_) + "x", ContentManifestPath(root_)); }, f,
       QStringLiteral("ファイル内容"), QStringLiteral("要確認")},
      {"baseline saved again",
       [&] {
         // The pause lets the rewritten baseline get a stamp that differs from the sealed one;
         // this case has no undo, and the stamp change is checked after the loop.
         QThread::msleep(20);
         Write(tracking::FixedBaselinePath(root_), "# Orvane V43 baseline\r\nnew\r\n");
       },
       [] {}, f, QStringLiteral("固定基準"), QStringLiteral("変更")},
  };
  for (const Change& c : changes) {
    c.apply();
    // Cases that change nothing on disk instead pass facts with issues, no report or devices
    // unticked.
    v = RcVerify(c.facts);
    EXPECT_EQ(result(v, c.item), c.result) << c.name;
    EXPECT_EQ(v.state, QStringLiteral("RC状態: CHECK / 変更または退行あり")) << c.name;
    EXPECT_EQ(v.detail, QStringLiteral("封印日時: 2024-05-06 07:08:09  —  "
                                       "表のCHECK項目を確認し、必要なら再解析・再封印してください。"))
        << c.name;
    c.undo();
  }
  EXPECT_NE(RcBaselineStamp(root_), stamp);
  // Sealing again takes the present state as the candidate.
  Seal();
  EXPECT_TRUE(RcVerify(ready()).sealed());
}

TEST_F(RcTest, CorruptFreezeFileReadsAsFailureAndIsNeverReplaced) {
  // The length is given explicitly because the bytes contain a NUL.
  const QByteArray garbage("\xFF\xFE\x00garbage without keys", 26);
  ASSERT_TRUE(Write(RcFreezePath(root_), garbage));
  const RcVerification v = RcVerify(ready());
  EXPECT_EQ(v.state, QStringLiteral("RC状態: 読み込み失敗"));
  // The failure detail names the freeze file, and no rows are shown.
  EXPECT_TRUE(v.detail.contains(QStringLiteral("release_candidate_v75_"))) << v.detail.toStdString();
  EXPECT_EQ(v.grid.rowCount(), 0);
  // Sealing refuses rather than replace a freeze file it cannot read, and the bytes stay as they
  // were.
  const SealOutcome out = RcSeal(ready(), now_);
  EXPECT_FALSE(out.sealed);
  EXPECT_EQ(out.caption, QStringLiteral("RC封印に失敗"));
  EXPECT_EQ(bytes(RcFreezePath(root_)), garbage);
}

TEST_F(RcTest, AnotherRootSharingTheKeyIsNeitherReadNorOverwritten) {
  // "Aa" and "BB" give the same text key.
  QTemporaryDir parent;
  const QString a = QDir(parent.path()).filePath("Aa");
  const QString b = QDir(parent.path()).filePath("BB");
  // Asserting the collision first makes sure the rest of the test really shares one key.
  ASSERT_EQ(common::ProjectTextKey(a), common::ProjectTextKey(b));
  for (const QString& r : {a, b}) {
    ASSERT_TRUE(Write(QDir(r).filePath("scenario/first.ks"), "[cm]\n"));
    ASSERT_TRUE(Write(QDir(r).filePath("tag_report_20240506_070809.txt"), kCompleteReport));
  }
  ASSERT_TRUE(Write(tracking::FixedBaselinePath(a), "# Orvane V43 baseline\r\n"));
  ASSERT_TRUE(Write(tracking::FixedBaselinePath(b), "# Orvane V43 baseline\r\n"));
  const RcFacts factsA{a, QDir(a).filePath("tag_report_20240506_070809.txt"), 0, true};
  const RcFacts factsB{b, QDir(b).filePath("tag_report_20240506_070809.txt"), 0, true};
  ASSERT_TRUE(RcSeal(factsA, now_).sealed);
  const QByteArray sealedA = bytes(RcFreezePath(a));
  const QByteArray manifestA = bytes(ContentManifestPath(a));

  // B finds a freeze file under the shared key, but it belongs to A's root, so B reads as
  // unsealed.
  EXPECT_EQ(RcVerify(factsB).state, QStringLiteral("RC状態: 未封印"));
  const SealOutcome out = RcSeal(factsB, now_);
  EXPECT_FALSE(out.sealed);
  EXPECT_EQ(out.caption, QStringLiteral("RC封印に失敗"));
  // The refusal names the root that owns the files, and A's files and seal stay intact.
  EXPECT_TRUE(out.message.contains(a)) << out.message.toStdString();
  EXPECT_EQ(bytes(RcFreezePath(a)), sealedA);
  EXPECT_EQ(bytes(ContentManifestPath(a)), manifestA);
  EXPECT_TRUE(RcVerify(factsA).sealed());

  // A's manifest alone, its freeze file and ledger gone, still keeps B from sealing over it.
  ASSERT_TRUE(QFile::remove(RcFreezePath(a)));
  ASSERT_TRUE(QFile::remove(ReleaseLedgerPath(a)));
  const SealOutcome again = RcSeal(factsB, now_);
  EXPECT_FALSE(again.sealed);
  EXPECT_TRUE(again.message.contains(a)) << again.message.toStdString();
  EXPECT_EQ(bytes(ContentManifestPath(a)), manifestA);
  EXPECT_FALSE(QFileInfo::exists(RcFreezePath(b)));
}

}  // namespace
}  // namespace orvane::candidate
