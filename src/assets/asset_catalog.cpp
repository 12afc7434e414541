#include "assets/asset_catalog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QQueue>
#include <filesystem>
#include <system_error>

#include "assets/file_stamp.h"
#include "assets/reference_ledger.h"
#include "common/byte_size.h"

namespace orvane::assets {
namespace {

enum { kType, kName, kPath, kSize, kModified };

std::filesystem::path ToFsPath(const QString& path) {
  const QByteArray encoded = QFile::encodeName(path);
  return std::filesystem::path(std::string(encoded.constData(), static_cast<size_t>(encoded.size())));
}

QString WithSeparator(const QString& text) {
  if (text.endsWith(QLatin1Char('\\')) || text.endsWith(QLatin1Char('/'))) return text;
  return text + QDir::separator();
}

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
  static const QStringList items = {QStringLiteral("すべて"), QStringLiteral("SE/BGM"), QStringLiteral("背景"),
                                    QStringLiteral("前景/立ち絵"), QStringLiteral("画像"), QStringLiteral("動画"),
                                    QStringLiteral("スクリプト"), QStringLiteral("その他")};
  return items;
}

QString AssetTypeV24(const QString& relativePath) {
  if (IsBlank(relativePath)) return QStringLiteral("その他");
  // Lower-casing can only turn a non-ASCII letter into ASCII in the Kelvin sign and the dotted
  // capital I, which no folder prefix below contains, so an ASCII comparison decides the same.
  const QStringView p(relativePath);
  if (HasFolderPrefix(p, QLatin1String("sound\\")) || HasFolderPrefix(p, QLatin1String("bgm\\"))) return QStringLiteral("SE/BGM");
  if (HasFolderPrefix(p, QLatin1String("bgimage\\"))) return QStringLiteral("背景");
  if (HasFolderPrefix(p, QLatin1String("fgimage\\"))) return QStringLiteral("前景/立ち絵");
  if (HasFolderPrefix(p, QLatin1String("image\\"))) return QStringLiteral("画像");
  if (HasFolderPrefix(p, QLatin1String("video\\"))) return QStringLiteral("動画");
  if (HasFolderPrefix(p, QLatin1String("scenario\\")) || HasFolderPrefix(p, QLatin1String("others\\plugin\\"))) {
    return QStringLiteral("スクリプト");
  }
  return QStringLiteral("その他");
}

bool IsCatalogExtensionV24(const QString& extension) {
  static const QStringList known = {
      QStringLiteral(".mp3"), QStringLiteral(".ogg"), QStringLiteral(".wav"),  QStringLiteral(".m4a"),
      QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"),
      QStringLiteral(".webp"), QStringLiteral(".mp4"), QStringLiteral(".webm"), QStringLiteral(".ogv"),
      QStringLiteral(".js"),  QStringLiteral(".css"), QStringLiteral(".json"), QStringLiteral(".ks")};
  if (extension.isEmpty() || extension == QStringLiteral(".")) return false;
  const QString dotted = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
  for (const QString& k : known) {
    if (dotted.compare(k, Qt::CaseInsensitive) == 0) return true;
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
  // system that ignores trailing blanks would; the relative path then comes out the same.
  const QString typedBase = WithSeparator(rootText);
  ViewTimeTexts times;
  QQueue<QString> folders;  // relative to the root, "/"-joined, "" for the root itself
  folders.enqueue(QString());
  while (!folders.isEmpty()) {
    const QString folder = folders.dequeue();
    const QString folderPath = folder.isEmpty() ? root : root + QLatin1Char('/') + folder;
    // Qt's listing is silent about a folder it cannot open; opening it here first gives the
    // walk its stop and the user the system's reason.
    std::error_code ec;
    std::filesystem::directory_iterator probe(ToFsPath(folderPath), ec);
    if (ec) {
      build.error = QString::fromLocal8Bit(ec.message().c_str()) + QStringLiteral(": ") + folderPath;
      break;
    }
    // Entry types come from the listing itself; only catalogued files are asked for size and time.
    QDirIterator it(folderPath, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
      it.next();
      const QFileInfo info = it.fileInfo();
      const QString name = info.fileName();
      const QString relative = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
      // Linked folders are not followed, so a link back to a parent cannot loop the walk.
      if (info.isDir()) {
        if (!info.isSymLink()) folders.enqueue(relative);
        continue;
      }
      const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
      if (dot < 0 || !IsCatalogExtensionV24(name.mid(dot))) continue;
      const FileStamp stamp = ReadFileStamp(info.filePath());
      if (!stamp.exists) continue;
      const QString fullPath = typedBase + QString(relative).replace(QLatin1Char('/'), QDir::separator());
      const QString rel = CatalogRelativePath(rootText, fullPath);
      build.table.appendRow({AssetTypeV24(rel), name, rel, common::FormatBytesV24(stamp.size),
                             times.utcText(stamp.modifiedUtcSeconds)});
    }
  }
  return build;
}

void ApplyAssetCatalogFilterV24(AssetCatalogView* view) {
  const QString filter = view->typeFilter.isEmpty() ? QStringLiteral("すべて") : view->typeFilter;
  const QString search = view->search.trimmed();
  int visible = 0;
  for (int i = 0; i < view->table.rowCount(); ++i) {
    problems::TableRow& row = view->table.row(i);
    const bool typePasses = filter == QStringLiteral("すべて") || filter == row.cells[kType];
    row.visible = typePasses && (search.isEmpty() || SearchMatches(row.cells[kName] + QLatin1Char(' ') + row.cells[kPath], search));
    visible += row.visible ? 1 : 0;
  }
  view->statsLabel = QStringLiteral("素材台帳: 表示 %1/%2ファイル").arg(visible).arg(view->table.rowCount());
}

CopyText CopyCatalogPath(const Table& table, int rowIndex) {
  if (rowIndex < 0 || rowIndex >= table.rowCount()) return {};
  return {table.cell(rowIndex, kPath), QStringLiteral("素材の相対パスをコピーしました。")};
}

QString AssetCatalogCsvText(const Table& table) {
  return ViewCsvText(QStringLiteral("種類,ファイル名,相対パス,サイズ,更新日時"), table);
}

const CsvExportTexts& AssetCatalogCsvTexts() {
  static const CsvExportTexts texts{QStringLiteral("CSV (*.csv)|*.csv"), QStringLiteral("Orvane_asset_catalog.csv"),
                                    QStringLiteral("素材台帳CSVを保存できませんでした。\r\n"), QString(),
                                    QStringLiteral("素材台帳CSVを出力しました。")};
  return texts;
}

QString CatalogFilePath(const QString& projectRoot, const Table& table, int rowIndex) {
  const QString rel = table.cell(rowIndex, kPath);
  if (rel.isEmpty()) return {};
  return QDir(projectRoot.trimmed()).filePath(rel);
}

}  // namespace orvane::assets
