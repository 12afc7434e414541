/*
 * Seals a project's ready state as a release candidate and checks it again later. RcSeal tests its
 * gates in a fixed order: a completed scan, zero problems, a fixed baseline and finished device
 * checks. It refuses if the freeze file, the content manifest or the ledger belongs to another
 * root, and otherwise writes the content manifest, writes the freeze file atomically and appends a
 * ledger generation. RcVerify reads the freeze file back and compares the sealed root and baseline
 * stamp, the present scan and device facts, and a freshly built content manifest, one grid row
 * each. WriteReleaseCertificate runs RcVerify and writes the certificate only when the resulting
 * state reads SEALED.
 */
#include "candidate/release_candidate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "candidate/content_manifest.h"
#include "candidate/release_ledger.h"
#include "common/project_keys.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "tracking/fixed_baseline.h"
#include "tracking/state_files.h"

namespace orvane::candidate {

namespace {

// 0001-01-01 to 1970-01-01 in 100-nanosecond ticks.
constexpr qint64 kUnixEpochTicks = 621355968000000000LL;

const QString kOk = QStringLiteral("OK");
const QString kChanged = QStringLiteral("変更");
const QString kSealCaption = QStringLiteral("RC封印");
const QString kSealFailedCaption = QStringLiteral("RC封印に失敗");

void AddRow(problems::Table* grid, const QString& item, const QString& frozen, const QString& current,
            const QString& result) {
  grid->appendRow({item, frozen, current, result});
}

QString FileCountText(qsizetype count) { return QString::number(count) + QStringLiteral("ファイル"); }

// Used for all three other-root refusals in RcSeal; it names the root that the existing record
// belongs to.
QString OtherRootRefusal(const QString& otherRoot) {
  return QStringLiteral("同じ保存名の封印が別のプロジェクト「") + otherRoot +
         QStringLiteral("」に使われています。そのプロジェクトの封印を守るため、ここでは封印できません。");
}

// The current manifest is built, hashing the whole project, even when the sealed record is missing
// or broken, so the Current column still shows a file count or the build error. *ok becomes true
// only when both manifests are available and CompareManifests finds no difference.
void AddContentRow(const QString& projectRoot, problems::Table* grid, bool* ok) {
  const QString item = QStringLiteral("ファイル内容");
  ContentManifest sealed;
  QString error;
  const ManifestRead read = ReadContentManifest(projectRoot, &sealed, &error);
  ContentManifest current;
  QString currentError;
  const bool built = BuildContentManifest(projectRoot, &current, &currentError);
  const QString currentText = built ? FileCountText(current.files.size()) : currentError;
  if (read != ManifestRead::Read) {
    // A missing record and a broken one differ only in what the Frozen column shows; both give
    // "要確認".
    const QString frozen = read == ManifestRead::Broken ? error : QStringLiteral("記録なし");
    AddRow(grid, item, frozen, currentText, QStringLiteral("要確認"));
    *ok = false;
    return;
  }
  if (!built) {
    AddRow(grid, item, FileCountText(sealed.files.size()), currentText, QStringLiteral("要確認"));
    *ok = false;
    return;
  }
  const ContentDiff diff = CompareManifests(sealed, current);
  AddRow(grid, item, FileCountText(sealed.files.size()), currentText, ContentDiffText(diff));
  *ok = diff.same();
}

}  // namespace

// The file name uses the project text key. Different roots can map to the same key, which is why
// the file also records its root.
QString RcFreezePath(const QString& projectRoot) {
  return tracking::StateFolderFile(QStringLiteral("release_candidate_v75_") + common::ProjectTextKey(projectRoot) +
                                   QStringLiteral(".csv"));
}

// issues=0 and ship=complete are written as constants, because RcSeal writes this file only after
// those gates pass. ParseFreeze later reads back only the time, root and baseline lines.
QByteArray FreezeBytes(const QDateTime& sealedAt, const QString& projectRoot, const QString& baselineStamp) {
  const QString crLf = QStringLiteral("\r\n");
  QString text = QStringLiteral("version=2.00") + crLf;
  text += QStringLiteral("time=") + common::InFileTimeText(sealedAt) + crLf;
  text += QStringLiteral("root=") + projectRoot + crLf;
  text += QStringLiteral("issues=0") + crLf;
  text += QStringLiteral("baseline=") + baselineStamp + crLf;
  text += QStringLiteral("ship=complete") + crLf;
  return common::EncodeUtf8(text, common::Bom::With);
}

bool ParseFreeze(const QString& text, FreezeRecord* record) {
  *record = FreezeRecord{};
  bool hasRoot = false;
  for (const QString& line : tracking::SplitLines(text)) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // indexOf gives -1 when a line has no "=" and 0 when the line starts with one; both are
    // skipped. The value is everything after the first "=", so it may itself contain "=". A
    // repeated key keeps its last value.
    if (eq <= 0) continue;
    const QString key = line.left(eq);
    const QString value = line.mid(eq + 1);
    if (key == QStringLiteral("root")) {
      record->root = value;
      hasRoot = true;
    } else if (key == QStringLiteral("time")) {
      record->time = value;
    } else if (key == QStringLiteral("baseline")) {
      record->baseline = value;
    }
  }
  return hasRoot;
}

