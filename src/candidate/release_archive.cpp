/*
 * Lists and saves the finished generations of the release archive. SaveReleaseArchive builds a
 * generation in a hidden ".partial-" working folder. It rewrites the last report as UTF-8 and
 * copies the certificate and baseline through the injectable ArchiveCopy, checking each file it
 * writes against its source by reading it back or by SHA-256 digest. It then writes a manifest
 * from the sealed content record, and only after all of that renames the folder to its final name.
 * Any failure after the working folder exists deletes it, and ListReleaseArchive skips ".partial-"
 * names, so it only ever lists finished generations.
 */
#include "candidate/release_archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "candidate/release_candidate.h"
#include "common/json_text.h"
#include "common/text_file.h"
#include "common/time_format.h"
#include "tracking/fixed_baseline.h"

namespace orvane::candidate {

namespace {

const QString kReportName = QStringLiteral("analysis_report.log");
const QString kCertificateName = QStringLiteral("release_certificate.json");
const QString kBaselineName = QStringLiteral("baseline_snapshot.json");
const QString kManifestName = QStringLiteral("archive_manifest.json");
// Working folders of unfinished generations; hidden, and never listed.
const QString kPartialPrefix = QStringLiteral(".partial-");

// Tests for a regular file of this name directly in the generation folder; a folder with that name
// counts as absent.
QString Present(const QDir& folder, const QString& name) {
  return QFileInfo(folder.filePath(name)).isFile() ? QStringLiteral("あり") : QStringLiteral("-");
}

// Streams the file through addData instead of reading it whole. *ok is false when the file cannot
// be opened or reading fails; the digest returned then means nothing, so callers must test *ok
// before using it.
QByteArray FileDigest(const QString& path, bool* ok) {
  QFile file(path);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  *ok = file.open(QIODevice::ReadOnly) && hash.addData(&file);
  return hash.result();
}

// Both files must be readable. An unreadable source or copy counts as different content, never as
// equal.
bool SameContent(const QString& a, const QString& b) {
  bool okA = false;
  bool okB = false;
  const QByteArray da = FileDigest(a, &okA);
  const QByteArray db = FileDigest(b, &okB);
  return okA && okB && da == db;
}

// Writes, flushes and closes the file, then reads it all back and compares it byte for byte. A
// short write, or a write that did not reach the file, is reported as an error instead of being
// trusted.
bool WriteChecked(const QString& path, const QByteArray& bytes, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    *error = QStringLiteral("書き込めません: ") + QDir::toNativeSeparators(path) + QStringLiteral(" (") +
             file.errorString() + QLatin1Char(')');
    return false;
  }
  file.close();
  QFile back(path);
  if (!back.open(QIODevice::ReadOnly) || back.readAll() != bytes) {
    *error = QStringLiteral("書き込んだ内容を確認できません: ") + QDir::toNativeSeparators(path);
    return false;
  }
  return true;
}

// The copy function reporting success is not enough. The copy is compared with its source by
// SHA-256, so an ArchiveCopy that claims success but writes other bytes still fails here.
bool CopyChecked(const ArchiveCopy& copy, const QString& from, const QString& to, QString* error) {
  if (!copy(from, to, error)) return false;
  if (!SameContent(from, to)) {
    *error = QStringLiteral("コピーが元のファイルと一致しません: ") + QDir::toNativeSeparators(from);
    return false;
  }
  return true;
}

// The generation's name, with "_2", "_3", ... when a generation of that name exists already:
// two saves within one second must not write into one folder.
QString FreeName(const QDir& archiveRoot, const QString& base) {
  QString name = base;
  // Suffixes start at 2, never 1. Example: when "G" and "G_2" both exist, the loop tests "G", then
  // "G_2", and returns "G_3".
  for (int n = 2; archiveRoot.exists(name); ++n) name = base + QLatin1Char('_') + QString::number(n);
  return name;
}

// Every failure after the project root is accepted shares this caption; the earlier refusal for a
// blank or missing root uses its own caption.
ArchiveOutcome Failed(const QString& message) {
  ArchiveOutcome out;
  out.message = message;
  out.caption = QStringLiteral("完成アーカイブの保存に失敗");
  return out;
}

}  // namespace

// The text is only trimmed. The root is not required to exist, so callers that go on to create the
// archive folder must check the root themselves.
QString ReleaseArchiveRoot(const QString& projectRoot) {
  const QString root = projectRoot.trimmed();
  if (root.isEmpty()) return {};
  return QDir(root).filePath(kArchiveFolderName);
}

