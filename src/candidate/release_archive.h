#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

#include "candidate/content_manifest.h"
#include "candidate/release_candidate_views.h"
#include "problems/table.h"

namespace orvane::candidate {

// "完成アーカイブ": the audit record of a sealed release candidate, one folder per generation in
// "_Orvane_ReleaseArchive" inside the project. This module owns that folder. A generation is
// complete or absent: it is assembled in a hidden working folder, every file is checked against
// its source, and only then is the folder renamed into place. Generations are never replaced.

inline const QString kArchiveFolderName = QStringLiteral("_Orvane_ReleaseArchive");
inline const QString kArchiveLabelInitial = QStringLiteral("完成アーカイブ: 読み込み前");
inline const QString kArchiveUnnumbered = QStringLiteral("RC-UNNUMBERED");

// The archive root for the project-root text, or empty text while the text is blank.
QString ReleaseArchiveRoot(const QString& projectRoot);
// The newest generation of the ledger grid (its first cell), or "RC-UNNUMBERED".
QString LatestReleaseGeneration(const problems::Table& ledgerGrid);

problems::Table ReleaseArchiveGrid();
// Generation folders, highest name first.
ChecklistView ListReleaseArchive(const QString& projectRoot);

struct ArchiveManifestFacts {
  QString generation;
  QDateTime created;
  QString baselineStamp;
  bool reportSaved = false;
  bool certificateSaved = false;
  QVector<ContentEntry> files;  // the digests the seal recorded
};
// Member order and layout are fixed; CR LF, no byte-order mark. The sealed files' digests
// follow the fixed members.
QByteArray ArchiveManifestBytes(const ArchiveManifestFacts& facts);

// Copies one file; false with a message naming the file.
using ArchiveCopy = std::function<bool(const QString& from, const QString& to, QString* error)>;
bool CopyFileForArchive(const QString& from, const QString& to, QString* error);

struct ArchiveRequest {
  QString projectRoot;  // as typed
  QString lastReport;   // report of the last scan, empty before the first
  QString generation;
  QDateTime now;
};

struct ArchiveOutcome {
  bool saved = false;
  QString folder;   // the generation folder
  QString message;  // message box text
  QString caption;
};

// Saves one generation of a project whose release candidate verified as sealed.
ArchiveOutcome SaveReleaseArchive(const ArchiveRequest& request, const ArchiveCopy& copy = CopyFileForArchive);

}  // namespace orvane::candidate
