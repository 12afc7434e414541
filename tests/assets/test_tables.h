/*
 * Helpers shared by the asset tests: a catalogue table built from paths, static and dynamic
 * references with a fixed kind and tag, and the indexes of rows left visible after a filter.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "assets/asset_catalog.h"
#include "assets/reference_ledger.h"

namespace orvane::assets::testing {

// A catalogue table from relative paths, as the catalogue would list them.
inline Table Catalog(const QStringList& relativePaths) {
  Table t = MakeAssetCatalogTable();
  for (const QString& p : relativePaths) {
    // Type and name come from the path. Every row gets the size text 1 B, whatever file the path
    // names.
    t.appendRow({AssetType(p), FileNamePart(p), p, QStringLiteral("1 B"), QString()});
  }
  return t;
}

inline RefUse Static(const QString& resource, const QString& file, const QString& line, const QString& resolved) {
  RefUse r;
  r.Kind = QStringLiteral("SE");
  r.Resource = resource;
  r.File = file;
  r.Line = line;
  r.Tag = QStringLiteral("playse");
  r.Resolved = resolved;
  return r;
}

inline RefUse Dynamic(const QString& resource, const QString& file, const QString& line) {
  RefUse r = Static(resource, file, line, QString());
  // Dynamic references carry no resolved path.
  r.Dynamic = true;
  return r;
}

inline QVector<int> VisibleRows(const Table& t) {
  QVector<int> rows;
  for (int i = 0; i < t.rowCount(); ++i) {
    if (t.row(i).visible) rows.append(i);
  }
  return rows;
}

}  // namespace orvane::assets::testing