// Relies on the ledger grid listing the newest generation in its first row; an empty grid gives
// the unnumbered name.
QString LatestReleaseGeneration(const problems::Table& ledgerGrid) {
  return ledgerGrid.rowCount() > 0 ? ledgerGrid.cell(0, 0) : kArchiveUnnumbered;
}

problems::Table ReleaseArchiveGrid() {
  return problems::Table({{QStringLiteral("Archive"), QStringLiteral("アーカイブ")},
                          {QStringLiteral("Created"), QStringLiteral("作成日時")},
                          {QStringLiteral("Report"), QStringLiteral("解析レポート")},
                          {QStringLiteral("Certificate"), QStringLiteral("最終証明")},
                          {QStringLiteral("Manifest"), QStringLiteral("マニフェスト")}});
}

ChecklistView ListReleaseArchive(const QString& projectRoot) {
  ChecklistView view{ReleaseArchiveGrid(), {}};
  const QString rootPath = ReleaseArchiveRoot(projectRoot);
  const QFileInfo rootInfo(rootPath);
  // Blank root text or no archive folder yet is the normal "none yet" state, not an error. A path
  // that exists but is not a readable folder gets an error label and a grid with no rows.
  if (rootPath.isEmpty() || !rootInfo.exists()) {
    view.label = QStringLiteral("完成アーカイブ: まだありません");
    return view;
  }
  if (!rootInfo.isDir() || !rootInfo.isReadable()) {
    view.label = QStringLiteral("アーカイブ一覧の読み込みに失敗: ") + QStringLiteral("フォルダーを読み込めません: ") +
                 QDir::toNativeSeparators(rootPath);
    return view;
  }
  const QDir root(rootPath);
  QStringList paths;
  // Symbolic links are excluded, and the working folders of unfinished saves are skipped by their
  // prefix.
  for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    if (entry.fileName().startsWith(kPartialPrefix)) continue;
    paths.append(entry.absoluteFilePath());
  }
  // Sorts the full paths in ascending order and then walks them backwards, so the rows run from
  // the highest folder name to the lowest.
  std::sort(paths.begin(), paths.end());
  for (auto it = paths.crbegin(); it != paths.crend(); ++it) {
    const QFileInfo folder(*it);
    QDateTime created = folder.birthTime();
    // Falls back to the last modification time where the file system records no creation time.
    if (!created.isValid()) created = folder.lastModified();
    const QDir dir(*it);
    view.grid.appendRow({folder.fileName(), common::InFileTimeText(created.toLocalTime()), Present(dir, kReportName),
                         Present(dir, kCertificateName), Present(dir, kManifestName)});
  }
  view.label = QStringLiteral("完成アーカイブ: %1世代").arg(view.grid.rowCount());
  return view;
}

// rc_state, static_issues and device_check are written as constants, not taken from facts. The
// file entries keep the order of facts.files.
QByteArray ArchiveManifestBytes(const ArchiveManifestFacts& facts) {
  QVector<common::OrderedJsonObject> files;
  files.reserve(facts.files.size());
  for (const ContentEntry& entry : facts.files) {
    common::OrderedJsonObject file;
    file.add(QStringLiteral("path"), entry.path)
        .add(QStringLiteral("size"), entry.size)
        .add(QStringLiteral("sha256"), entry.sha256);
    files.append(file);
  }
  common::OrderedJsonObject manifest;
  manifest.add(QStringLiteral("tool"), QStringLiteral("Orvane 2.00"))
      .add(QStringLiteral("generation"), facts.generation)
      .add(QStringLiteral("created"), common::InFileTimeText(facts.created))
      .add(QStringLiteral("rc_state"), QStringLiteral("SEALED"))
      .add(QStringLiteral("static_issues"), 0)
      .add(QStringLiteral("baseline_stamp"), facts.baselineStamp)
      .add(QStringLiteral("device_check"), QStringLiteral("complete"))
      .add(QStringLiteral("analysis_report"), facts.reportSaved ? QStringLiteral("saved") : QStringLiteral("missing"))
      .add(QStringLiteral("release_certificate"),
           facts.certificateSaved ? QStringLiteral("saved") : QStringLiteral("not_generated"))
      .addRows(QStringLiteral("files"), files);
  return common::EncodeUtf8(manifest.text(), common::Bom::Without);
}

// QFile::copy does not overwrite an existing file, so this succeeds only when the destination does
// not exist yet, as in a new working folder.
bool CopyFileForArchive(const QString& from, const QString& to, QString* error) {
  QFile source(from);
  if (source.copy(to)) return true;
  *error = QStringLiteral("コピーできません: ") + QDir::toNativeSeparators(from) + QStringLiteral(" (") +
           source.errorString() + QLatin1Char(')');
  return false;
}

