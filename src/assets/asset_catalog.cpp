#include "assets/asset_catalog.h"

#include <QDir>
#include <QFileInfo>
#include <QQueue>

#include "assets/file_stamp.h"
#include "assets/reference_ledger.h"

namespace orvane::assets {
namespace {

enum { kType, kName, kPath, kSize, kModified };

}  // namespace

AssetCatalogView::AssetCatalogView() : table(MakeAssetCatalogTable()) {}

Table MakeAssetCatalogTable() {
  return Table({{QStringLiteral("catalogType"), QStringLiteral("種類"), 100},
                {QStringLiteral("catalogName"), QStringLiteral("ファイル名"), 100},
                {QStringLiteral("catalogPath"), QStringLiteral("相対パス"), 100},
                {QStringLiteral("catalogSize"), QStringLiteral("サイズ"), 100},
                {QStringLiteral("catalogModified"), QStringLiteral("更新日時"), 100}});
}

const QStringList& AssetCatalogTypeItems() {
  static const QStringList items = {QStringLiteral("すべて"),      QStringLiteral("SE/BGM"), QStringLiteral("背景"),
                                    QStringLiteral("前景/立ち絵"), QStringLiteral("画像"),   QStringLiteral("動画"),
                                    QStringLiteral("スクリプト"),  QStringLiteral("その他")};
  return items;
}

QString AssetType(const QString& relativePath) {
  if (IsBlank(relativePath)) return QStringLiteral("その他");
  // Lower-casing can only turn a non-ASCII letter into ASCII in the Kelvin sign and the dotted
  // capital I, which no folder prefix below contains, so an ASCII comparison decides the same.
  const QStringView p(relativePath);
  if (HasFolderPrefix(p, QLatin1String("sound\\")) || HasFolderPrefix(p, QLatin1String("bgm\\")))
    return QStringLiteral("SE/BGM");
  if (HasFolderPrefix(p, QLatin1String("bgimage\\"))) return QStringLiteral("背景");
  if (HasFolderPrefix(p, QLatin1String("fgimage\\"))) return QStringLiteral("前景/立ち絵");
  if (HasFolderPrefix(p, QLatin1String("image\\"))) return QStringLiteral("画像");
  if (HasFolderPrefix(p, QLatin1String("video\\"))) return QStringLiteral("動画");
  if (HasFolderPrefix(p, QLatin1String("scenario\\")) || HasFolderPrefix(p, QLatin1String("others\\plugin\\"))) {
    return QStringLiteral("スクリプト");
  }
  return QStringLiteral("その他");
}

bool IsCatalogExtension(const QString& extension) { return IsCatalogExtension(QStringView(extension)); }

bool IsCatalogExtension(QStringView extension) {
  static const QLatin1String known[] = {
      QLatin1String(".mp3"),  QLatin1String(".ogg"), QLatin1String(".wav"),  QLatin1String(".m4a"),
      QLatin1String(".png"),  QLatin1String(".jpg"), QLatin1String(".jpeg"), QLatin1String(".gif"),
      QLatin1String(".webp"), QLatin1String(".mp4"), QLatin1String(".webm"), QLatin1String(".ogv"),
      QLatin1String(".js"),   QLatin1String(".css"), QLatin1String(".json"), QLatin1String(".ks")};
  if (extension.isEmpty() || extension == QLatin1String(".")) return false;
  const bool dotted = extension.startsWith(QLatin1Char('.'));
  // Every file of a project passes here. An ASCII extension is lower-cased once and compared
  // exactly; other letters take the general comparison, where case folding can make a
  // non-ASCII letter equal to an ASCII one.
  char lowered[6];
  const QStringView bare = dotted ? extension.mid(1) : extension;
  bool ascii = bare.size() <= 5;
  for (qsizetype i = 0; ascii && i < bare.size(); ++i) {
    const char16_t c = bare[i].unicode();
    ascii = c < 0x80;
    lowered[i] = static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c);
  }
  if (ascii) {
    const QLatin1String wanted(lowered, bare.size());
    for (const QLatin1String& k : known) {
      if (k.mid(1) == wanted) return true;
    }
    return false;
  }
  for (const QLatin1String& k : known) {
    const bool same =
        dotted ? extension.compare(k, Qt::CaseInsensitive) == 0 : extension.compare(k.mid(1), Qt::CaseInsensitive) == 0;
    if (same) return true;
  }
  return false;
}