FreezeRead ReadFreeze(const QString& projectRoot, FreezeRecord* record, QString* error) {
  *record = FreezeRecord{};
  const QString path = RcFreezePath(projectRoot);
  if (!QFileInfo::exists(path)) return FreezeRead::Missing;
  QString text;
  if (!common::ReadTextFile(path, &text, error)) return FreezeRead::Broken;
  if (!ParseFreeze(text, record)) {
    *error = QStringLiteral("RC封印ファイルにプロジェクトの記録がありません: ") + QDir::toNativeSeparators(path);
    return FreezeRead::Broken;
  }
  // The match is exact and case-sensitive against the root as typed. The record stays filled for
  // OtherRoot, so RcSeal can name that other root.
  return record->root == projectRoot ? FreezeRead::Read : FreezeRead::OtherRoot;
}

QString BaselineStampOf(const QString& baselinePath) {
  if (baselinePath.trimmed().isEmpty()) return QStringLiteral("-");
  const QFileInfo info(baselinePath);
  if (!info.exists() || !info.isFile()) return QStringLiteral("-");
  const QDateTime written = info.lastModified().toUTC();
  if (!written.isValid()) return QStringLiteral("-");
  // One millisecond is 10000 ticks of 100 ns. Example: a last write 1 ms after the Unix epoch
  // gives 1 × 10000 + 621355968000000000 = 621355968000010000.
  return QString::number(written.toMSecsSinceEpoch() * 10000 + kUnixEpochTicks);
}

QString RcBaselineStamp(const QString& projectRoot) {
  return BaselineStampOf(tracking::FixedBaselinePath(projectRoot));
}

bool IsCompletedScanOf(const QString& reportPath, const QString& projectRoot) {
  if (reportPath.isEmpty() || projectRoot.trimmed().isEmpty()) return false;
  const QFileInfo report(reportPath);
  // canonicalPath resolves links and relative forms, and it is empty for a folder that does not
  // exist, so a missing root fails here. The report must lie directly in the root, not in a folder
  // below it.
  const QString rootPath = QDir(projectRoot.trimmed()).canonicalPath();
  if (!report.isFile() || rootPath.isEmpty() || QDir(report.absolutePath()).canonicalPath() != rootPath) {
    return false;
  }
  QFile file(reportPath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  // Line by line: a report can be large, and only two heading lines matter.
  const QByteArray issues = QStringLiteral("=== 要対応項目（重複集約済み） ===").toUtf8();
  const QByteArray bgm = QStringLiteral("=== BGMファイル一覧 ===").toUtf8();
  bool sawIssues = false;
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.endsWith(issues)) sawIssues = true;  // the first line follows the byte-order mark
    // The BGM heading counts only after the issues heading. A report cut off before its BGM list,
    // or with the two headings in the other order, is not a completed scan.
    if (sawIssues && line == bgm) return true;
  }
  return false;
}

