#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "assets/asset_views.h"
#include "assets/view_text.h"

namespace orvane::assets {

inline const QString kAssetIndexAudio = QStringLiteral("不足SE/BGM");
inline const QString kAssetIndexOther = QStringLiteral("静的素材/遷移");

// Columns kind, file, line, content; the reference matrix reads them by these names.
Table MakeAssetIndexTable();
const QStringList& AssetIndexFilterItems();

// One row per asset-index block line with at least four fields, in block order, from the
// report's text in UTF-8.
Table BuildAssetIndex(QByteArrayView report);

// Visibility from the kind filter, the search over file, line and content, and the
// needs-action box; fills both labels.
void ApplyAssetIndexFilter(AssetIndexView* view);

// Rows are drawn bold when their kind names something missing; the tooltip is the content.
bool IsAssetIndexRowBold(const Table& table, int rowIndex);
QString AssetIndexToolTip(const Table& table, int rowIndex);

CopyText CopyAssetIndexRow(const Table& table, int rowIndex);
CopyText CopyAssetLocation(const Table& table, int rowIndex);
CopyText CopyVisibleAssetRefs(const Table& table);

QByteArray AssetIndexCsvBytes(const Table& table);
const CsvExportTexts& AssetIndexCsvTexts();

// The scenario file a row names: trimmed root / "scenario" / file; empty when either is empty.
QString AssetIndexScenarioPath(const QString& projectRoot, const Table& table, int rowIndex);

}  // namespace orvane::assets
