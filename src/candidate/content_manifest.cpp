/*
 * Builds, compares, stores and reads the fingerprint of every file under a project root that a
 * sealed release candidate keeps. BuildContentManifest lists the tree, drops Orvane's own outputs
 * while keeping listing and manifest aligned index for index, hashes the files in parallel with
 * one FolderByFolderReader per worker, and only then sorts by path. CompareManifests walks two
 * path-sorted manifests side by side, and stored manifests are indented JSON written atomically
 * and read back through one parse step that checks format tag, root and file array.
 */
#include "candidate/content_manifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "candidate/folder_by_folder.h"
#include "candidate/release_archive.h"
#include "candidate/release_ledger.h"
#include "candidate/sha256_digest.h"
#include "common/project_keys.h"
#include "common/text_file.h"
#include "tracking/state_files.h"

namespace orvane::candidate {

namespace {

// The read buffer each hashing worker allocates: 256 << 10 is 262144 bytes, so eight workers hold
// 2 MiB of buffers together.
constexpr qint64 kHashBlock = 256 << 10;
constexpr int kPathsShown = 3;

// Lists every file and link below root into manifest, in listing order, digests still empty:
// entry i of the manifest is entry i of the listing.
bool ListProject(const QString& rootText, const QString& rootPath, ContentManifest* manifest, FolderListing* listing,
                 QString* error) {
  // A top-level folder's relative path is its bare name, so only a folder with the archive name
  // directly under the root is skipped; one of that name deeper down is still entered.
  const auto enter = [](const QString& relative) { return relative != kArchiveFolderName; };
  QString reason;
  if (!ListFolderByFolder(QFile::encodeName(rootPath), enter, listing, &reason)) {
    *error = QStringLiteral("フォルダを一覧できません: ") + rootText + QStringLiteral(" (") + reason + QLatin1Char(')');
    return false;
  }
  // Orvane's own outputs leave the listing too, so the two stay entry for entry.
  std::size_t kept = 0;
  manifest->files.reserve(static_cast<qsizetype>(listing->entries.size()));
  for (std::size_t i = 0; i < listing->entries.size(); ++i) {
    FolderListing::Entry& e = listing->entries[i];
    const FolderListing::Folder& folder = listing->folders[static_cast<std::size_t>(e.folder)];
    ContentEntry entry;
    entry.path = folder.relative + QFile::decodeName(e.name);
    if (IsOwnOutput(entry.path)) continue;
    if (e.link) {
      // The link itself is content; its target may lie outside the project and is not read.
      const QString target = QFile::decodeName(LinkText(folder.path, e.name));
      // A link's digest is the SHA-256 of its target text, so retargeting a link counts as a
      // change; its size stays 0 and HashListedFiles skips it.
      entry.sha256 = QString::fromLatin1(QCryptographicHash::hash(target.toUtf8(), QCryptographicHash::Sha256).toHex());
    }
    manifest->files.push_back(std::move(entry));
    // Compacts in place, since kept never exceeds i: with entry 1 skipped, entry 2 moves to slot
    // 1, matching the manifest file pushed second.
    if (kept != i) listing->entries[kept] = std::move(e);
    ++kept;
  }
  listing->entries.resize(kept);
  return true;
}

// Hashes the listed files over the cores. Workers take the next file from one shared counter,
// so a worker held up by a large movie does not leave a fixed share of small files waiting;
// each holds one block, one folder and one file at a time, whatever the project's size.
bool HashListedFiles(const FolderListing& listing, ContentManifest* manifest, QString* error) {
  // Workers write into this array by listing index, so the manifest must not be sorted or resized
  // until every worker has joined.
  ContentEntry* const entries = manifest->files.data();
  const std::size_t count = listing.entries.size();
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  const auto work = [&] {
    FolderByFolderReader reader;
    Sha256Digest digest;
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kHashBlock);
    const auto consume = [&digest](QByteArrayView block) { digest.add(block); };
    // next++ is an atomic fetch-and-add, so each index goes to exactly one worker; after a
    // failure, workers stop at their next claim.
    for (std::size_t i = next++; i < count && !failed; i = next++) {
      const FolderListing::Entry& source = listing.entries[i];
      if (source.link) continue;
      const QByteArray& folder = listing.folders[static_cast<std::size_t>(source.folder)].path;
      QString reason;
      const qint64 size = reader.read(folder, source.name, buffer.get(), kHashBlock, consume, &reason);
      if (size >= 0 && !digest.finish(&entries[i].sha256)) reason = QStringLiteral("SHA-256");
      if (!reason.isEmpty()) {
        const std::lock_guard<std::mutex> lock(errorLock);
        // Only the first worker to fail writes the error; exchange returns true to every later
        // one.
        if (!failed.exchange(true)) {
          *error = QStringLiteral("ファイルを読み込めません: ") + QFile::decodeName(folder + '/' + source.name) +
                   QStringLiteral(" (") + reason + QLatin1Char(')');
        }
        // Ends this worker only; the others see failed at their next claim, and the call returns
        // false after the joins.
        return;
      }
      entries[i].size = size;
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  // The calling thread is also a worker, so at most workers - 1 threads start: with 8 workers and
  // 3 files, threads 1 and 2 start and the caller makes 3.
  for (unsigned w = 1; w < workers && w < count; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  return !failed;
}

bool PathOrder(const ContentEntry& a, const ContentEntry& b) { return a.path < b.path; }

// Names at most kPathsShown paths and counts the rest: five paths give the first three, then a
// suffix with 2.
QString JoinFirst(const QString& label, const QStringList& paths) {
  QStringList shown = paths.mid(0, kPathsShown);
  QString text = label + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
  if (paths.size() > kPathsShown)
    text += QStringLiteral(" ほか") + QString::number(paths.size() - kPathsShown) + QStringLiteral("件");
  return text;
}

}  // namespace

// For nested paths only the first component decides, so a report-named file in a subfolder stays
// content; the named reports, logs and certificate are left out only at the top level.
bool IsOwnOutput(const QString& relativePath) {
  const qsizetype slash = relativePath.indexOf(QLatin1Char('/'));
  if (slash >= 0) return relativePath.left(slash) == kArchiveFolderName;
  return relativePath.startsWith(QStringLiteral("tag_report_")) ||
         relativePath == QStringLiteral("Orvane_error_log.txt") ||
         relativePath == QStringLiteral("temp_error_log.txt") || relativePath == kCertificateFileName;
}

// The root is stored as given, untrimmed, because reading compares it exactly; only the folder
// lookup trims it.
bool BuildContentManifest(const QString& rootText, ContentManifest* manifest, QString* error) {
  manifest->root = rootText;
  manifest->files.clear();
  const QDir root(rootText.trimmed());
  if (rootText.trimmed().isEmpty() || !root.exists()) {
    *error = QStringLiteral("プロジェクトフォルダが見つかりません: ") + rootText;
    return false;
  }
  FolderListing listing;
  if (!ListProject(rootText, root.absolutePath(), manifest, &listing, error) ||
      !HashListedFiles(listing, manifest, error))
    return false;
  // Sorting comes last because hashing relied on listing order; CompareManifests and stored
  // manifests rely on path order.
  std::sort(manifest->files.begin(), manifest->files.end(), PathOrder);
  return true;
}

// A merge walk over two path-sorted lists: for sealed [a, b, d] and current [b, c, d], a is
// removed, c is added, and b and d are changed only if size or digest differs.
ContentDiff CompareManifests(const ContentManifest& sealed, const ContentManifest& current) {
  ContentDiff diff;
  qsizetype i = 0;
  qsizetype j = 0;
  const auto& a = sealed.files;
  const auto& b = current.files;
  while (i < a.size() || j < b.size()) {
    if (j >= b.size() || (i < a.size() && a[i].path < b[j].path)) {
      diff.removed << a[i++].path;
    } else if (i >= a.size() || b[j].path < a[i].path) {
      diff.added << b[j++].path;
    } else {
      if (a[i].size != b[j].size || a[i].sha256 != b[j].sha256) diff.changed << a[i].path;
      ++i;
      ++j;
    }
  }
  return diff;
}

QString ContentDiffText(const ContentDiff& diff) {
  if (diff.same()) return QStringLiteral("OK");
  QString text = QStringLiteral("変更%1件 / 追加%2件 / 削除%3件")
                     .arg(diff.changed.size())
                     .arg(diff.added.size())
                     .arg(diff.removed.size());
  if (!diff.changed.isEmpty()) text += QStringLiteral("  ") + JoinFirst(QStringLiteral("変更"), diff.changed);
  if (!diff.added.isEmpty()) text += QStringLiteral("  ") + JoinFirst(QStringLiteral("追加"), diff.added);
  if (!diff.removed.isEmpty()) text += QStringLiteral("  ") + JoinFirst(QStringLiteral("削除"), diff.removed);
  return text;
}

QString ContentManifestPath(const QString& projectRoot) {
  return tracking::StateFolderFile(QStringLiteral("release_candidate_v75_") + common::ProjectTextKey(projectRoot) +
                                   QStringLiteral(".manifest.json"));
}

QByteArray ContentManifestBytes(const ContentManifest& manifest) {
  QJsonArray files;
  for (const ContentEntry& e : manifest.files) {
    files.append(QJsonObject{
        {QStringLiteral("path"), e.path}, {QStringLiteral("size"), e.size}, {QStringLiteral("sha256"), e.sha256}});
  }
  const QJsonObject object{{QStringLiteral("format"), QStringLiteral("Orvane RC Content Manifest")},
                           {QStringLiteral("root"), manifest.root},
                           {QStringLiteral("files"), files}};
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

namespace {

// The top level of a stored manifest; false when the bytes are not one.
bool ParseManifestObject(const QByteArray& bytes, QJsonObject* object, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
  *object = doc.object();
  // Bytes that parse but lack the format tag, a string root or a file array are broken, the same
  // as bytes that do not parse.
  if (parseError.error != QJsonParseError::NoError || !doc.isObject() ||
      object->value(QStringLiteral("format")).toString() != QStringLiteral("Orvane RC Content Manifest") ||
      !object->value(QStringLiteral("root")).isString() || !object->value(QStringLiteral("files")).isArray()) {
    *error = QStringLiteral("内容マニフェストが壊れています");
    return false;
  }
  return true;
}

ManifestRead ReadManifestObject(const QString& projectRoot, QJsonObject* object, QString* error) {
  const QString path = ContentManifestPath(projectRoot);
  // A missing file is Missing rather than Broken, so callers can tell no manifest from an
  // unreadable one.
  if (!QFileInfo::exists(path)) return ManifestRead::Missing;
  QByteArray bytes;
  if (!common::ReadFileBytes(path, &bytes, error) || !ParseManifestObject(bytes, object, error))
    return ManifestRead::Broken;
  return ManifestRead::Read;
}

// Each entry needs a string path and sha256; a missing size reads as 0, and a non-object entry
// fails because its path is then not a string.
bool EntriesFromObject(const QJsonObject& object, ContentManifest* manifest, QString* error) {
  manifest->root = object.value(QStringLiteral("root")).toString();
  manifest->files.clear();
  const QJsonArray files = object.value(QStringLiteral("files")).toArray();
  manifest->files.reserve(files.size());
  for (const QJsonValue& v : files) {
    const QJsonObject f = v.toObject();
    if (!f.value(QStringLiteral("path")).isString() || !f.value(QStringLiteral("sha256")).isString()) {
      *error = QStringLiteral("内容マニフェストが壊れています");
      return false;
    }
    manifest->files.push_back({f.value(QStringLiteral("path")).toString(),
                               static_cast<qint64>(f.value(QStringLiteral("size")).toDouble()),
                               f.value(QStringLiteral("sha256")).toString()});
  }
  // Stored manifests are written in order; sorting is for ones edited by hand.
  if (!std::is_sorted(manifest->files.cbegin(), manifest->files.cend(), PathOrder))
    std::sort(manifest->files.begin(), manifest->files.end(), PathOrder);
  return true;
}

}  // namespace

bool ParseContentManifest(const QByteArray& bytes, ContentManifest* manifest, QString* error) {
  QJsonObject object;
  return ParseManifestObject(bytes, &object, error) && EntriesFromObject(object, manifest, error);
}

ManifestRead ReadContentManifest(const QString& projectRoot, ContentManifest* manifest, QString* error) {
  QJsonObject object;
  const ManifestRead read = ReadManifestObject(projectRoot, &object, error);
  if (read != ManifestRead::Read) return read;
  if (!EntriesFromObject(object, manifest, error)) return ManifestRead::Broken;
  // The stored root must equal the given text exactly; a manifest taken for other root text
  // reports OtherRoot with its entries still filled in.
  return manifest->root == projectRoot ? ManifestRead::Read : ManifestRead::OtherRoot;
}

ManifestRead ReadContentManifestRoot(const QString& projectRoot, QString* storedRoot, QString* error) {
  QJsonObject object;
  const ManifestRead read = ReadManifestObject(projectRoot, &object, error);
  if (read != ManifestRead::Read) return read;
  *storedRoot = object.value(QStringLiteral("root")).toString();
  return *storedRoot == projectRoot ? ManifestRead::Read : ManifestRead::OtherRoot;
}

bool WriteContentManifest(const ContentManifest& manifest, QString* error) {
  return common::WriteFileAtomically(ContentManifestPath(manifest.root), ContentManifestBytes(manifest), error);
}

}  // namespace orvane::candidate