problems::Table RcFreezeGrid() {
  return problems::Table({{QStringLiteral("Check"), QStringLiteral("確認項目")},
                          {QStringLiteral("Frozen"), QStringLiteral("封印時")},
                          {QStringLiteral("Current"), QStringLiteral("現在")},
                          {QStringLiteral("Result"), QStringLiteral("判定")}});
}

RcVerification RcVerify(const RcFacts& facts) {
  RcVerification v;
  v.grid = RcFreezeGrid();
  FreezeRecord record;
  QString error;
  const FreezeRead read = ReadFreeze(facts.projectRoot, &record, &error);
  // A freeze file for another root is treated as no file at all: the state is unsealed and the
  // grid holds only its headers.
  if (read == FreezeRead::Missing || read == FreezeRead::OtherRoot) {
    v.state = QStringLiteral("RC状態: 未封印");
    v.detail = QStringLiteral("解析・問題0件・固定基準・実機確認を完了してからRCを封印してください。");
    return v;
  }
  if (read == FreezeRead::Broken) {
    v.state = QStringLiteral("RC状態: 読み込み失敗");
    v.detail = error;
    return v;
  }
  const QString stamp = RcBaselineStamp(facts.projectRoot);
  const bool sameRoot = QString::compare(record.root, facts.projectRoot, Qt::CaseInsensitive) == 0;
  // The scan counts only when the report passes IsCompletedScanOf and the problem count is exactly
  // zero.
  const bool clean = IsCompletedScanOf(facts.lastReport, facts.projectRoot) && facts.problemCount == 0;
  // A "-" stamp never matches, even when the present stamp is also "-", so a seal made without a
  // baseline file never verifies.
  const bool baseline = record.baseline != QStringLiteral("-") && record.baseline == stamp;
  // A row is added for each of the five checks even when an earlier one fails, so the grid shows
  // every difference at once.
  AddRow(&v.grid, QStringLiteral("プロジェクト"), record.root, facts.projectRoot, sameRoot ? kOk : kChanged);
  AddRow(&v.grid, QStringLiteral("静的要対応"), QStringLiteral("0"), QString::number(facts.problemCount),
         clean ? kOk : QStringLiteral("退行"));
  AddRow(&v.grid, QStringLiteral("固定基準"), record.baseline, stamp, baseline ? kOk : kChanged);
  AddRow(&v.grid, QStringLiteral("実機確認"), QStringLiteral("完了"),
         facts.shipAllChecked ? QStringLiteral("完了") : QStringLiteral("未完了"),
         facts.shipAllChecked ? kOk : QStringLiteral("要確認"));
  bool content = false;
  AddContentRow(facts.projectRoot, &v.grid, &content);
  // sealed() looks for "SEALED" in this state text, so these labels decide what
  // RcVerification::sealed returns. The CHECK label must not contain that word.
  if (sameRoot && clean && baseline && facts.shipAllChecked && content) {
    v.state = QStringLiteral("RC状態: SEALED / 退行なし");
    v.detail = QStringLiteral("封印日時: ") + record.time + QStringLiteral("  —  現在もRC条件を維持しています。");
  } else {
    v.state = QStringLiteral("RC状態: CHECK / 変更または退行あり");
    v.detail = QStringLiteral("封印日時: ") + record.time +
               QStringLiteral("  —  表のCHECK項目を確認し、必要なら再解析・再封印してください。");
  }
  return v;
}