ArchiveOutcome SaveReleaseArchive(const ArchiveRequest& request, const ArchiveCopy& copy) {
  const QString rootText = request.projectRoot.trimmed();
  // The root must already be a folder before anything is created inside it; otherwise mkpath below
  // would create the root folder itself.
  if (rootText.isEmpty() || !QFileInfo(rootText).isDir()) {
    ArchiveOutcome out;
    out.message = QStringLiteral("プロジェクトルートを指定してください。");
    out.caption = QStringLiteral("完成アーカイブ");
    return out;
  }
  const QDir projectDir(rootText);
  const QString archivePath = ReleaseArchiveRoot(request.projectRoot);
  if (!QDir().mkpath(archivePath)) {
    return Failed(QStringLiteral("フォルダーを作成できません: ") + QDir::toNativeSeparators(archivePath));
  }
  QDir archiveRoot(archivePath);
  // The name joins the generation and a file-name time text, and FreeName keeps it unique among
  // the generations already in the archive.
  const QString name =
      FreeName(archiveRoot, request.generation + QLatin1Char('_') + common::FileNameTimeText(request.now));
  const QString partialPath = archiveRoot.filePath(kPartialPrefix + name);
  // A working folder of that name can only be left over from an interrupted save.
  QDir(partialPath).removeRecursively();
  if (!archiveRoot.mkdir(kPartialPrefix + name)) {
    return Failed(QStringLiteral("フォルダーを作成できません: ") + QDir::toNativeSeparators(partialPath));
  }
  const QDir partial(partialPath);
  // Every failure from here on goes through this lambda, which deletes the working folder so no
  // half-built generation is left behind.
  const auto fail = [&](const QString& message) {
    QDir(partialPath).removeRecursively();
    return Failed(message);
  };

  QString error;
  bool reportSaved = false;
  // The report is included only while the last scan's report still exists. If it is gone, the
  // manifest records it as "missing" and the save goes on.
  if (!request.lastReport.isEmpty() && QFileInfo(request.lastReport).isFile()) {
    QString text;
    if (!common::ReadTextFile(request.lastReport, &text, &error)) return fail(error);
    // The report is decoded and written again as UTF-8 without a byte-order mark. It is therefore
    // checked by reading back the new bytes, not by comparing digests with the source.
    if (!WriteChecked(partial.filePath(kReportName), common::EncodeUtf8(text, common::Bom::Without), &error)) {
      return fail(error);
    }
    reportSaved = true;
  }
  const QString certificate = projectDir.filePath(kCertificateFileName);
  bool certificateSaved = false;
  // The certificate and the baseline are optional; only a failed copy or a content mismatch stops
  // the save. Whether the baseline was copied is not recorded in the manifest flags.
  if (QFileInfo(certificate).isFile()) {
    if (!CopyChecked(copy, certificate, partial.filePath(kCertificateName), &error)) return fail(error);
    certificateSaved = true;
  }
  const QString baseline = tracking::FixedBaselinePath(request.projectRoot);
  if (!baseline.isEmpty() && QFileInfo(baseline).isFile()) {
    if (!CopyChecked(copy, baseline, partial.filePath(kBaselineName), &error)) return fail(error);
  }
  ArchiveManifestFacts facts;
  facts.generation = request.generation;
  facts.created = request.now;
  facts.baselineStamp = RcBaselineStamp(request.projectRoot);
  facts.reportSaved = reportSaved;
  facts.certificateSaved = certificateSaved;
  ContentManifest sealed;
  // The sealed content record is required. Any result other than Read, including a record that
  // belongs to another root, stops the save and asks for a new seal.
  if (ReadContentManifest(request.projectRoot, &sealed, &error) != ManifestRead::Read) {
    return fail(QStringLiteral("封印時のファイル内容の記録を読み込めません。RCを封印し直してください。"));
  }
  facts.files = sealed.files;
  if (!WriteChecked(partial.filePath(kManifestName), ArchiveManifestBytes(facts), &error)) return fail(error);
  // The rename is the last step, and it is what makes the generation visible. If it fails, the
  // working folder is removed like any other failure.
  if (!archiveRoot.rename(kPartialPrefix + name, name)) {
    return fail(QStringLiteral("保存先の名前を変更できません: ") +
                QDir::toNativeSeparators(archiveRoot.filePath(name)));
  }
  ArchiveOutcome out;
  out.saved = true;
  out.folder = archiveRoot.filePath(name);
  out.message = QStringLiteral("完成アーカイブを保存しました。\r\n") + QDir::toNativeSeparators(out.folder);
  out.caption = QStringLiteral("V77 完成アーカイブ");
  return out;
}

}  // namespace orvane::candidate
