// The deep audit's search for identical files on one folder, as the refresh runs it after the
// catalogue walk (whose lengths it shares), for a side-by-side run with a duplicate finder:
//   deep_audit_groups ROOT
// prints every group's files (full paths), one per line, groups separated by an empty line, in
// the format jdupes prints, and on standard error the milliseconds of the walk and the search.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

#include "assets/asset_catalog.h"
#include "assets/file_facts.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: deep_audit_groups ROOT\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  QElapsedTimer timer;
  timer.start();
  orvane::assets::CatalogBuild build = orvane::assets::BuildAssetCatalog(root);
  const qint64 walked = timer.elapsed();
  orvane::assets::CatalogFileFacts facts =
      orvane::assets::CatalogFileFactsFrom(build.table, root, std::move(build.stamps));
  const orvane::assets::IdenticalGroups& groups = orvane::assets::IdenticalGroupsOf(&facts);
  const qint64 searched = timer.elapsed();
  QByteArray out;
  for (const QVector<int>& group : groups) {
    for (int row : group) out += QDir::cleanPath(facts.paths[row]).toLocal8Bit() + '\n';
    out += '\n';
  }
  std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
  std::fprintf(stderr, "walk_ms=%lld search_ms=%lld files=%lld groups=%lld\n", static_cast<long long>(walked),
               static_cast<long long>(searched - walked), static_cast<long long>(build.table.rowCount()),
               static_cast<long long>(groups.size()));
  return 0;
}