SealOutcome RcSeal(const RcFacts& facts, const QDateTime& now) {
  SealOutcome out;
  out.caption = kSealCaption;
  // The gates run in this order and only the first one that fails is reported. The scan gate
  // selects no page; the other three each select the page of their condition.
  if (!IsCompletedScanOf(facts.lastReport, facts.projectRoot)) {
    out.message = QStringLiteral("先に解析を実行してください。");
    return out;
  }
  if (facts.problemCount > 0) {
    out.message = QStringLiteral("静的要対応が残っています。0件にして再解析してから封印してください。");
    out.select = SealStep::Problems;
    return out;
  }
  if (!tracking::HasFixedBaseline(facts.projectRoot)) {
    out.message = QStringLiteral("固定基準が未設定です。");
    out.select = SealStep::Baseline;
    return out;
  }
  if (!facts.shipAllChecked) {
    out.message = QStringLiteral("実機確認が未完了です。");
    out.select = SealStep::Ship;
    return out;
  }
  // Refusals from here on are failures, not unmet conditions, so the caption changes.
  out.caption = kSealFailedCaption;
  FreezeRecord existing;
  QString error;
  // Missing and Read both allow sealing; an existing freeze file of this root is replaced by the
  // new one.
  switch (ReadFreeze(facts.projectRoot, &existing, &error)) {
    case FreezeRead::OtherRoot:
      out.message = OtherRootRefusal(existing.root);
      return out;
    case FreezeRead::Broken:
      out.message = error;
      return out;
    case FreezeRead::Missing:
    case FreezeRead::Read:
      break;
  }
  QString manifestRoot;
  // Only OtherRoot refuses here; a missing or unreadable manifest is simply written anew. All
  // three other-root checks run before anything is written, so a refusal leaves every file as it
  // was.
  if (ReadContentManifestRoot(facts.projectRoot, &manifestRoot, &error) == ManifestRead::OtherRoot) {
    out.message = OtherRootRefusal(manifestRoot);
    return out;
  }
  LedgerFile ledger;
  if (ReadReleaseLedger(facts.projectRoot, &ledger, &error) == LedgerRead::OtherRoot) {
    out.message = OtherRootRefusal(ledger.otherRoot);
    return out;
  }
  ContentManifest manifest;
  if (!BuildContentManifest(facts.projectRoot, &manifest, &error) || !WriteContentManifest(manifest, &error)) {
    out.message = error;
    return out;
  }
  // The stamp is read once here and passed to both the freeze file and the ledger append, so both
  // record the same value.
  const QString stamp = RcBaselineStamp(facts.projectRoot);
  if (!common::WriteFileAtomically(RcFreezePath(facts.projectRoot), FreezeBytes(now, facts.projectRoot, stamp),
                                   &error)) {
    out.message = error;
    return out;
  }
  // A generation that cannot be recorded leaves the seal itself in place; it only misses from
  // the ledger.
  out.ledgerAppended = AppendReleaseLedger(facts.projectRoot, now, stamp, &error);
  out.sealed = true;
  // The caption is cleared on success; RcFreezeAction shows no message box then.
  out.caption.clear();
  return out;
}

CertificateOutcome WriteReleaseCertificate(const RcFacts& facts, const QDateTime& now) {
  CertificateOutcome out;
  // Verification runs first, before the root check, so every outcome carries a fresh verification
  // that the caller stores even when nothing is written.
  out.verification = RcVerify(facts);
  const QString root = facts.projectRoot.trimmed();
  if (root.isEmpty() || !QFileInfo(root).isDir()) {
    out.message = QStringLiteral("プロジェクトルートを指定してください。");
    out.caption = QStringLiteral("最終証明");
    return out;
  }
  if (!out.verification.sealed()) {
    out.message = QStringLiteral("RCがSEALED状態ではありません。先にRC検証を完了してください。");
    out.caption = QStringLiteral("最終証明");
    return out;
  }
  out.path = QDir(root).filePath(kCertificateFileName);
  QString error;
  // Written atomically into the project root, replacing any earlier certificate. The baseline
  // stamp is read again here, not taken from the verification grid.
  if (!common::WriteFileAtomically(
          out.path, CertificateBytes(now, facts.projectRoot, RcBaselineStamp(facts.projectRoot)), &error)) {
    out.message = error;
    out.caption = QStringLiteral("最終証明の保存に失敗");
    return out;
  }
  out.written = true;
  out.message = QStringLiteral("最終証明JSONを保存しました。\r\n") + QDir::toNativeSeparators(out.path);
  out.caption = QStringLiteral("V76 最終証明");
  return out;
}

}  // namespace orvane::candidate
