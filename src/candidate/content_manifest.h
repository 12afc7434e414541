#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace orvane::candidate {

// What a sealed release candidate knows about every file of the project: the seal notices any
// edit, addition or removal, not only those that change the scan result.

struct ContentEntry {
  QString path;  // relative to the project root, "/" separators
  qint64 size = 0;
  QString sha256;  // lower-case hexadecimal
};

struct ContentManifest {
  QString root;                 // the project-root text the manifest was taken for, as typed
  QVector<ContentEntry> files;  // sorted by path
};

// Files Orvane itself writes into the project (reports, diagnostic logs, the release
// certificate, the archive folder) change by design and are left out.
bool IsOwnOutput(const QString& relativePath);

// Walks the folder (symbolic links are listed as files and never followed into) and hashes
// every file in fixed-size blocks, so memory stays flat however large the media are. False
// with an error naming the file that could not be read.
bool BuildContentManifest(const QString& rootText, ContentManifest* manifest, QString* error);

struct ContentDiff {
  QStringList changed;
  QStringList added;
  QStringList removed;
  bool same() const { return changed.isEmpty() && added.isEmpty() && removed.isEmpty(); }
};
ContentDiff CompareManifests(const ContentManifest& sealed, const ContentManifest& current);

// "OK", or the counts and the first few paths of what differs.
QString ContentDiffText(const ContentDiff& diff);

// The manifest file beside the freeze file in the state folder; this module owns it.
QString ContentManifestPath(const QString& projectRoot);
QByteArray ContentManifestBytes(const ContentManifest& manifest);
// False with an error when the bytes are not a manifest.
bool ParseContentManifest(const QByteArray& bytes, ContentManifest* manifest, QString* error);

enum class ManifestRead { Missing, Read, OtherRoot, Broken };
ManifestRead ReadContentManifest(const QString& projectRoot, ContentManifest* manifest, QString* error);
// Only the root a stored manifest was taken for, without turning its entries into a manifest:
// all that sealing needs to refuse another root's, at a fraction of the cost on a large project.
ManifestRead ReadContentManifestRoot(const QString& projectRoot, QString* storedRoot, QString* error);
bool WriteContentManifest(const ContentManifest& manifest, QString* error);

}  // namespace orvane::candidate