QString CatalogRelativePath(const QString& rootText, const QString& fullPath) {
  QString prefix = rootText;
  if (!prefix.endsWith(QLatin1Char('\\')) && !prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('\\');
  if (fullPath.startsWith(prefix, Qt::CaseInsensitive)) return fullPath.mid(prefix.size());
  // The prefix is written with "\" above; where "/" is the separator the listing joins with it.
  if (QDir::separator() != QLatin1Char('\\') && !rootText.endsWith(QLatin1Char('\\')) &&
      !rootText.endsWith(QLatin1Char('/'))) {
    const QString slashed = rootText + QLatin1Char('/');
    if (fullPath.startsWith(slashed, Qt::CaseInsensitive)) return fullPath.mid(slashed.size());
  }
  return fullPath;
}

CatalogBuild BuildAssetCatalog(const QString& rootText) {
  CatalogBuild build;
  build.table = MakeAssetCatalogTable();
  const QString root = rootText.trimmed();
  if (root.isEmpty() || !QFileInfo(root).isDir()) {
    build.rootMissing = true;
    return build;
  }
  // The listing reads the trimmed folder but names files under the root as typed, as a file
  // system that ignores trailing blanks would. The full path of a listed file therefore always
  // starts with the typed root and its separator, and the relative path (CatalogRelativePath)
  // is simply the path the walk followed, joined with the native separator.
  const bool nativeSlash = QDir::separator() == QLatin1Char('/');
  ViewSizeTexts sizes;
  ViewTimeTexts times;
  QQueue<QString> folders;  // relative to the root, "/"-joined, "" for the root itself
  folders.enqueue(QString());
  FolderEntry entry;
  while (!folders.isEmpty()) {
    const QString folder = folders.dequeue();
    const QString folderPath = folder.isEmpty() ? root : root + QLatin1Char('/') + folder;
    FolderListing listing(folderPath);
    if (!listing.isOpen()) {
      build.error = listing.error() + QStringLiteral(": ") + folderPath;
      break;
    }
    while (listing.next(&entry)) {
      const QString& name = entry.name;
      // Linked folders are not followed, so a link back to a parent cannot loop the walk.
      if (entry.isFolder) {
        folders.enqueue(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
        continue;
      }
      const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
      if (dot < 0 || !IsCatalogExtension(QStringView(name).mid(dot))) continue;
      const FileStamp stamp = listing.stamp();
      if (!stamp.exists) continue;
      QString rel = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
      if (!nativeSlash) rel.replace(QLatin1Char('/'), QDir::separator());
      build.table.appendRow(
          {AssetType(rel), name, rel, sizes.text(stamp.size), times.utcText(stamp.modifiedUtcSeconds)});
      build.stamps.append(stamp);
    }
  }
  return build;
}

void ApplyAssetCatalogFilter(AssetCatalogView* view) {
  const QString filter = view->typeFilter.isEmpty() ? QStringLiteral("すべて") : view->typeFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const bool typePasses = filter == QStringLiteral("すべて") || filter == row.cells[kType];
    row.visible = typePasses &&
                  (search.isEmpty() || SearchMatches(row.cells[kName] + QLatin1Char(' ') + row.cells[kPath], search));
    visible += row.visible ? 1 : 0;
  }
  view->statsLabel = QStringLiteral("素材台帳: 表示 %1/%2ファイル").arg(visible).arg(view->table.rowCount());
}

CopyText CopyCatalogPath(const Table& table, int rowIndex) {
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  return {table.cell(rowIndex, kPath), QStringLiteral("素材の相対パスをコピーしました。")};
}

QByteArray AssetCatalogCsvBytes(const Table& table) { return ViewCsvBytes(AssetCatalogCsvTexts().headerLine, table); }

const CsvExportTexts& AssetCatalogCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"),
                                    QStringLiteral("Orvane_asset_catalog.csv"),
                                    QStringLiteral("素材台帳CSVを保存できませんでした。\r\n"),
                                    QString(),
                                    QStringLiteral("素材台帳CSVを出力しました。"),
                                    QStringLiteral("種類,ファイル名,相対パス,サイズ,更新日時")};
  return texts;
}

QString CatalogFilePath(const QString& projectRoot, const Table& table, int rowIndex) {
  const QString rel = table.cell(rowIndex, kPath);
  if (rel.isEmpty()) return {};
  return QDir(projectRoot.trimmed()).filePath(rel);
}

}  // namespace orvane::assets
