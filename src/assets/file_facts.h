#pragma once

#include <QString>
#include <QVector>

#include "assets/file_stamp.h"
#include "problems/table.h"

namespace orvane::assets {

// Byte comparison of two files in 64 KiB blocks, stopping at the first difference. False when
// either cannot be opened or read, or when their lengths differ.
bool FilesEqual(const QString& pathA, const QString& pathB);

// Groups of byte-identical files among catalogue rows: each group lists its rows in catalogue
// order, groups are ordered by their first row. Rows with a blank path, a missing or empty
// file, or a file that cannot be read belong to no group; a group has at least two rows.
using IdenticalGroups = QVector<QVector<int>>;

// Finds the groups with work that grows with the number of files, not with its square: files
// are grouped by length first, only lengths shared by two or more files are read, and those
// are split by a hash of their first block, then of their whole content; every group is
// confirmed byte for byte, so a hash collision can never merge different files.
// paths[i] is the file of row i (empty for none); stamps[i] its length as read beforehand.
IdenticalGroups FindIdenticalGroups(const QVector<QString>& paths, const QVector<FileStamp>& stamps);

// What the size and duplicate audits read about the catalogued files. One snapshot serves
// the storage, deep and optimisation steps of one refresh, taken with the catalogue walk;
// their "再集計" buttons take a fresh one.
struct CatalogFileFacts {
  bool valid = false;
  QVector<QString> paths;     // per catalogue row: the file under the trimmed root, empty for a blank path
  QVector<FileStamp> stamps;  // per catalogue row
  bool groupsKnown = false;
  IdenticalGroups groups;
};

// The file a catalogue relative path names under the trimmed root ("\" read as "/" where that
// is the separator); empty for a blank path.
QString CatalogRowFile(const QString& projectRoot, const QString& relativePath);

// Stamps of every catalogue row read now.
CatalogFileFacts ReadCatalogFileFacts(const problems::Table& catalog, const QString& projectRoot);
// The same from stamps the catalogue walk read (one per row, in row order).
CatalogFileFacts CatalogFileFactsFrom(const problems::Table& catalog, const QString& projectRoot,
                                      QVector<FileStamp> stamps);
// Finds the identical groups once per snapshot.
const IdenticalGroups& IdenticalGroupsOf(CatalogFileFacts* facts);

}  // namespace orvane::assets
