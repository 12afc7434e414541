/*
 * Records every file of a project folder with its size and SHA-256 digest, saves that record as
 * JSON in the state folder, reads it back and compares it with a fresh scan. BuildContentManifest
 * lists the tree on the calling thread, leaving the program's own outputs out. It then hashes the
 * files on up to eight threads and sorts the entries by path. CompareManifests relies on both
 * lists being sorted by path, which Build and Parse each ensure, and ContentDiffText turns its
 * result into a short summary. The manifest's file name is keyed by the project root, and a read
 * tells a manifest written for another root apart from a broken one.
 */
#include "release/content_manifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "common/project_keys.h"
#include "common/text_file.h"
#include "tracking/state_files.h"

namespace orvane::release {

namespace {

// One 1 MiB read block per hashing worker.
constexpr qint64 kHashBlock = 1 << 20;
// At most three paths per category appear in the summary text.
constexpr int kPathsShown = 3;

// buffer is the caller's, reused from file to file: a fresh block per read would cost more than
// hashing the many small files of a project.
bool HashFile(const QString& path, std::vector<char>* buffer, QString* hex, QString* error) {
  QFile file(path);
  // Unbuffered, as every read already goes through the caller's block.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    *error = QStringLiteral("ファイルを読み込めません: ") + path + QStringLiteral(" (") + file.errorString() +
             QLatin1Char(')');
    return false;
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (;;) {
    // read returns -1 on an error and 0 at the end of the file.
    const qint64 n = file.read(buffer->data(), static_cast<qint64>(buffer->size()));
    if (n < 0) {
      *error = QStringLiteral("ファイルを読み込めません: ") + path + QStringLiteral(" (") + file.errorString() +
               QLatin1Char(')');
      return false;
    }
    if (n == 0) break;
    hash.addData(QByteArrayView(buffer->data(), n));
  }
  *hex = QString::fromLatin1(hash.result().toHex());
  return true;
}

QString JoinFirst(const QString& label, const QStringList& paths) {
  // With five paths the text lists the first three and ends with " ほか2件".
  QStringList shown = paths.mid(0, kPathsShown);
  QString text = label + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
  if (paths.size() > kPathsShown)
    text += QStringLiteral(" ほか") + QString::number(paths.size() - kPathsShown) + QStringLiteral("件");
  return text;
}

}  // namespace

// A path with a slash counts as own output only under the archive folder at the top level; the
// file names and the tag_report_ prefix match only at the top level. For example,
// "sub/Orvane_error_log.txt" stays content.
bool IsOwnOutput(const QString& relativePath) {
  const qsizetype slash = relativePath.indexOf(QLatin1Char('/'));
  if (slash >= 0) return relativePath.left(slash) == QStringLiteral("_Orvane_ReleaseArchive");
  return relativePath.startsWith(QStringLiteral("tag_report_")) ||
         relativePath == QStringLiteral("Orvane_error_log.txt") ||
         relativePath == QStringLiteral("temp_error_log.txt") ||
         relativePath == QStringLiteral("Orvane_RELEASE_CERTIFICATE_V77.json");
}

bool BuildContentManifest(const QString& rootText, ContentManifest* manifest, QString* error) {
  // Root and files are reset before any check, so a failed build leaves a manifest with no files.
  manifest->root = rootText;
  manifest->files.clear();
  const QDir root(rootText.trimmed());
  // An empty or whitespace-only root fails just like a missing folder.
  if (rootText.trimmed().isEmpty() || !root.exists()) {
    *error = QStringLiteral("プロジェクトフォルダが見つかりません: ") + rootText;
    return false;
  }
  QVector<QString> absolutePaths;
  // std::filesystem lists with the type the directory entry already carries, which saves one
  // status call per file over QDirIterator on projects of tens of thousands of files.
  namespace fs = std::filesystem;
  const fs::path base = fs::path(QFile::encodeName(root.absolutePath()).toStdString());
  std::error_code ec;
  // The error_code overloads put construction and increment errors into ec; the loop then ends and
  // the error is reported after it.
  fs::recursive_directory_iterator it(base, fs::directory_options::none, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& e = *it;
    std::error_code typeError;
    const QString absolute = QFile::decodeName(QByteArray::fromStdString(e.path().native()));
    // The relative path drops the root and one separator: with root "/p", "/p/a/b.png" becomes
    // "a/b.png".
    const QString relative = absolute.mid(root.absolutePath().size() + 1);
    // Type queries take typeError, so a failed query reads as false instead of throwing.
    const bool link = e.is_symlink(typeError);
    if (!link && e.is_directory(typeError)) {
      // Recursion into the archive folder is skipped; this applies only at the top level, since
      // the relative path must equal the bare folder name.
      if (relative == QStringLiteral("_Orvane_ReleaseArchive")) it.disable_recursion_pending();
      continue;
    }
    // Links are tested before regular files, so a link to a folder is still recorded; sockets,
    // devices and own outputs are skipped.
    if ((!link && !e.is_regular_file(typeError)) || IsOwnOutput(relative)) continue;
    ContentEntry entry;
    entry.path = relative;
    if (link) {
      // The link itself is content; its target may lie outside the project and is not read.
      const QString target =
          QFile::decodeName(QByteArray::fromStdString(fs::read_symlink(e.path(), typeError).native()));
      // A link's digest is taken from its target text, so retargeting the link changes it; its
      // size stays at the entry's default.
      entry.sha256 = QString::fromLatin1(QCryptographicHash::hash(target.toUtf8(), QCryptographicHash::Sha256).toHex());
      // absolutePaths stays index-aligned with manifest->files; an empty slot tells the hashing
      // workers to skip that entry.
      absolutePaths.push_back(QString());
    } else {
      entry.size = static_cast<qint64>(e.file_size(typeError));
      absolutePaths.push_back(absolute);
    }
    manifest->files.push_back(entry);
  }
  if (ec) {
    *error = QStringLiteral("フォルダを一覧できません: ") + rootText + QStringLiteral(" (") +
             QString::fromStdString(ec.message()) + QLatin1Char(')');
    return false;
  }

  // Hashing is bound by the digest on media-heavy projects, so the files are shared out over
  // the cores; each worker holds one block at a time, whatever the project's size.
  ContentEntry* const entries = manifest->files.data();
  const QVector<QString>& paths = absolutePaths;
  std::atomic<qsizetype> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  const auto work = [&] {
    std::vector<char> buffer(kHashBlock);
    // next++ hands out each index exactly once, so each entries[i] is written by only one thread.
    // After a failure, workers stop taking new indices.
    for (qsizetype i = next++; i < paths.size() && !failed; i = next++) {
      if (paths[i].isEmpty()) continue;
      QString hashError;
      if (!HashFile(paths[i], &buffer, &entries[i].sha256, &hashError)) {
        const std::lock_guard<std::mutex> lock(errorLock);
        // exchange keeps only the first failure's message, and the lock guards the shared error
        // string.
        if (!failed.exchange(true)) *error = hashError;
      }
    }
  };
  // hardware_concurrency may return 0, hence the lower bound of 1. The calling thread is itself a
  // worker, so at most seven extra threads start.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // On failure the files stay unsorted and some digests are empty.
  if (failed) return false;
  // The directory iterator gives no defined order, and CompareManifests needs the list sorted by
  // path.
  std::sort(manifest->files.begin(), manifest->files.end(),
            [](const ContentEntry& a, const ContentEntry& b) { return a.path < b.path; });
  return true;
}

ContentDiff CompareManifests(const ContentManifest& sealed, const ContentManifest& current) {
  ContentDiff diff;
  qsizetype i = 0;
  qsizetype j = 0;
  const auto& a = sealed.files;
  const auto& b = current.files;
  // Merge walk over two sorted lists: sealed [a,b,d] against current [b,c,d] gives a removed and c
  // added, while b and d are compared.
  while (i < a.size() || j < b.size()) {
    if (j >= b.size() || (i < a.size() && a[i].path < b[j].path)) {
      diff.removed << a[i++].path;
    } else if (i >= a.size() || b[j].path < a[i].path) {
      diff.added << b[j++].path;
    } else {
      // Either a size or a digest difference marks a file changed; links differ only by digest.
      if (a[i].size != b[j].size || a[i].sha256 != b[j].sha256) diff.changed << a[i].path;
      ++i;
      ++j;
    }
  }
  return diff;
}

QString ContentDiffText(const ContentDiff& diff) {
  if (diff.same()) return QStringLiteral("OK");
  // The three counts come first, in the order changed, added, removed; each non-empty category
  // then lists at most three names.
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
  // One manifest file per project, its name keyed by ProjectTextKey of the root text.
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

bool ParseContentManifest(const QByteArray& bytes, ContentManifest* manifest, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
  const QJsonObject object = doc.object();
  // doc.object() on a non-object is an empty object, so all the checks can sit in one condition.
  if (parseError.error != QJsonParseError::NoError || !doc.isObject() ||
      object.value(QStringLiteral("format")).toString() != QStringLiteral("Orvane RC Content Manifest") ||
      !object.value(QStringLiteral("root")).isString() || !object.value(QStringLiteral("files")).isArray()) {
    *error = QStringLiteral("内容マニフェストが壊れています");
    return false;
  }
  manifest->root = object.value(QStringLiteral("root")).toString();
  manifest->files.clear();
  for (const QJsonValue& v : object.value(QStringLiteral("files")).toArray()) {
    const QJsonObject f = v.toObject();
    // Only path and sha256 are required; a missing or non-numeric size reads as 0.
    if (!f.value(QStringLiteral("path")).isString() || !f.value(QStringLiteral("sha256")).isString()) {
      *error = QStringLiteral("内容マニフェストが壊れています");
      return false;
    }
    manifest->files.push_back({f.value(QStringLiteral("path")).toString(),
                               static_cast<qint64>(f.value(QStringLiteral("size")).toDouble()),
                               f.value(QStringLiteral("sha256")).toString()});
  }
  // Sorted again, as the file on disk may not be in path order.
  std::sort(manifest->files.begin(), manifest->files.end(),
            [](const ContentEntry& a, const ContentEntry& b) { return a.path < b.path; });
  return true;
}

ManifestRead ReadContentManifest(const QString& projectRoot, ContentManifest* manifest, QString* error) {
  const QString path = ContentManifestPath(projectRoot);
  // Missing is kept apart from Broken, so callers can tell no saved manifest from a damaged one.
  if (!QFileInfo::exists(path)) return ManifestRead::Missing;
  QByteArray bytes;
  if (!common::ReadFileBytes(path, &bytes, error)) return ManifestRead::Broken;
  if (!ParseContentManifest(bytes, manifest, error)) return ManifestRead::Broken;
  // The root is compared as exact text, so another spelling of the same folder reads as OtherRoot.
  return manifest->root == projectRoot ? ManifestRead::Read : ManifestRead::OtherRoot;
}

bool WriteContentManifest(const ContentManifest& manifest, QString* error) {
  // The path comes from manifest.root, so writing and reading must use the same root text.
  return common::WriteFileAtomically(ContentManifestPath(manifest.root), ContentManifestBytes(manifest), error);
}

}  // namespace orvane::release
